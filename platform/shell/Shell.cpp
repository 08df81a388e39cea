#include "Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QUrl LinkUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QStringList allowed = {u"http"_s, u"https"_s, u"mailto"_s, u"tel"_s};
    QUrl url(trimmed, QUrl::TolerantMode);
    // "www.site.example" or "site.example/path" parse without a scheme; "localhost:8080"
    // parses with a bogus one. Only an allowed scheme followed by ':' counts as a scheme.
    const qsizetype colon = trimmed.indexOf(u':');
    const QString prefix = colon > 0 ? trimmed.left(colon).toLower() : QString();
    if (!allowed.contains(prefix)) {
        const bool looksLikeScheme = colon > 0 && !trimmed.mid(colon + 1).isEmpty() &&
                                     !trimmed.at(colon + 1).isDigit() &&
                                     prefix.contains(QRegularExpression(u"^[a-z][a-z0-9+.-]*$"_s));
        if (looksLikeScheme)
            return {};
        url = QUrl(u"http://"_s + trimmed, QUrl::TolerantMode);
    }
    if (!url.isValid() || !allowed.contains(url.scheme().toLower()))
        return {};
    if ((url.scheme() == u"http"_s || url.scheme() == u"https"_s) && url.host().isEmpty())
        return {};
    return url;
}

bool Link(const QString &address)
{
    const QUrl url = LinkUrl(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

QUrl MailUrl(const QString &address, const QString &subject, const QString &body)
{
    QUrl url;
    url.setScheme(u"mailto"_s);
    url.setPath(address.trimmed());
    // Every reserved character is encoded, so "&", "?", "#" and "+" stay part of the text.
    const QString query = u"subject="_s + QString::fromLatin1(QUrl::toPercentEncoding(subject)) +
                          u"&body="_s + QString::fromLatin1(QUrl::toPercentEncoding(body));
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

bool OpenMail(const QString &address, const QString &subject, const QString &body)
{
    return QDesktopServices::openUrl(MailUrl(address, subject, body));
}

QUrl TelUrl(const QString &number)
{
    // The dialler reads Latin digits only: Persian and Arabic-Indic ones are folded to them.
    // Blanks of every kind and the invisible marks that set a text's reading order (or join
    // and part letters) are no part of the number.
    QString digits;
    digits.reserve(number.size());
    for (const QChar c : number) {
        if (c.isSpace() || c.category() == QChar::Other_Format)
            continue;
        digits += c.isDigit() ? QChar(u'0' + c.digitValue()) : c;
    }
    QUrl url;
    url.setScheme(u"tel"_s);
    url.setPath(digits);
    return url;
}

bool OpenDocument(const QString &filePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
}

namespace {

ProgramStarter &programStarter()
{
    static ProgramStarter starter;
    return starter;
}

} // namespace

void SetProgramStarter(ProgramStarter starter)
{
    programStarter() = std::move(starter);
}

bool StartProgram(const QString &programPath)
{
    if (programStarter())
        return programStarter()(programPath);
    return QProcess::startDetached(programPath, {}, QFileInfo(programPath).absolutePath());
}
