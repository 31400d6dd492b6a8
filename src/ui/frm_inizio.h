// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/fitted_text.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class ChoiceArray;
class LayoutScaler;
class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
struct ProgramState;

// The program's first window. It reads the levels file, shows the unit
// system and the digits (a click on the names or the arrows changes them,
// and the change is saved at once) and leads through three columns of
// choices: what to find, which symbol order, and "Vai", "Reimposta",
// "Esci". Two curtains slide apart when it opens. Closing it closes every
// window and ends the program.
class FrmInizio final : public QMainWindow {
    Q_OBJECT

public:
    explicit FrmInizio(ProgramState& state, QWidget* parent = nullptr);
    ~FrmInizio() override;

    // The unit names shown (Label6(2)), which the exercise window repeats.
    QString nomiUnita() const;

    // Closes every window of the program, this one last.
    void ChiudiTutto();

Q_SIGNALS:
    // "Vai": the exercise window is to be shown, not modal.
    void vaiScelto();
    // Menu "Stampa schede": the worksheet window is to be shown, not modal.
    void schedeScelte();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildMenu();
    void buildChoiceArrays();

    void ApriTendine();
    void chiudiTendine();
    void posizionaTendine();
    void SceltaSimboli();
    void ImpostaCifre();
    void CambiaLivello();
    void cambiaCifre();
    void ScegliTrova(int k);
    void ScegliOrdine(int k);
    void scegliAzione(int k);
    void mostraLivello();

    ProgramState& m_state;
    QWidget* m_inner = nullptr;
    LayoutScaler* m_scaler = nullptr;

    QWidget* m_picture1 = nullptr;
    QWidget* m_picture2 = nullptr;
    QTimer* m_timerTendine = nullptr;
    int m_tendinaSinistraTwips = 0;
    int m_tendinaDestraTwips = 0;

    std::array<QLabel*, 3> m_label6 {};
    // Label6(2): the unit names, on one line left of the red arrow.
    FittedText m_unitNames;
    std::array<QLabel*, 4> m_label4 {};
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label7 = nullptr;
    QLabel* m_label8 = nullptr;
    QLabel* m_lblCifre = nullptr;
    QFrame* m_frame1 = nullptr;
    QFrame* m_frame2 = nullptr;
    QFrame* m_frame3 = nullptr;
    std::array<QPushButton*, 3> m_option1 {};
    std::array<QPushButton*, 3> m_option2 {};
    std::array<QPushButton*, 3> m_option3 {};
    QAction* m_mnuSchede = nullptr;

    std::unique_ptr<ChoiceArray> m_trova;
    std::unique_ptr<ChoiceArray> m_ordine;
    std::unique_ptr<ChoiceArray> m_azioni;

    QObject* m_labelPremuta = nullptr;
};
