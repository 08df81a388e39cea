#pragma once

#include "FeedReading.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The text of the feed window's page file: the start page, a feed as a page, and the pages
// that say why there is no feed to show. Pages are UTF-8, lines end with CR LF, and they
// link the style sheet rss.css beside them.
namespace FeedPage {

// A feed page shows at most this many items, the first in feed order (feeds list their
// newest first), and a last line that tells how many more the feed holds.
constexpr int MostItems = 500;
// A page holds at most about this many characters: an item that would pass it is left out
// with all that follow it, and a title or address longer than MostValueLength is cut (an
// address is then dropped, since part of an address leads elsewhere). A description (markup)
// longer than MostDescriptionLength, or whose elements nest deeper than MostMarkupDepth, is
// shown as its text, cut to MostDescriptionLength: one oversized item never hides the others.
constexpr qsizetype MostPageLength = 4 * 1024 * 1024;
constexpr qsizetype MostValueLength = 2048;
constexpr qsizetype MostDescriptionLength = 256 * 1024;
constexpr int MostMarkupDepth = 64;

QString startPage();
// The address of the chosen row is empty.
QString emptyAddressPage();
// Shown while the feed is on its way.
QString loadingPage();
// The feed could not be fetched: the fetch's reason, then that nothing came to be read.
QString fetchFailedPage(const QString &reason);
// A fetched feed read through the style sheet.
QString fromReading(const FeedReading &reading);
// Fetched feed text and the style sheet's text to the page. `abandoned`, when it answers
// true, stops the work between two steps; what is returned then means nothing.
QString build(const FetchedFeed &feed, const QByteArray &styleSheet,
              const std::function<bool()> &abandoned = {});

// An item's link as its page shows it under the item: without "http://" (any letter case,
// wherever it stands), at most 25 characters.
QString shortLink(const QString &link);

} // namespace FeedPage
