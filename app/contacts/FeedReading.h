#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct FeedItem
{
    QString title;
    QString link;
    QString description;
};

// What a feed shows: its channel, its picture and its items in document order. A value the
// feed does not have is empty.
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
};

// The outcome of reading fetched feed text through the feed style sheet.
struct FeedReading
{
    // Why the feed itself could not be read; empty when it could.
    QString feedError;
    // Why the style sheet's output could not be read; empty when it could (and then
    // `content` holds what it says).
    QString outputError;
    FeedContent content;
};

// Parses `feed`, transforms it with `styleSheet` (XSLT) and reads the channel, picture and
// items of the output. Feed text is outside input: entity declarations are refused (no
// outside entities, no entity expansion), nothing is loaded from the network or from files,
// and the style sheet may neither read nor write files nor reach the network.
FeedReading ReadFeed(const QByteArray &feed, const QByteArray &styleSheet);
// The reason reading gives for a text that holds nothing, e.g. a feed that was never fetched.
QString EmptyDocumentReason();
