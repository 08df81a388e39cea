/*
 * Runs one bounded fetch and hands its body to the caller as text, or the empty text for any end
 * other than complete.
 */
#include "FetchUrlText.h"

#include "core/BoundedFetch.h"

void FetchUrlText(const QString &url, QObject *context, std::function<void(const QString &)> done,
                  int deadlineMs)
{
    BoundedFetch::Limits limits;
    limits.deadlineMs = deadlineMs;
    limits.maxBytes = FetchUrlTextLimit;
    limits.bypassProxy = true;
    // The fetch lives as long as the context, or until it has told its end.
    auto *fetch = new BoundedFetch(limits, context);
    QObject::connect(fetch, &BoundedFetch::finished, fetch,
                     [fetch, done = std::move(done)](const BoundedFetch::Answer &answer) {
                         // Once it has answered, the fetch deletes itself from the event loop, so
                         // a long-lived context does not collect finished fetches.
                         fetch->deleteLater();
                         const bool arrived = answer.end == BoundedFetch::Answer::End::Complete;
                         done(arrived ? QString::fromUtf8(answer.body) : QString());
                     });
    fetch->fetch(QUrl(url));
}
