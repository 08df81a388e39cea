#pragma once

#include <QString>
#include <functional>

class QObject;

// Fetching a short web text such as the update flag file, past any proxy of the system. The
// body is returned whatever the HTTP status. Every failure gives the empty text: an address
// that is not http or https, a host that cannot be reached, a body longer than
// FetchUrlTextLimit as it arrives (never unfolded; reading stops there) and an answer
// not complete within the deadline counted from the request.

constexpr qsizetype FetchUrlTextLimit = 64 * 1024;
constexpr int FetchUrlTextDeadlineMs = 15000;

// Fetches `url` without waiting: `done` receives the text once the answer is complete or
// has failed, always later from the event loop, never from inside this call. Nothing is
// delivered when `context` is destroyed first; the fetch ends with it.
void FetchUrlText(const QString &url, QObject *context, std::function<void(const QString &)> done,
                  int deadlineMs = FetchUrlTextDeadlineMs);
