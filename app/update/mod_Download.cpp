#include "mod_Download.h"

#include <QFileInfo>
#include <QUrl>
#include <cmath>

using namespace Qt::StringLiterals;

QString FileNameFromUrl(const QString &url)
{
    const qsizetype slash = url.lastIndexOf(u'/');
    return slash < 0 ? url : url.mid(slash + 1);
}

quint16 UrlParts::portNumber() const
{
    bool ok = false;
    const uint number = port.toUInt(&ok);
    return ok && number <= 65535 ? quint16(number) : quint16(0);
}

bool UrlParts::isUsable() const
{
    // A host name that has an ASCII form and holds no blank or control character.
    if (host.isEmpty() || QUrl::toAce(host).isEmpty())
        return false;
    for (QChar c : host) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    }
    return portNumber() != 0;
}

UrlParts SplitUrl(const QString &url)
{
    UrlParts parts;
    QString rest = url;
    if (rest.left(7).toLower() == u"http://"_s) {
        rest.remove(0, 7);
    } else if (rest.left(8).toLower() == u"https://"_s) {
        rest.remove(0, 8);
        parts.tls = true;
    }
    if (rest.left(4).toLower() == u"www."_s)
        rest.remove(0, 4);

    const qsizetype slash = rest.indexOf(u'/');
    const QString hostAndPort = slash < 0 ? rest : rest.left(slash);
    parts.path = slash < 0 ? u"/"_s : rest.mid(slash);

    const qsizetype colon = hostAndPort.indexOf(u':');
    if (colon < 0) {
        parts.host = hostAndPort;
        parts.port = parts.tls ? u"443"_s : u"80"_s;
    } else {
        parts.host = hostAndPort.left(colon);
        parts.port = hostAndPort.mid(colon + 1);
    }
    return parts;
}

std::optional<QString> FormatSize(qint64 bytes)
{
    static const char16_t *const units[] = {u"B", u"KB", u"MB", u"GB"};
    if (bytes <= 0)
        return std::nullopt;
    // The largest power of 1024 not above the count, found in whole numbers so that exact
    // powers (1024, 1048576) never fall a unit short through a rounded logarithm.
    int index = 0;
    qint64 unit = 1;
    while (index < 4 && bytes / unit >= 1024) {
        unit *= 1024;
        ++index;
    }
    if (index > 3)
        return std::nullopt;
    // Two decimals, halves to even (the rounding mode of nearbyint).
    const double rounded = std::nearbyint(double(bytes) / double(unit) * 100.0) / 100.0;
    QString number = QString::number(rounded, 'f', 2);
    while (number.endsWith(u'0'))
        number.chop(1);
    if (number.endsWith(u'.'))
        number.chop(1);
    return number + u' ' + QString::fromUtf16(units[index]);
}

bool LocalFileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}
