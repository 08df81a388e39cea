#pragma once

#include "FeedReading.h"

#include <QByteArray>
#include <QString>

// The text of the feed window's page file: the start page, a feed as a page, and the pages
// that say why there is no feed to show. Pages are UTF-8, lines end with CR LF, and they
// link the style sheet rss.css beside them.
namespace FeedPage {

QString startPage();
// The address of the chosen row is empty.
QString emptyAddressPage();
// Shown while the feed is on its way.
QString loadingPage();
// The feed could not be fetched: the fetch's reason, then that nothing came to be read.
QString fetchFailedPage(const QString &reason);
// A fetched feed read through the style sheet.
QString fromReading(const FeedReading &reading);
// Fetched feed text and the style sheet's text to the page.
QString build(const QByteArray &feed, const QByteArray &styleSheet);

// Text for the page, as text (also inside a quoted attribute value).
QString escaped(const QString &text);
// An item's link as its page shows it under the item: without "http://" (any letter case,
// wherever it stands), at most 25 characters.
QString shortLink(const QString &link);

} // namespace FeedPage
