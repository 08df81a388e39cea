/*
 * Maps registry root names to handles, splits full key paths and reads string values through a
 * source that can be replaced. RegReadString splits the path, asks the source set by
 * setRegistrySource or, when none is set, systemRegistryValue, then shapes the bytes as a 255-byte
 * buffer would. The source is one function-local static shared by every call.
 */
#include "Registry.h"

#include "ui/MessageBoxes.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

RegistrySource &currentSource()
{
    // Starts empty, so until a source is set values come from systemRegistryValue.
    static RegistrySource source;
    return source;
}

constexpr int BufferSize = 255;

} // namespace

RegistryRoot RegRootFromName(const QString &name)
{
    static const struct
    {
        const char16_t *name;
        RegistryRoot handle;
    } roots[] = {
        {u"HKEY_CLASSES_ROOT", 0x80000000},     {u"HKEY_CURRENT_USER", 0x80000001},
        {u"HKEY_LOCAL_MACHINE", 0x80000002},    {u"HKEY_USERS", 0x80000003},
        {u"HKEY_PERFORMANCE_DATA", 0x80000004}, {u"HKEY_CURRENT_CONFIG", 0x80000005},
        {u"HKEY_DYN_DATA", 0x80000006},
    };
    for (const auto &root : roots) {
        if (name == QStringView(root.name))
            return root.handle;
    }
    return 0;
}

RegistryPath RegSplitPath(const QString &fullPath)
{
    // A path that starts with HKEY_ but names an unknown root passes here and gets root 0 from
    // RegRootFromName.
    if (!fullPath.startsWith(u"HKEY_"_s) || fullPath.endsWith(u'\\')) {
        Msg::malformedRegistryPath(fullPath);
        return {};
    }
    const qsizetype slash = fullPath.indexOf(u'\\');
    // A root alone, e.g. "HKEY_USERS", gives an empty subkey.
    if (slash < 0)
        return {RegRootFromName(fullPath), QString()};
    return {RegRootFromName(fullPath.left(slash)), fullPath.mid(slash + 1)};
}

void setRegistrySource(RegistrySource source)
{
    currentSource() = std::move(source);
}

QString RegReadString(const QString &fullPath, const QString &valueName)
{
    const RegistryPath path = RegSplitPath(fullPath);
    if (path.root == 0)
        return {};
    const RegistrySource &source = currentSource();
    // An empty std::function tests false, which selects the system's values.
    const std::optional<QByteArray> value = source ? source(path.root, path.subKey, valueName)
                                                   : systemRegistryValue(path.root, path.subKey, valueName);
    // The value and its terminating zero must fit the 255-byte buffer.
    if (!value || value->size() + 1 > BufferSize)
        return u"Error"_s;

    // The buffer holds the value, its zero, then blanks. Blanks go from both ends of the
    // whole buffer, then its last character (the zero) is dropped.
    QByteArray buffer = *value + '\0' + QByteArray(BufferSize - value->size() - 1, ' ');
    // For " ab " the buffer is " ab ", a zero, then 250 blanks: begin skips one blank, end stops
    // after the zero, and the chop leaves "ab ".
    qsizetype begin = 0;
    qsizetype end = buffer.size();
    while (begin < end && buffer.at(begin) == ' ')
        ++begin;
    while (end > begin && buffer.at(end - 1) == ' ')
        --end;
    buffer = buffer.mid(begin, end - begin);
    buffer.chop(1);
    return QString::fromLocal8Bit(buffer);
}
