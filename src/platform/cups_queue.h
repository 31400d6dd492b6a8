// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What Qt's printing does not tell about a CUPS queue.
namespace CupsQueue {

// True when the print service takes a request and answers it within a few
// seconds. Qt's printing waits for the service's answers without a limit,
// so a service that hangs would hang the program with it: ask this first.
bool schedulerAnswers();

// The printers of the print service as Qt lists them (each queue's name,
// "queue/instance" for an instance), in the service's order, with the
// default one; asked with the same bound as schedulerAnswers(), so that
// it can be asked from any thread without hanging it.
struct SystemPrinters {
    enum class Service {
        Answered,
        // Nothing listens where the service would be: no print service.
        Missing,
        // The service takes the request and gives no answer in time.
        Silent,
    };
    Service service = Service::Missing;
    QStringList names;
    // Empty when the service names no default printer.
    QString defaultName;
};
SystemPrinters systemPrinters();

// False when the queue is known to reject new jobs.
bool acceptsJobs(const QString& printerName);

// The error of the last request this thread made to CUPS, or an empty text
// when it succeeded. Qt submits a job as its last request when a print
// ends, and ignores the answer; this reads it.
QString lastRequestError();

} // namespace CupsQueue
