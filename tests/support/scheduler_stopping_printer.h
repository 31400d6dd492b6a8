// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/printer_service.h"

#include <functional>

// A printer service, the real one on a scheduler of the test's own, with
// `stopScheduler` run just before operation `stopAt` of a print reaches it. The operations are counted as the
// fake printer counts them: operation 1 is the first font setting, the last one the end of the document.
class SchedulerStoppingPrinter final : public PrinterService {
public:
    SchedulerStoppingPrinter(PrinterService& real, std::function<void()> stopScheduler, int stopAt)
        : m_real(real)
        , m_stopScheduler(std::move(stopScheduler))
        , m_stopAt(stopAt)
    {
    }

    bool stopped = false;

    QStringList printerNames() const override { return m_real.printerNames(); }
    int currentPrinter() const override { return m_real.currentPrinter(); }
    QString currentPrinterName() const override { return m_real.currentPrinterName(); }
    void setCurrentPrinter(int index) override { m_real.setCurrentPrinter(index); }
    QStringList fonts() const override { return m_real.fonts(); }
    void setDocumentName(const QString& name) override { m_real.setDocumentName(name); }

    bool setFontName(const QString& name) override { return next() && m_real.setFontName(name); }
    bool setFontSize(double points) override { return next() && m_real.setFontSize(points); }
    bool setFontBold(bool bold) override { return next() && m_real.setFontBold(bold); }
    bool setPosition(int x, int y) override { return next() && m_real.setPosition(x, y); }
    bool setX(int x) override { return next() && m_real.setX(x); }
    bool printLine(const QString& text) override { return next() && m_real.printLine(text); }
    bool endDocument() override { return next() && m_real.endDocument(); }
    QString errorString() const override { return m_real.errorString(); }
    QString lastPdfFile() const override { return m_real.lastPdfFile(); }
    bool printsToFileForLackOfPrinter() const override { return m_real.printsToFileForLackOfPrinter(); }
    bool lastDocumentRefused() const override { return m_real.lastDocumentRefused(); }
    int printableWidthTwips() override { return m_real.printableWidthTwips(); }
    double textWidthTwips(const QString& text, const QString& font, double points, bool bold) const override
    {
        return m_real.textWidthTwips(text, font, points, bold);
    }

private:
    // Always true: the operation itself goes on to the real service.
    bool next()
    {
        if (++m_operations == m_stopAt) {
            m_stopScheduler();
            stopped = true;
        }
        return true;
    }

    PrinterService& m_real;
    std::function<void()> m_stopScheduler;
    int m_stopAt;
    int m_operations = 0;
};
