#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// An item's values as the page uses them: the title and the link are plain text, the
// description is markup.
struct FeedItem
{
    QString title;
    QString link;
    QString description;
};

// What a feed shows: its channel, its picture and its first items in document order. A value
// the feed does not have is empty. Titles are plain text, descriptions markup.
struct FeedContent
{
    QString channelTitle;
    QString channelDescription;
    QString channelLink;
    QString imageTitle;
    QString imageUrl;
    QString imageWidth;
    QString imageHeight;
    QList<FeedItem> items;
    // How many items the feed holds; more than `items` when some were left unread.
    qsizetype itemsInFeed = 0;
};

// The outcome of reading fetched feed text through the feed style sheet.
struct FeedReading
{
    // Why the feed itself could not be read; empty when it could.
    QString feedError;
    // Why the style sheet could not be applied or its output could not be read; empty when it
    // could (and then `content` holds what it says).
    QString outputError;
    FeedContent content;
};

// Fetched feed text and the Content-Type its server sent with it (which may name a charset).
struct FetchedFeed
{
    QByteArray text;
    QString contentType;
};

// Sets up the XML and style-sheet libraries so that feeds may be read on any thread. Call it
// on the main thread before the first read from another thread; later calls do nothing.
void PrepareFeedReading();

// Parses `feed`, transforms it with `styleSheet` (XSLT) and reads the channel, picture and at
// most `mostItems` items of the output. The document's own encoding (a byte-order mark or its
// XML declaration) comes first, then the charset of the Content-Type, then UTF-8. Feed text is
// outside input: entity declarations are refused (no outside entities, no entity expansion),
// nothing is loaded from the network or from files, and the style sheet may neither read nor
// write files nor reach the network. When `abandoned` answers true between two steps, the
// reading stops and its result means nothing. Safe on any thread once PrepareFeedReading()
// has run.
FeedReading ReadFeed(const FetchedFeed &feed, const QByteArray &styleSheet, int mostItems,
                     const std::function<bool()> &abandoned = {});
// The reason reading gives for a text that holds nothing, e.g. a feed that was never fetched.
QString EmptyDocumentReason();
