// The downloader's text routines on whatever address or size they are given: an address
// comes from an update notice or a user's typing, a size from a server's Content-Length.
// Input: eight bytes of a size, then the address in UTF-8.
#include "FuzzCheck.h"
#include "update/mod_Download.h"

#include <QString>

#include <cstring>

namespace {

void checkSize(qint64 bytes)
{
    const std::optional<QString> text = FormatSize(bytes);
    constexpr qint64 Terabyte = qint64(1) << 40;
    FuzzCheck(text.has_value() == (bytes > 0 && bytes < Terabyte),
              "a size is told exactly when it is in range");
    if (!text)
        return;
    const qsizetype space = text->indexOf(u' ');
    FuzzCheck(space > 0, "a size has a number and a unit");
    const QString unit = text->mid(space + 1);
    FuzzCheck(unit == u"B" || unit == u"KB" || unit == u"MB" || unit == u"GB", "a size has a known unit");
    bool ok = false;
    const double number = text->left(space).toDouble(&ok);
    FuzzCheck(ok && number >= 1 && number <= 1024, "a size's number is between 1 and 1024");
    FuzzCheck(!text->left(space).endsWith(u'0') || !text->contains(u'.'), "a size has no trailing zeros");
}

void checkAddress(const QString &url)
{
    const UrlParts parts = SplitUrl(url);
    FuzzCheck(parts.path.startsWith(u'/'), "a path starts with a slash");
    FuzzCheck(!parts.host.contains(u'/') && !parts.host.contains(u':'), "a host holds no slash and no colon");
    FuzzCheck(!parts.port.contains(u'/'), "a port holds no slash");
    if (parts.isUsable())
        FuzzCheck(parts.portNumber() != 0 && !parts.host.isEmpty(), "a usable address has a host and a port");
    const QString name = FileNameFromUrl(url);
    FuzzCheck(!name.contains(u'/') && url.endsWith(name),
              "a file name is the end of the address after its last slash");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < sizeof(qint64))
        return 0;
    qint64 bytes = 0;
    std::memcpy(&bytes, data, sizeof bytes);
    checkSize(bytes);
    checkAddress(QString::fromUtf8(reinterpret_cast<const char *>(data + sizeof bytes),
                                   qsizetype(size - sizeof bytes)));
    return 0;
}
