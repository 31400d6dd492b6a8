// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/message_box.h"
#include "platform/printer_service.h"

#include <QFileInfo>
#include <QString>

// The messages the prints show, and the end every print shares.
inline const QString kCourierFontMessage
    = QStringLiteral("Devi installare il font Courier o il font Courier New");
inline const QString kPrintProblemMessage = QStringLiteral("Problema di stampa nella stampante utilizzata.");

// The printing problem; when the printer refused the document, the message
// says which printer did.
inline QString printingProblemMessage(const PrinterService& printer)
{
    if (!printer.lastDocumentRefused())
        return kPrintProblemMessage;
    return kPrintProblemMessage
        + QStringLiteral(" La stampante %1 ha rifiutato la stampa.").arg(printer.currentPrinterName());
}

// Where a print that became a file lies; with no printer to take the print
// the notice says so first, since the teacher did not ask for a file.
inline QString pdfFileNotice(const QString& file, bool forLackOfPrinter)
{
    const QFileInfo info(file);
    const QString text = forLackOfPrinter
        ? QStringLiteral(
            "Nessuna stampante disponibile: la stampa è stata salvata nel file %1 nella cartella %2")
        : QStringLiteral("La stampa è stata salvata nel file %1 nella cartella %2");
    return text.arg(info.fileName(), info.absolutePath());
}

// Where a print sent to a printer of the system went, so that the teacher
// knows it left and does not print it again.
inline QString queueNotice(const QString& printer)
{
    return QStringLiteral("La stampa è stata inviata alla stampante %1.").arg(printer);
}

// Ends a print whose operations so far all succeeded when `printed` is
// true: sends the page, then shows the printing problem, or where the page
// went: the file it became, or the printer of the system it was sent to. A
// print that failed on the way shows the printing problem and is not ended.
inline void finishPrint(bool printed, PrinterService& printer, MessageBox& messages)
{
    if (!printed || !printer.endDocument()) {
        messages.show(printingProblemMessage(printer), MessageBox::Icon::Critical, QString());
        return;
    }
    const QString file = printer.lastPdfFile();
    const QString notice = file.isEmpty() ? queueNotice(printer.currentPrinterName())
                                          : pdfFileNotice(file, printer.printsToFileForLackOfPrinter());
    messages.show(notice, MessageBox::Icon::Information, QString());
}
