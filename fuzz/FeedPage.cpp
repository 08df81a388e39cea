// The feed window's page, built from feed text fetched from any server and read through a
// style sheet. Input: one byte; when it is even, the rest is the feed and the shipped style
// sheet reads it; when it is odd, the rest is a style sheet, a zero byte, and the feed.
#include "news/FeedPage.h"
#include "FuzzCheck.h"

#include <QByteArray>
#include <QFile>

namespace {

QByteArray g_shippedStyleSheet;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SilenceQtMessages();
    QFile file(QStringLiteral(KORVEL_FEED_STYLE_SHEET));
    FuzzCheck(file.open(QIODevice::ReadOnly), "the shipped style sheet is there");
    g_shippedStyleSheet = file.readAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QByteArray feed = rest;
    QByteArray styleSheet = g_shippedStyleSheet;
    if (data[0] % 2 == 1) {
        const qsizetype split = rest.indexOf('\0');
        styleSheet = split < 0 ? rest : rest.left(split);
        feed = split < 0 ? QByteArray() : rest.mid(split + 1);
    }
    const QString page = FeedPage::build({feed, {}}, styleSheet);
    FuzzCheck(page.startsWith(u"<html>\r\n"), "a page starts as a page");
    FuzzCheck(page.endsWith(u"</body>\r\n</html>\r\n"), "a page ends as a page");
    return 0;
}
