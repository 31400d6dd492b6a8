// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What Qt's printing does not tell about a CUPS queue.
namespace CupsQueue {

// True when the print service takes a request and answers it within a few
// seconds. Qt's printing waits for the service's answers without a limit,
// so a service that hangs would hang the program with it: ask this first.
bool schedulerAnswers();

// False when the queue is known to reject new jobs.
bool acceptsJobs(const QString& printerName);

// The error of the last request this thread made to CUPS, or an empty text
// when it succeeded. Qt submits a job as its last request when a print
// ends, and ignores the answer; this reads it.
QString lastRequestError();

} // namespace CupsQueue
