#include "HtmlText.h"

#include <libxml/HTMLparser.h>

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
