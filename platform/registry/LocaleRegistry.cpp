// On systems without a registry, the language and code-page values that the start-up
// check reads are answered from the system locale; every other value reads as missing.
#include "Registry.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The three texts answered for one locale: OEM code page, ANSI code page and language, in that
// order.
struct LanguageValues
{
    const char *oemCodePage;
    const char *ansiCodePage;
    const char *language;
};

QString systemLocaleName()
{
    // The first of these variables that is set and not empty names the locale; an empty name
    // matches no entry.
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

std::optional<LanguageValues> valuesForLocale(QString locale)
{
    // "fa_IR.UTF-8@euro" -> "fa_IR"
    locale = locale.section(u'.', 0, 0).section(u'@', 0, 0);
    // Built once; lookup is exact and case-sensitive, so "fa_AF" finds nothing while "fa" does.
    static const QHash<QString, LanguageValues> table = {
        {u"fa_IR"_s, {"720", "1256", "0429"}}, {u"fa"_s, {"720", "1256", "0429"}},
        {u"ar_SA"_s, {"720", "1256", "0401"}}, {u"en_US"_s, {"437", "1252", "0409"}},
        {u"en_GB"_s, {"850", "1252", "0809"}}, {u"de_DE"_s, {"850", "1252", "0407"}},
        {u"C"_s, {"437", "1252", "0409"}},     {u"POSIX"_s, {"437", "1252", "0409"}},
    };
    const auto it = table.constFind(locale);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace

#ifndef Q_OS_WIN
std::optional<QByteArray> systemRegistryValue(RegistryRoot root, const QString &subKey,
                                              const QString &valueName)
{
    // Only the HKEY_LOCAL_MACHINE root is answered; its handle comes from RegRootFromName, so it
    // matches what RegSplitPath gives.
    if (root != RegRootFromName(u"HKEY_LOCAL_MACHINE"_s))
        return std::nullopt;
    // A locale outside the table leaves every value missing.
    const auto values = valuesForLocale(systemLocaleName());
    if (!values)
        return std::nullopt;
    // Only OEMCP and ACP under the code-page key and Default under the language key are answered.
    if (subKey == u"SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage"_s) {
        if (valueName == u"OEMCP"_s)
            return QByteArray(values->oemCodePage);
        if (valueName == u"ACP"_s)
            return QByteArray(values->ansiCodePage);
    } else if (subKey == u"SYSTEM\\CurrentControlSet\\Control\\Nls\\Language"_s) {
        if (valueName == u"Default"_s)
            return QByteArray(values->language);
    }
    return std::nullopt;
}
#endif
