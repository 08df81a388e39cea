/*
 * Builds the HTML text of the feed window's pages from fixed pieces. head() opens a page with the
 * title, the rss.css link and the "tubuh" division, and tail() closes them. page() joins the head,
 * the body lines and the tail with CR LF and adds a final CR LF. fromReading() turns a FeedReading
 * into body lines: the errors first, then the channel block and one block per item. Text taken
 * from the feed goes through escaped(), except descriptions, which are inserted as markup.
 */
#include "FeedPage.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString LineEnd = u"\r\n"_s;
const QString Title = u"<title>خبرخوان کورول</title>"_s;
const QString StyleSheetLink = u"<link rel=\"stylesheet\" href=\"rss.css\" type=\"text/css\" />"_s;

QStringList head()
{
    return {u"<html>"_s,  u"<head>"_s, u"<meta charset=\"utf-8\">"_s, Title, StyleSheetLink,
            u"</head>"_s, u"<body>"_s, u"<div class=\"tubuh\">"_s};
}

QStringList tail()
{
    return {u"</div>"_s, u"</body>"_s, u"</html>"_s};
}

QString page(const QStringList &body)
{
    // Example: a body of one line gives 12 lines, 8 from the head and 3 from the tail, each ended
    // by CR LF.
    return (head() + body + tail()).join(LineEnd) + LineEnd;
}

QString xmlErrorLine(const QString &reason)
{
    return u" XML error: "_s + FeedPage::escaped(reason);
}

QString errorLine(const QString &reason)
{
    return u" Error: "_s + FeedPage::escaped(reason) + u"<br />"_s;
}

QStringList channelLines(const FeedContent &feed)
{
    using FeedPage::escaped;
    QStringList lines{u"<h1>"_s + escaped(feed.channelTitle) + u"</h1>"_s};
    // The image tag is written only when the image has a URL; its title also serves as the alt
    // text.
    if (!feed.imageUrl.isEmpty()) {
        lines << u"<img align=\"left\" vspace=\"10\" hspace=\"10\" title=\""_s + escaped(feed.imageTitle) +
                     u"\" src=\""_s + escaped(feed.imageUrl) + u"\" width=\""_s + escaped(feed.imageWidth) +
                     u"\" height=\""_s + escaped(feed.imageHeight) + u"\" alt=\""_s +
                     escaped(feed.imageTitle) + u"\" />"_s;
    }
    // Descriptions are markup and are shown as such.
    lines << u"<span>"_s + feed.channelDescription + u"</span><br />"_s;
    lines << u"<span class=\"properti\"><a href=\""_s + escaped(feed.channelLink) + u"\">"_s +
                 escaped(feed.channelTitle) + u"</a></span>"_s;
    lines << u"<hr>"_s;
    return lines;
}

QStringList itemLines(const FeedItem &item)
{
    using FeedPage::escaped;
    const QString title = escaped(item.title);
    QString heading;
    if (item.link.isEmpty()) {
        heading = title + u"<br>"_s;
    } else {
        // The title is escaped once and used both in the title attribute and as the link text.
        heading = u"<a target=\"_blank\" title= \""_s + title + u"\" href=\""_s + escaped(item.link) +
                  u"\" >"_s + title + u"</a><br>"_s;
    }
    // The break inside the heading puts its closing tag on a line of its own.
    return {u"<h1>"_s + heading, u"</h1>"_s,
            u"<div class=\"deskripsi\">"_s + item.description + u"</div><br />"_s,
            u"<span class=\"properti\">"_s + escaped(FeedPage::shortLink(item.link)) + u"</span><br />"_s};
}

} // namespace

namespace FeedPage {

QString escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Switches on the UTF-16 unit, so characters outside the basic plane pass through
        // unchanged as their two surrogates.
        switch (c.unicode()) {
        case u'&':
            result += u"&amp;"_s;
            break;
        case u'<':
            result += u"&lt;"_s;
            break;
        case u'>':
            result += u"&gt;"_s;
            break;
        case u'"':
            result += u"&quot;"_s;
            break;
        case u'\'':
            result += u"&#39;"_s;
            break;
        default:
            result += c;
        }
    }
    return result;
}

QString shortLink(const QString &link)
{
    QString shown = link;
    shown.remove(u"http://"_s, Qt::CaseInsensitive);
    // 25 characters, a character outside the basic plane counting as one.
    qsizetype end = 0;
    // Steps by code point: a surrogate pair advances two units, so a cut never splits one, and a
    // lone high surrogate at the end counts as one. Example: 30 ASCII characters give left(25).
    for (int count = 0; count < 25 && end < shown.size(); ++count)
        end += (shown.at(end).isHighSurrogate() && end + 1 < shown.size()) ? 2 : 1;
    return shown.left(end);
}

QString startPage()
{
    // The start page has a break of its own after the body.
    QStringList lines = head();
    // Swaps the <body> entry of head() in place, so the rest of the head is shared with the other
    // pages.
    lines.replace(lines.indexOf(u"<body>"_s), u"<body><br>"_s);
    // The closing </div> shares the line with </center> instead of coming from tail().
    lines << u"<center><h1><u>خبر خوان</u></h1>"_s << u"کورول (ساواندو)<br>"_s << u"</center></div>"_s
          << u"</body>"_s << u"</html>"_s;
    return lines.join(LineEnd) + LineEnd;
}

QString emptyAddressPage()
{
    return page({u"<h1>خطا؛ لينک را بررسي کنيد</h1>"_s});
}

QString loadingPage()
{
    return page({u"<span class=\"properti\">در حال دريافت خبرها ...</span>"_s});
}

QString fetchFailedPage(const QString &reason)
{
    // Nothing was fetched, so the XML line repeats the reason an empty document gets.
    return page({errorLine(reason), xmlErrorLine(EmptyDocumentReason())});
}

QString fromReading(const FeedReading &reading)
{
    QStringList body;
    if (!reading.feedError.isEmpty())
        body << errorLine(reading.feedError);
    // An output error ends the page after the error lines, since there is no transformed document
    // to show. When the feed itself fails to parse, the output is empty as well, so both lines
    // appear.
    if (!reading.outputError.isEmpty()) {
        body << xmlErrorLine(reading.outputError);
        return page(body);
    }
    body << channelLines(reading.content);
    // Items keep the order in which ReadFeed found them.
    for (const FeedItem &item : reading.content.items)
        body << itemLines(item);
    return page(body);
}

QString build(const QByteArray &feed, const QByteArray &styleSheet)
{
    return fromReading(ReadFeed(feed, styleSheet));
}

} // namespace FeedPage
