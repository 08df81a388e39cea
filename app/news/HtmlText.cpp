#include "HtmlText.h"

#include <libxml/HTMLparser.h>

#include <QStringList>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

void collectShownText(const xmlNode *node, QByteArray &text)
{
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content)
                text += reinterpret_cast<const char *>(node->content);
        } else if (node->type == XML_ELEMENT_NODE) {
            const QByteArrayView name(reinterpret_cast<const char *>(node->name));
            if (name.compare("script", Qt::CaseInsensitive) != 0 &&
                name.compare("style", Qt::CaseInsensitive) != 0)
                collectShownText(node->children, text);
        }
    }
}

// Elements that have no content and so no closing tag.
bool isVoidElement(QStringView name)
{
    static const QStringList voids{u"area"_s,  u"base"_s,   u"br"_s,    u"col"_s,  u"embed"_s,
                                   u"hr"_s,    u"img"_s,    u"input"_s, u"link"_s, u"meta"_s,
                                   u"param"_s, u"source"_s, u"track"_s, u"wbr"_s};
    for (const QString &known : voids) {
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Where the tag that begins at `start` ('<') ends: just past its '>', quoted values skipped;
// the end of the text when it never ends.
qsizetype tagEnd(const QString &html, qsizetype start)
{
    if (html.mid(start, 4) == u"<!--"_s) {
        const qsizetype close = html.indexOf(u"-->"_s, start + 4);
        return close < 0 ? html.size() : close + 3;
    }
    QChar quote;
    for (qsizetype at = start + 1; at < html.size(); ++at) {
        const QChar c = html.at(at);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return at + 1;
        }
    }
    return html.size();
}

// The element name a tag's text ("<b class=x>", "</b>") names; empty for anything else.
QStringView tagName(QStringView tag, bool *closing)
{
    qsizetype at = 1;
    *closing = at < tag.size() && tag.at(at) == u'/';
    if (*closing)
        ++at;
    const qsizetype begin = at;
    while (at < tag.size() && (tag.at(at).isLetterOrNumber() || tag.at(at) == u'-' || tag.at(at) == u':'))
        ++at;
    if (begin == at || !tag.at(begin).isLetter())
        return {};
    return tag.mid(begin, at - begin);
}

} // namespace

QString HtmlEscaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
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

QString HtmlShownText(const QString &html)
{
    const QByteArray utf8 = html.toUtf8();
    if (utf8.isEmpty() || utf8.size() > INT_MAX)
        return {};
    htmlParserCtxt *context = htmlNewParserCtxt();
    if (!context)
        return {};
    QByteArray text;
    if (htmlDocPtr doc = htmlCtxtReadMemory(context, utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                                            HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING)) {
        collectShownText(xmlDocGetRootElement(doc), text);
        xmlFreeDoc(doc);
    }
    htmlFreeParserCtxt(context);
    return QString::fromUtf8(text);
}

namespace {

// Reads `html` tag by tag: its text (tags left out) goes to *text, and the elements it leaves
// open, innermost last, to *open. False when they nest deeper than `mostDepth` (the reading of
// elements then stops, the text goes on).
bool readFragment(const QString &html, int mostDepth, QString *text, QStringList *open)
{
    bool tooDeep = false;
    for (qsizetype at = 0; at < html.size();) {
        const qsizetype start = html.indexOf(u'<', at);
        if (start < 0) {
            *text += QStringView(html).mid(at);
            break;
        }
        *text += QStringView(html).mid(at, start - at);
        // A '<' that begins no tag is text, as a browser reads it.
        const QChar next = start + 1 < html.size() ? html.at(start + 1) : QChar();
        if (!next.isLetter() && next != u'/' && next != u'!' && next != u'?') {
            *text += u"&lt;"_s;
            at = start + 1;
            continue;
        }
        const qsizetype end = tagEnd(html, start);
        const QStringView tag = QStringView(html).mid(start, end - start);
        at = end;
        bool closing = false;
        const QStringView name = tagName(tag, &closing);
        if (name.isEmpty() || tooDeep)
            continue;
        if (closing) {
            // Closes the innermost open element of its name, and whatever stands open inside it.
            for (qsizetype i = open->size() - 1; i >= 0; --i) {
                if (name.compare(open->at(i), Qt::CaseInsensitive) == 0) {
                    open->resize(i);
                    break;
                }
            }
        } else if (!isVoidElement(name) && !tag.endsWith(u"/>")) {
            *open << name.toString();
            tooDeep = open->size() > mostDepth;
        }
    }
    return !tooDeep;
}

} // namespace

QString HtmlWithinDepth(const QString &html, int mostDepth)
{
    QString text;
    QStringList open;
    if (!readFragment(html, mostDepth, &text, &open))
        return text;
    QString closed = html;
    for (qsizetype i = open.size() - 1; i >= 0; --i)
        closed += u"</"_s + open.at(i) + u'>';
    return closed;
}

QString HtmlWithoutTags(const QString &html)
{
    QString text;
    QStringList open;
    readFragment(html, 0, &text, &open);
    return text;
}
