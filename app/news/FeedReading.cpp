#include "FeedReading.h"

#include "HtmlText.h"

#include <libxml/HTMLtree.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <QByteArrayView>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

struct DocDeleter
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocDeleter>;

// Entity declarations are what outside-entity and entity-expansion attacks need; a feed
// needs none. Set by the declaration handler of the parse in progress on this thread.
thread_local bool t_entityDeclared = false;

void refuseEntityDeclaration(void *context, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    t_entityDeclared = true;
    xmlStopParser(static_cast<xmlParserCtxt *>(context));
}

QString fromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

const QString EntitiesRefused = u"Entity declarations are not accepted"_s;
// The style sheet's output holds no channel: the document is some other kind of XML.
const QString NotAFeed = u"اين سند خبرنامه (RSS يا Atom) نيست"_s;

// No entity substitution, no DTD loading, no network; errors are kept, not printed.
constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

// Whether the text names its own encoding: a byte-order mark, the zero bytes of UTF-16 or
// UTF-32 (which the parser tells by the first characters), or an XML declaration with an
// encoding.
bool namesItsEncoding(const QByteArray &text)
{
    if (text.startsWith("\xEF\xBB\xBF") || text.startsWith("\xFE\xFF") || text.startsWith("\xFF\xFE"))
        return true;
    if (text.size() >= 2 && (text.at(0) == '\0' || text.at(1) == '\0'))
        return true;
    if (!text.startsWith("<?xml") || text.size() < 6 || !QChar::isSpace(uchar(text.at(5))))
        return false;
    const QByteArrayView start = QByteArrayView(text).first(std::min<qsizetype>(text.size(), 1024));
    const qsizetype end = start.indexOf("?>");
    return end > 0 && start.first(end).contains("encoding");
}

// The charset a Content-Type names ("text/xml; charset=windows-1256"), when the parser knows it.
QByteArray knownCharset(const QString &contentType)
{
    for (const QString &parameter : contentType.split(u';').mid(1)) {
        const QString trimmed = parameter.trimmed();
        if (!trimmed.startsWith(u"charset="_s, Qt::CaseInsensitive))
            continue;
        QString name = trimmed.mid(8).trimmed();
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2).trimmed();
        const QByteArray charset = name.toLatin1();
        if (charset.isEmpty())
            return {};
        xmlCharEncodingHandler *handler = xmlFindCharEncodingHandler(charset.constData());
        if (!handler)
            return {};
        xmlCharEncCloseFunc(handler);
        return charset;
    }
    return {};
}

// What a parse looks at as it goes: whether its reading was abandoned, every so many elements.
struct ParseWatch
{
    static constexpr unsigned LookEvery = 512;
    const std::function<bool()> *abandoned = nullptr;
    startElementNsSAX2Func startElement = nullptr;
    unsigned elements = 0;
    bool stopped = false;
};

void startElementWatched(void *context, const xmlChar *name, const xmlChar *prefix, const xmlChar *uri,
                         int namespaces, const xmlChar **namespaceList, int attributes, int defaulted,
                         const xmlChar **attributeList)
{
    auto *parser = static_cast<xmlParserCtxt *>(context);
    auto *watch = static_cast<ParseWatch *>(parser->_private);
    watch->startElement(context, name, prefix, uri, namespaces, namespaceList, attributes, defaulted,
                        attributeList);
    if (++watch->elements % ParseWatch::LookEvery == 0 && (*watch->abandoned)()) {
        watch->stopped = true;
        xmlStopParser(parser);
    }
}

Doc parse(const QByteArray &text, QString *reason, const QByteArray &encoding = {},
          const std::function<bool()> &abandoned = {})
{
    if (text.isEmpty()) {
        *reason = EmptyDocumentReason();
        return {};
    }
    if (text.size() > INT_MAX) {
        *reason = u"Document is too large"_s;
        return {};
    }
    xmlParserCtxt *context = xmlNewParserCtxt();
    if (!context) {
        *reason = u"Out of memory"_s;
        return {};
    }
    context->sax->entityDecl = refuseEntityDeclaration;
    ParseWatch watch;
    if (abandoned && context->sax->startElementNs) {
        watch.abandoned = &abandoned;
        watch.startElement = context->sax->startElementNs;
        context->_private = &watch;
        context->sax->startElementNs = startElementWatched;
    }
    t_entityDeclared = false;
    Doc doc(xmlCtxtReadMemory(context, text.constData(), int(text.size()), nullptr,
                              encoding.isEmpty() ? nullptr : encoding.constData(), ParseOptions));
    if (t_entityDeclared) {
        doc.reset();
        *reason = EntitiesRefused;
    } else if (watch.stopped) {
        doc.reset();
        *reason = u"Abandoned"_s;
    } else if (!doc) {
        const xmlError *error = xmlCtxtGetLastError(context);
        *reason = error && error->message ? QString::fromUtf8(error->message).trimmed() : u"Unknown error"_s;
    }
    xmlFreeParserCtxt(context);
    return doc;
}

// Collects what the style-sheet processor reports while it compiles or applies a style sheet.
struct ErrorCollector
{
    QString text;

    void add(const char *format, va_list arguments)
    {
        char buffer[512];
        vsnprintf(buffer, sizeof buffer, format, arguments);
        if (text.size() < 2048)
            text += QString::fromUtf8(buffer);
    }
    static void collect(void *context, const char *format, ...)
    {
        va_list arguments;
        va_start(arguments, format);
        static_cast<ErrorCollector *>(context)->add(format, arguments);
        va_end(arguments);
    }
    // What was reported, on one line; `fallback` when nothing was.
    QString reason(const QString &fallback) const
    {
        const QString said = text.simplified();
        return said.isEmpty() ? fallback : said;
    }
};

// The style-sheet processor reports compiling faults through one handler for the whole
// process: it hands each report to the collector of the thread that made it.
thread_local ErrorCollector *t_collector = nullptr;

void collectOnThisThread(void *, const char *format, ...)
{
    if (!t_collector)
        return;
    va_list arguments;
    va_start(arguments, format);
    t_collector->add(format, arguments);
    va_end(arguments);
}

// While it lives, this thread's reports of the style-sheet processor and of the XML library
// (whose handler is per thread) go to `collector`.
class ReportsTo
{
public:
    explicit ReportsTo(ErrorCollector *collector)
        : m_previous(t_collector), m_xmlContext(xmlGenericErrorContext), m_xmlHandler(xmlGenericError)
    {
        t_collector = collector;
        xmlSetGenericErrorFunc(nullptr, &collectOnThisThread);
    }
    ~ReportsTo()
    {
        xmlSetGenericErrorFunc(m_xmlContext, m_xmlHandler);
        t_collector = m_previous;
    }
    ReportsTo(const ReportsTo &) = delete;
    ReportsTo &operator=(const ReportsTo &) = delete;

private:
    ErrorCollector *m_previous;
    void *m_xmlContext;
    xmlGenericErrorFunc m_xmlHandler;
};

struct SecurityPrefs
{
    SecurityPrefs() : prefs(xsltNewSecurityPrefs())
    {
        for (xsltSecurityOption option :
             {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
              XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
            xsltSetSecurityPrefs(prefs, option, xsltSecurityForbid);
    }
    ~SecurityPrefs() { xsltFreeSecurityPrefs(prefs); }
    SecurityPrefs(const SecurityPrefs &) = delete;
    SecurityPrefs &operator=(const SecurityPrefs &) = delete;
    xsltSecurityPrefs *prefs;
};

// The style sheet's output as text. When the style sheet cannot be read, compiled or applied,
// `reason` tells why, in the processor's words, and the output is empty.
QByteArray transform(xmlDoc *feed, const QByteArray &styleSheetText, int mostItems, QString *reason)
{
    Doc styleDoc = parse(styleSheetText, reason);
    if (!styleDoc) {
        *reason = u"Style sheet: "_s + *reason;
        return {};
    }
    ErrorCollector errors;
    ReportsTo redirect(&errors);
    // From here on the style sheet owns its document.
    xsltStylesheet *styleSheet = xsltParseStylesheetDoc(styleDoc.get());
    if (!styleSheet) {
        *reason = errors.reason(u"The style sheet could not be compiled"_s);
        return {};
    }
    styleDoc.release();

    QByteArray output;
    SecurityPrefs security;
    const QByteArray most = QByteArray::number(std::max(mostItems, 0));
    const char *parameters[] = {"most-items", most.constData(), nullptr};
    if (xsltTransformContext *context = xsltNewTransformContext(styleSheet, feed)) {
        xsltSetTransformErrorFunc(context, &errors, &ErrorCollector::collect);
        if (xsltSetCtxtSecurityPrefs(security.prefs, context) == 0) {
            Doc result(xsltApplyStylesheetUser(styleSheet, feed, parameters, nullptr, nullptr, context));
            if (result && context->state == XSLT_STATE_OK) {
                xmlChar *text = nullptr;
                int length = 0;
                if (xsltSaveResultToString(&text, &length, result.get(), styleSheet) == 0 && text)
                    output = QByteArray(reinterpret_cast<const char *>(text), length);
                xmlFree(text);
            }
            if (!result || context->state != XSLT_STATE_OK)
                *reason = errors.reason(u"The style sheet could not be applied"_s);
        }
        xsltFreeTransformContext(context);
    }
    xsltFreeStylesheet(styleSheet);
    return output;
}

// An RSS feed whose elements stand in a namespace of their own reads as RSS without one: the
// style sheet knows RSS by its plain names. Elements of other vocabularies keep theirs.
void takeRssOutOfItsNamespace(xmlDoc *doc)
{
    xmlNode *root = xmlDocGetRootElement(doc);
    if (!root || !root->ns || !xmlStrEqual(root->name, reinterpret_cast<const xmlChar *>("rss")))
        return;
    const xmlChar *own = root->ns->href;
    for (xmlNode *node = root; node;) {
        if (node->type == XML_ELEMENT_NODE) {
            if (node->ns && xmlStrEqual(node->ns->href, own))
                node->ns = nullptr;
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (node != root && !node->next)
            node = node->parent;
        node = node == root ? nullptr : node->next;
    }
}

// The element's name as written, prefix included.
QString tagName(const xmlNode *node)
{
    const QString name = fromXml(node->name);
    if (node->ns && node->ns->prefix)
        return fromXml(node->ns->prefix) + u':' + name;
    return name;
}

QString textOf(xmlNode *node)
{
    xmlChar *content = xmlNodeGetContent(node);
    const QString text = fromXml(content);
    xmlFree(content);
    return text;
}

QString attribute(xmlNode *node, const char *name)
{
    xmlChar *value = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
    const QString text = fromXml(value);
    xmlFree(value);
    return text;
}

// The markup an element holds, written as HTML.
QString innerHtml(xmlNode *node)
{
    xmlBuffer *buffer = xmlBufferCreate();
    if (!buffer)
        return {};
    QString html;
    if (xmlOutputBuffer *out = xmlOutputBufferCreateBuffer(buffer, nullptr)) {
        for (xmlNode *child = node->children; child; child = child->next)
            htmlNodeDumpFormatOutput(out, node->doc, child, "UTF-8", 0);
        xmlOutputBufferClose(out);
        html = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buffer)),
                                 xmlBufferLength(buffer));
    }
    xmlBufferFree(buffer);
    return html;
}

// How the style sheet's output marks a value's kind, as Atom's text constructs do: "text",
// "html" or "xhtml" (whose markup stands inside the element). A value without a kind is what
// RSS makes it: plain text for titles and links, markup for descriptions.
QString kindOf(xmlNode *node)
{
    return attribute(node, "type");
}

// A value shown as text (titles, links, the picture's values).
QString plainValue(xmlNode *node)
{
    return kindOf(node) == u"html"_s ? HtmlShownText(textOf(node)) : textOf(node);
}

// A value shown as markup (descriptions).
QString markupValue(xmlNode *node)
{
    const QString kind = kindOf(node);
    if (kind == u"text"_s)
        return HtmlEscaped(textOf(node));
    if (kind == u"xhtml"_s)
        return innerHtml(node);
    return textOf(node);
}

using ValueReader = QString (*)(xmlNode *);
struct Field
{
    const char16_t *name;
    QString *value;
    ValueReader read = &plainValue;
};

// The elements `path` selects, in document order.
QList<xmlNode *> select(xmlDoc *doc, const char *path)
{
    QList<xmlNode *> nodes;
    xmlXPathContext *context = xmlXPathNewContext(doc);
    if (!context)
        return nodes;
    if (xmlXPathObject *found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(path), context)) {
        if (found->nodesetval) {
            for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
                if (found->nodesetval->nodeTab[i]->type == XML_ELEMENT_NODE)
                    nodes << found->nodesetval->nodeTab[i];
            }
        }
        xmlXPathFreeObject(found);
    }
    xmlXPathFreeContext(context);
    return nodes;
}

// Takes the value of every element whose name `fields` knows; a later element overrides an
// earlier one of the same name.
void readFields(const QList<xmlNode *> &elements, std::initializer_list<Field> fields)
{
    for (xmlNode *element : elements) {
        const QString name = tagName(element);
        for (const Field &field : fields) {
            if (name == QStringView(field.name))
                *field.value = field.read(element);
        }
    }
}

QList<xmlNode *> childElements(xmlNode *parent)
{
    QList<xmlNode *> children;
    for (xmlNode *child = parent->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            children << child;
    }
    return children;
}

// Reads the output's channel, picture and first `mostItems` items; false when it holds no
// channel at all.
bool walk(xmlDoc *output, int mostItems, FeedContent &content)
{
    const QList<xmlNode *> channels = select(output, "//channel");
    if (channels.isEmpty())
        return false;
    readFields(select(output, "//channel/*"), {{u"title", &content.channelTitle},
                                               {u"description", &content.channelDescription, &markupValue},
                                               {u"link", &content.channelLink}});
    readFields(select(output, "//image/*"), {{u"title", &content.imageTitle},
                                             {u"url", &content.imageUrl},
                                             {u"width", &content.imageWidth},
                                             {u"height", &content.imageHeight}});
    // One record per item, so that a missing or odd value never moves another item's values.
    const QList<xmlNode *> items = select(output, "//item");
    for (xmlNode *itemElement : items) {
        if (content.items.size() >= mostItems)
            break;
        FeedItem item;
        readFields(childElements(itemElement), {{u"title", &item.title},
                                                {u"link", &item.link},
                                                {u"description", &item.description, &markupValue}});
        content.items << item;
    }
    // The style sheet counts the items it leaves out.
    qsizetype counted = 0;
    for (xmlNode *channel : channels)
        counted += attribute(channel, "items").toLongLong();
    content.itemsInFeed = std::max(counted, items.size());
    return true;
}

} // namespace

QString EmptyDocumentReason()
{
    return u"Document is empty"_s;
}

void PrepareFeedReading()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xsltInit();
        xsltSetGenericErrorFunc(nullptr, &collectOnThisThread);
    });
}

FeedReading ReadFeed(const FetchedFeed &feed, const QByteArray &styleSheet, int mostItems,
                     const std::function<bool()> &abandoned)
{
    PrepareFeedReading();
    const auto stopped = [&abandoned] { return abandoned && abandoned(); };
    FeedReading reading;
    QByteArray output;
    {
        const QByteArray charset =
            namesItsEncoding(feed.text) ? QByteArray() : knownCharset(feed.contentType);
        Doc feedDoc = parse(feed.text, &reading.feedError, charset, stopped);
        if (stopped())
            return {};
        if (feedDoc) {
            takeRssOutOfItsNamespace(feedDoc.get());
            output = transform(feedDoc.get(), styleSheet, mostItems, &reading.outputError);
        }
    }
    if (stopped() || !reading.outputError.isEmpty())
        return reading;
    if (Doc outputDoc = parse(output, &reading.outputError, {}, stopped)) {
        if (!walk(outputDoc.get(), mostItems, reading.content))
            reading.outputError = NotAFeed;
    }
    return reading;
}
