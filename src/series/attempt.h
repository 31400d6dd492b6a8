// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct SeriesState;

// The answer field's text while the answer is empty.
inline const QString kEmptyAnswer = QStringLiteral("?");

// The pupil's attempt at the exercise on screen: the answer being built
// (strRispostaAlunno), whether the typed number contains the decimal comma
// and whether the answer has gone through "Verifica" since the
// attempt began. The series engine begins and checks attempts;
// the answer entry builds the answer.
class Attempt {
public:
    explicit Attempt(SeriesState& series);

    QString& answer();
    // The most characters the keys on screen may type (intLunghezzaMax).
    int screenLengthLimit() const;

    bool hasComma() const { return m_hasComma; }
    void setHasComma(bool hasComma) { m_hasComma = hasComma; }

    bool isChecked() const { return m_checked; }
    void markChecked() { m_checked = true; }

    // A new attempt: an empty answer, without the comma, not checked.
    void begin();

private:
    SeriesState& m_series;
    bool m_hasComma = false;
    bool m_checked = false;
};
