// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <array>
#include <memory>

class ChoiceArray;
class Clock;
class LayoutScaler;
class MessageBox;
class PrinterService;
class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class RandomSource;
class SharedPrinterChoice;
struct ProgramState;

// The worksheet window: the teacher chooses what the pupil finds
// (Option1) and how the symbols are ordered (Option2), which fills a
// worksheet; then the number of operations (Opt1), a view of the pupil or
// the teacher copy, and the print of the copy shown last. The window frees
// itself when it is closed.
class FrmStampaSchedeTre : public QMainWindow {
    Q_OBJECT

public:
    FrmStampaSchedeTre(ProgramState& state, RandomSource& random, const Clock& clock, MessageBox& messages,
        PrinterService& printer, SharedPrinterChoice& printerChoice, QWidget* parent = nullptr);
    ~FrmStampaSchedeTre() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The two copies of a worksheet, numbered as intCopiaScheda.
    enum Copia { Alunni = 1, Docenti = 2 };

    void creaControlli();
    void creaSceltePerTasti();
    void Form_Load();

    void Option1_MouseDown(int k);
    bool Option1_KeyDown(int k, const QKeyEvent& event);
    void Option2_MouseDown(int k);
    bool Option2_KeyDown(int k, const QKeyEvent& event);
    void Opt1_Click(int k);
    void CmdVisualizza_GotFocus(Copia copia);
    void CmdVisualizza_Click(Copia copia);
    void CmdStampa_Click(Copia copia);
    void CmdRicomincia_Click();
    void mnuStampante_Click();

    void ScegliTrova(int k);
    void ScegliOrdine(int k);
    void RiempiRighe(int righe);
    void ScriviRighe(int fino, const QString& testo);
    void MostraPulsanteStampa(Copia copia);
    void NascondiPulsantiStampa();
    void SegnaMarcatore(const std::array<QLabel*, 3>& marcatori, int rosso);

    ProgramState& m_s;
    RandomSource& m_random;
    const Clock& m_clock;
    MessageBox& m_messages;
    PrinterService& m_printer;
    SharedPrinterChoice& m_printerChoice;

    QWidget* m_inner = nullptr;
    QFrame* m_frame6 = nullptr;
    QFrame* m_frame7 = nullptr;
    QFrame* m_frame1 = nullptr;
    std::array<QPushButton*, 3> m_option1 {};
    std::array<QPushButton*, 3> m_option2 {};
    std::array<QLabel*, 3> m_label3 {};
    std::array<QLabel*, 3> m_label4 {};
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    // Indexed 1 to 30 like the worksheet lines; entry 0 stays empty.
    std::array<QLabel*, 31> m_lblOp {};
    std::array<QRadioButton*, 3> m_opt1 {};
    // Indexed by Copia - 1: the pupil copy first.
    std::array<QPushButton*, 2> m_cmdVisualizza {};
    std::array<QPushButton*, 2> m_cmdStampa {};
    QPushButton* m_cmdRicomincia = nullptr;
    QPushButton* m_cmdEsci = nullptr;
    QAction* m_mnuStampante = nullptr;

    std::unique_ptr<ChoiceArray> m_trova;
    std::unique_ptr<ChoiceArray> m_ordine;
    LayoutScaler* m_scaler = nullptr;
};
