/*
 * Reads a fetched feed with libxml2 and libxslt. The feed is parsed, transformed by a style sheet
 * the caller supplies, and the output is parsed again and walked for the channel, image and item
 * fields that FeedPage shows. parse() refuses documents that declare entities and otherwise keeps
 * libxml's last error as its reason. transform() routes libxslt's messages into an ErrorCollector
 * and forbids file and network access while the sheet runs. ReadFeed() records the feed's parse
 * failure in feedError and the output's in outputError, and returns whatever content the output
 * gave.
 */
#include "FeedReading.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <climits>
#include <cstdarg>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct DocDeleter
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocDeleter>;

// Entity declarations are what outside-entity and entity-expansion attacks need; a feed
// needs none. Set by the declaration handler of the parse in progress.
thread_local bool t_entityDeclared = false;

// Installed as the SAX entityDecl handler, it replaces the default one, so the declaration is
// never recorded; the first declaration sets the flag and stops the parser.
void refuseEntityDeclaration(void *context, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    t_entityDeclared = true;
    xmlStopParser(static_cast<xmlParserCtxt *>(context));
}

QString fromXml(const xmlChar *text)
{
    // libxml strings are UTF-8; a null pointer becomes a null QString.
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

const QString EntitiesRefused = u"Entity declarations are not accepted"_s;

// No entity substitution, no DTD loading, no network; errors are kept, not printed.
constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

Doc parse(const QByteArray &text, QString *reason)
{
    if (text.isEmpty()) {
        *reason = EmptyDocumentReason();
        return {};
    }
    // xmlCtxtReadMemory takes an int length, so a larger buffer cannot be passed.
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
    // Reset before each parse. Being thread_local, parses on separate threads do not share the
    // flag.
    t_entityDeclared = false;
    Doc doc(xmlCtxtReadMemory(context, text.constData(), int(text.size()), nullptr, nullptr, ParseOptions));
    // Checked first, so any document the stopped parse still returned is dropped.
    if (t_entityDeclared) {
        doc.reset();
        *reason = EntitiesRefused;
    } else if (!doc) {
        // The context's last error gives the parser's own message, with its trailing newline
        // trimmed.
        const xmlError *error = xmlCtxtGetLastError(context);
        *reason = error && error->message ? QString::fromUtf8(error->message).trimmed() : u"Unknown error"_s;
    }
    // Freed only after the error has been read, since the error belongs to the context.
    xmlFreeParserCtxt(context);
    return doc;
}

// Collects what libxslt reports while it compiles or applies a style sheet.
struct ErrorCollector
{
    QString text;
    static void collect(void *context, const char *format, ...)
    {
        // Each message is formatted into 512 bytes and cut if longer. Nothing more is added once
        // the text reaches 2048 characters, so a sheet that keeps reporting cannot grow it without
        // end.
        char buffer[512];
        va_list arguments;
        va_start(arguments, format);
        vsnprintf(buffer, sizeof buffer, format, arguments);
        va_end(arguments);
        auto *self = static_cast<ErrorCollector *>(context);
        if (self->text.size() < 2048)
            self->text += QString::fromUtf8(buffer);
    }
};

// Reports of compiling go to libxslt's generic handler; it is ours while we compile.
class GenericErrorsTo
{
public:
    // Saves the current generic handler and context and restores them on destruction, so the
    // redirection lasts only for this scope.
    explicit GenericErrorsTo(ErrorCollector *collector)
        : m_context(xsltGenericErrorContext), m_handler(xsltGenericError)
    {
        xsltSetGenericErrorFunc(collector, &ErrorCollector::collect);
    }
    ~GenericErrorsTo() { xsltSetGenericErrorFunc(m_context, m_handler); }
    GenericErrorsTo(const GenericErrorsTo &) = delete;
    GenericErrorsTo &operator=(const GenericErrorsTo &) = delete;

private:
    void *m_context;
    xmlGenericErrorFunc m_handler;
};

struct SecurityPrefs
{
    SecurityPrefs() : prefs(xsltNewSecurityPrefs())
    {
        // Forbids reading and writing files, creating directories, and reading or writing over the
        // network; every other option keeps libxslt's default.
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

// The style sheet's output as text; empty when the transform failed.
QByteArray transform(xmlDoc *feed, const QByteArray &styleSheetText)
{
    QString unused;
    // A style sheet that fails to parse gives empty output, and its reason is discarded. ReadFeed
    // then reports the output as an empty document.
    Doc styleDoc = parse(styleSheetText, &unused);
    if (!styleDoc)
        return {};
    ErrorCollector errors;
    GenericErrorsTo redirect(&errors);
    // From here on the style sheet owns its document.
    xsltStylesheet *styleSheet = xsltParseStylesheetDoc(styleDoc.get());
    if (!styleSheet)
        return {};
    styleDoc.release();

    QByteArray output;
    SecurityPrefs security;
    if (xsltTransformContext *context = xsltNewTransformContext(styleSheet, feed)) {
        // Errors raised while the sheet runs go to the same collector as those raised while it was
        // compiled.
        xsltSetTransformErrorFunc(context, &errors, &ErrorCollector::collect);
        if (xsltSetCtxtSecurityPrefs(security.prefs, context) == 0) {
            Doc result(xsltApplyStylesheetUser(styleSheet, feed, nullptr, nullptr, nullptr, context));
            // A result is used only when the context ended in XSLT_STATE_OK; an error or a stopped
            // transform gives no output.
            if (result && context->state == XSLT_STATE_OK) {
                xmlChar *text = nullptr;
                int length = 0;
                // Serialized with the sheet's own output settings; the string is freed whether or
                // not saving succeeded.
                if (xsltSaveResultToString(&text, &length, result.get(), styleSheet) == 0 && text)
                    output = QByteArray(reinterpret_cast<const char *>(text), length);
                xmlFree(text);
            }
        }
        xsltFreeTransformContext(context);
    }
    xsltFreeStylesheet(styleSheet);
    return output;
}

// The element's name as written, prefix included.
QString tagName(const xmlNode *node)
{
    // Example: <dc:title> yields "dc:title", which matches none of walk()'s field names, so
    // elements with a prefix are never read as fields.
    const QString name = fromXml(node->name);
    if (node->ns && node->ns->prefix)
        return fromXml(node->ns->prefix) + u':' + name;
    return name;
}

QString textOf(xmlNode *node)
{
    // xmlNodeGetContent joins all descendant text, so elements nested inside a field are reduced
    // to their text.
    xmlChar *content = xmlNodeGetContent(node);
    const QString text = fromXml(content);
    xmlFree(content);
    return text;
}

// The elements `path` selects, in document order.
QList<xmlNode *> select(xmlDoc *doc, const char *path)
{
    QList<xmlNode *> nodes;
    // Makes a fresh XPath context on each call; a failed evaluation or a result that is not a node
    // set gives an empty list.
    xmlXPathContext *context = xmlXPathNewContext(doc);
    if (!context)
        return nodes;
    if (xmlXPathObject *found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(path), context)) {
        if (found->nodesetval) {
            for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
                // Text, attribute and other non-element nodes the path may select are skipped.
                if (found->nodesetval->nodeTab[i]->type == XML_ELEMENT_NODE)
                    nodes << found->nodesetval->nodeTab[i];
            }
        }
        xmlXPathFreeObject(found);
    }
    xmlXPathFreeContext(context);
    return nodes;
}

// Takes the text of every element whose name `fields` knows; a later element overrides an
// earlier one of the same name.
void readFields(const QList<xmlNode *> &elements,
                std::initializer_list<std::pair<const char16_t *, QString *>> fields)
{
    for (xmlNode *element : elements) {
        const QString name = tagName(element);
        for (const auto &[fieldName, value] : fields) {
            if (name == QStringView(fieldName))
                *value = textOf(element);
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

FeedContent walk(xmlDoc *output)
{
    FeedContent content;
    readFields(select(output, "//channel/*"), {{u"title", &content.channelTitle},
                                               {u"description", &content.channelDescription},
                                               {u"link", &content.channelLink}});
    // Reads any image element wherever it stands, not only one under the channel.
    readFields(select(output, "//image/*"), {{u"title", &content.imageTitle},
                                             {u"url", &content.imageUrl},
                                             {u"width", &content.imageWidth},
                                             {u"height", &content.imageHeight}});
    // One record per item, so that a missing or odd value never moves another item's values.
    for (xmlNode *itemElement : select(output, "//item")) {
        FeedItem item;
        // Only the item's direct children are read, so the title of a nested element is never
        // taken for the item's.
        readFields(childElements(itemElement),
                   {{u"title", &item.title}, {u"link", &item.link}, {u"description", &item.description}});
        content.items << item;
    }
    return content;
}

} // namespace

QString EmptyDocumentReason()
{
    return u"Document is empty"_s;
}

FeedReading ReadFeed(const QByteArray &feed, const QByteArray &styleSheet)
{
    FeedReading reading;
    QByteArray output;
    // The transform runs only when the feed parsed. Otherwise the output stays empty, and the
    // second parse reports EmptyDocumentReason.
    if (Doc feedDoc = parse(feed, &reading.feedError))
        output = transform(feedDoc.get(), styleSheet);
    // On failure, reading.content keeps its defaults: empty texts and no items.
    if (Doc outputDoc = parse(output, &reading.outputError))
        reading.content = walk(outputDoc.get());
    return reading;
}
