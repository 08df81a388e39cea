/*
 * Registers itself as the QDesktopServices handler for five schemes, so each address opened with
 * them is appended to a list. The handlers are removed when it is destroyed.
 */
#include "UrlRecorder.h"

#include <QDesktopServices>

namespace {
const char *const schemes[] = {"http", "https", "mailto", "tel", "file"};
}

UrlRecorder::UrlRecorder(QObject *parent) : QObject(parent)
{
    for (const char *scheme : schemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "record");
}

UrlRecorder::~UrlRecorder()
{
    for (const char *scheme : schemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

QString UrlRecorder::onlyUrl() const
{
    // Two or more addresses give a count like "<3 addresses>".
    if (m_urls.size() > 1)
        return QStringLiteral("<%1 addresses>").arg(m_urls.size());
    return m_urls.isEmpty() ? QString() : m_urls.first().toString(QUrl::FullyEncoded);
}
