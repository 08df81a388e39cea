/*
 * Builds the HTML pages the feed reader shows. Each page is the fixed head lines, a body and the
 * tail lines, joined with CRLF. fromReading turns a FeedReading into the channel's lines, then
 * each item's lines until the body length bound is passed, then a line counting the items left
 * out. Every value from a feed goes through a bounding helper. Plain texts and addresses are also
 * HTML-escaped; descriptions keep their markup within MostMarkupDepth. build reads the feed and
 * returns an empty page when the work was abandoned.
 */
#include "FeedPage.h"

#include "HtmlText.h"

#include <QLocale>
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
    // Every line ends with CRLF, the last one included.
    return (head() + body + tail()).join(LineEnd) + LineEnd;
}

QString xmlErrorLine(const QString &reason)
{
    return u" XML error: "_s + HtmlEscaped(reason);
}

QString errorLine(const QString &reason)
{
    return u" Error: "_s + HtmlEscaped(reason) + u"<br />"_s;
}

// The first `count` characters of `text`, a character outside the basic plane counting as one.
QString firstCharacters(const QString &text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end < text.size(); ++taken)
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
    return text.left(end);
}

// A text value within the page's bounds: a longer one is cut and ends with an ellipsis.
QString boundedText(const QString &text)
{
    return text.size() > FeedPage::MostValueLength ? firstCharacters(text, FeedPage::MostValueLength) + u'…'
                                                   : text;
}

// An address within the page's bounds: a longer one is left out, as part of it leads elsewhere.
QString boundedAddress(const QString &address)
{
    return address.size() > FeedPage::MostValueLength ? QString() : address;
}

// A description within the page's bounds (see MostDescriptionLength and MostMarkupDepth).
QString boundedMarkup(const QString &markup)
{
    // Short markup keeps its tags, limited in nesting depth. Longer markup loses all its tags, and
    // the remaining text is then cut if it is still too long.
    if (markup.size() <= FeedPage::MostDescriptionLength)
        return HtmlWithinDepth(markup, FeedPage::MostMarkupDepth);
    const QString text = HtmlWithoutTags(markup);
    return text.size() > FeedPage::MostDescriptionLength
               ? firstCharacters(text, FeedPage::MostDescriptionLength) + u'…'
               : text;
}

QStringList channelLines(const FeedContent &feed)
{
    // The title is escaped once and used both for the heading and for the link text.
    const QString title = HtmlEscaped(boundedText(feed.channelTitle));
    QStringList lines{u"<h1>"_s + title + u"</h1>"_s};
    const QString imageUrl = boundedAddress(feed.imageUrl);
    // The image is shown only when its address is present and within bounds.
    if (!imageUrl.isEmpty()) {
        const QString imageTitle = HtmlEscaped(boundedText(feed.imageTitle));
        lines << u"<img align=\"left\" vspace=\"10\" hspace=\"10\" title=\""_s + imageTitle + u"\" src=\""_s +
                     HtmlEscaped(imageUrl) + u"\" width=\""_s + HtmlEscaped(boundedText(feed.imageWidth)) +
                     u"\" height=\""_s + HtmlEscaped(boundedText(feed.imageHeight)) + u"\" alt=\""_s +
                     imageTitle + u"\" />"_s;
    }
    // Descriptions are markup and are shown as such.
    lines << u"<span>"_s + boundedMarkup(feed.channelDescription) + u"</span><br />"_s;
    lines << u"<span class=\"properti\"><a href=\""_s + HtmlEscaped(boundedAddress(feed.channelLink)) +
                 u"\">"_s + title + u"</a></span>"_s;
    lines << u"<hr>"_s;
    return lines;
}

QStringList itemLines(const FeedItem &item)
{
    const QString title = HtmlEscaped(boundedText(item.title));
    const QString link = boundedAddress(item.link);
    QString heading;
    // Without a usable link, the title is shown as plain text rather than as a link.
    if (link.isEmpty()) {
        heading = title + u"<br>"_s;
    } else {
        heading = u"<a target=\"_blank\" title= \""_s + title + u"\" href=\""_s + HtmlEscaped(link) +
                  u"\" >"_s + title + u"</a><br>"_s;
    }
    // The break inside the heading puts its closing tag on a line of its own.
    return {u"<h1>"_s + heading, u"</h1>"_s,
            u"<div class=\"deskripsi\">"_s + boundedMarkup(item.description) + u"</div><br />"_s,
            u"<span class=\"properti\">"_s + HtmlEscaped(FeedPage::shortLink(link)) + u"</span><br />"_s};
}

// The last line of a page that shows only the first items of its feed.
QString leftOutLine(qsizetype leftOut)
{
    // The count is written in Persian digits.
    return u"<p class=\"properti\">"_s +
           u"%1 خبر ديگر اين خبرنامه در اين صفحه نيامده است."_s.arg(
               QLocale(QLocale::Persian).toString(leftOut)) +
           u"</p>"_s;
}

qsizetype lengthOf(const QStringList &lines)
{
    qsizetype length = 0;
    for (const QString &line : lines)
        length += line.size() + LineEnd.size();
    return length;
}

} // namespace

namespace FeedPage {

QString shortLink(const QString &link)
{
    QString shown = link;
    shown.remove(u"http://"_s, Qt::CaseInsensitive);
    return firstCharacters(shown, 25);
}

QString startPage()
{
    // The start page has a break of its own after the body.
    QStringList lines = head();
    // head() always holds a "<body>" line, so indexOf finds it.
    lines.replace(lines.indexOf(u"<body>"_s), u"<body><br>"_s);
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
    return page({errorLine(reason), xmlErrorLine(EmptyDocumentReason())});
}

QString fromReading(const FeedReading &reading)
{
    QStringList body;
    // A feed error is shown above the content and does not stop it. An output error ends the page
    // after the error lines.
    if (!reading.feedError.isEmpty())
        body << errorLine(reading.feedError);
    if (!reading.outputError.isEmpty()) {
        body << xmlErrorLine(reading.outputError);
        return page(body);
    }
    const FeedContent &content = reading.content;
    body << channelLines(content);
    // Only the body is measured; the fixed head and tail do not count toward MostPageLength.
    qsizetype length = lengthOf(body);
    qsizetype shown = 0;
    for (const FeedItem &item : content.items) {
        const QStringList lines = itemLines(item);
        length += lengthOf(lines);
        // The first item that would pass the bound stops the listing, even if a later item is
        // shorter.
        if (length > MostPageLength)
            break;
        body << lines;
        ++shown;
    }
    // itemsInFeed can exceed the items that were read. For 120 items in the feed, 50 read and 40
    // shown, the page reports 80 left out.
    const qsizetype leftOut = std::max(content.itemsInFeed, content.items.size()) - shown;
    if (leftOut > 0)
        body << leftOutLine(leftOut);
    return page(body);
}

QString build(const FetchedFeed &feed, const QByteArray &styleSheet, const std::function<bool()> &abandoned)
{
    const FeedReading reading = ReadFeed(feed, styleSheet, MostItems, abandoned);
    // Checked after reading, so work abandoned meanwhile gives an empty page. Without an abandoned
    // function, the page is always built.
    if (abandoned && abandoned())
        return {};
    return fromReading(reading);
}

} // namespace FeedPage
