#include "DocumentText.h"

#include "SpawnedProgram.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QByteArray run(const QString &program, const QStringList &arguments)
{
    QByteArrayList words;
    for (const QString &argument : arguments)
        words << argument.toLocal8Bit();
    return RunProgram(program.toLocal8Bit(), words).value_or(QByteArray());
}

} // namespace

namespace DocumentText {

QString pdfText(const QString &pdfPath)
{
    // The extractor gives Persian letters in their shaped (presentation) forms and wraps
    // runs in direction marks; compare as a reader would: plain letters, no marks.
    QString text = QString::fromUtf8(run(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdfPath, u"-"_s}))
                       .normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(u"[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"_s));
    return text;
}

int pdfPageCount(const QString &pdfPath)
{
    const QString info = QString::fromUtf8(run(u"pdfinfo"_s, {pdfPath}));
    const QRegularExpressionMatch pages =
        QRegularExpression(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption).match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QByteArray zipMember(const QString &zipPath, const QString &member)
{
    return run(u"unzip"_s, {u"-p"_s, zipPath, member});
}

} // namespace DocumentText
