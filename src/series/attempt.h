// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct ProgramState;

// The answer field's text while the answer is empty.
inline const QString kEmptyAnswer = QStringLiteral("?");

// The pupil's attempt at the exercise on screen: the answer being built
// (strRispostaAlunno), whether the typed number contains the decimal comma
// (Virgola) and whether the answer has gone through "Verifica" since the
// attempt began (Verificato). The series engine begins and checks attempts;
// the answer entry builds the answer.
class Attempt {
public:
    explicit Attempt(ProgramState& state);

    QString& answer();
    // The most characters the keys on screen may type (intLunghezzaMax).
    int screenLengthLimit() const;

    bool hasComma() const { return Virgola; }
    void setHasComma(bool hasComma) { Virgola = hasComma; }

    bool isChecked() const { return Verificato; }
    void markChecked() { Verificato = true; }

    // A new attempt: an empty answer, without the comma, not checked.
    void begin();

private:
    ProgramState& m_s;
    bool Virgola = false;
    bool Verificato = false;
};
