// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cups_queue.h"

#include <cups/cups.h>

namespace {

constexpr int kAnswerMilliseconds = 3000;

// Called when an answer is late: 0 gives the request up.
int giveUp(http_t*, void*) { return 0; }

} // namespace

namespace CupsQueue {

bool schedulerAnswers()
{
    http_t* http = httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kAnswerMilliseconds, nullptr);
    if (!http)
        return false;
    httpSetTimeout(http, kAnswerMilliseconds / 1000.0, giveUp, nullptr);
    // Any answer will do, "no default printer" included.
    ipp_t* answer = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    const bool answered = answer != nullptr;
    ippDelete(answer);
    httpClose(http);
    return answered;
}

bool acceptsJobs(const QString& printerName)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toLocal8Bit().constData(), nullptr);
    if (!dest)
        return false;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || qstrcmp(accepting, "false") != 0;
    cupsFreeDests(1, dest);
    return accepts;
}

QString lastRequestError()
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace CupsQueue
