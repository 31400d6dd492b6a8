// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cups_queue.h"

#include <cups/cups.h>

namespace {

constexpr int kAnswerMilliseconds = 3000;

// Called when an answer is late: 0 gives the request up.
int giveUp(http_t*, void*) { return 0; }

// A connection of this thread's own to the print service, whose requests
// give up when an answer is late; null when nothing listens.
http_t* connectBounded()
{
    http_t* http = httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kAnswerMilliseconds, nullptr);
    if (http)
        httpSetTimeout(http, kAnswerMilliseconds / 1000.0, giveUp, nullptr);
    return http;
}

// Whether the service answers a request on the connection at all: any
// answer will do, "no default printer" included.
bool answers(http_t* http)
{
    ipp_t* answer = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    ippDelete(answer);
    return answer != nullptr;
}

} // namespace

namespace CupsQueue {

bool schedulerAnswers()
{
    http_t* http = connectBounded();
    const bool answered = http && answers(http);
    httpClose(http);
    return answered;
}

SystemPrinters systemPrinters()
{
    SystemPrinters found;
    http_t* http = connectBounded();
    if (!http)
        return found;
    if (!answers(http)) {
        httpClose(http);
        found.service = SystemPrinters::Service::Silent;
        return found;
    }
    found.service = SystemPrinters::Service::Answered;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromLocal8Bit(dests[i].name);
        if (dests[i].instance)
            name += QLatin1Char('/') + QString::fromLocal8Bit(dests[i].instance);
        found.names.append(name);
        if (dests[i].is_default)
            found.defaultName = name;
    }
    cupsFreeDests(count, dests);
    httpClose(http);
    return found;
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
