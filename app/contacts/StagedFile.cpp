#include "StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(stagedFileLog, "korvel.files")
}

StagedFile::StagedFile(const QString &path) : m_path(path), m_file(path) {}

bool StagedFile::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool StagedFile::failWriting(const QFileDevice &file, qint64 size)
{
    qCWarning(stagedFileLog).noquote() << m_path << file.errorString();
    const QString folder = QFileInfo(m_path).absolutePath();
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isWritable())
        return fail(u"اجازه نوشتن در پوشه «%1» نيست."_s.arg(shownFolder));
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() < size)
        return fail(u"جاي خالي ديسک «%1» کافي نيست."_s.arg(QDir::toNativeSeparators(disk.rootPath())));
    return fail(u"پرونده «%1» نوشته نشد."_s.arg(QDir::toNativeSeparators(m_path)));
}

bool StagedFile::stage(const QByteArray &content)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(u"پوشه «%1» ساخته نشد."_s.arg(QDir::toNativeSeparators(folder)));
    if (!m_file.open(QIODevice::WriteOnly) || m_file.write(content) != content.size() || !m_file.flush()) {
        failWriting(m_file, content.size());
        m_file.cancelWriting();
        return false;
    }
    return true;
}

bool StagedFile::commit()
{
    QFile current(m_path);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly)) {
            qCWarning(stagedFileLog).noquote() << m_path << current.errorString();
            return fail(u"پرونده «%1» خوانده نشد."_s.arg(QDir::toNativeSeparators(m_path)));
        }
        m_previous = current.readAll();
        current.close();
    }
    if (!m_file.commit())
        return failWriting(m_file, 0);
    m_committed = true;
    return true;
}

void StagedFile::undo()
{
    if (!m_committed)
        return;
    m_committed = false;
    if (!m_previous) {
        QFile::remove(m_path);
        return;
    }
    QSaveFile restore(m_path);
    if (restore.open(QIODevice::WriteOnly) && restore.write(*m_previous) == m_previous->size())
        restore.commit();
}
