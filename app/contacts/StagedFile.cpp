#include "StagedFile.h"

#include "files/FileFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

StagedFile::StagedFile(const QString &path) : m_path(path), m_file(path) {}

bool StagedFile::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool StagedFile::stage(const QByteArray &content)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(u"پوشه «%1» ساخته نشد."_s.arg(QDir::toNativeSeparators(folder)));
    if (!m_file.open(QIODevice::WriteOnly)) {
        const QString error = FileFailure::cause(m_file);
        m_file.cancelWriting();
        return fail(error);
    }
    if (m_file.write(content) != content.size() || !m_file.flush()) {
        const QString error = FileFailure::causeOfWrite(m_file);
        m_file.cancelWriting();
        return fail(error);
    }
    return true;
}

bool StagedFile::commit()
{
    QFile current(m_path);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return fail(FileFailure::cause(current));
        m_previous = current.readAll();
        current.close();
    }
    if (!m_file.commit())
        return fail(FileFailure::causeOfWrite(m_file));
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
