#pragma once

#include <QProcess>
#include <QString>

// Another program at work on a database (database_holder.cpp): Hold keeps a write open until
// the holder goes out of scope; Crash leaves the journal of a write it never finished, as a
// program that is killed does.
class DatabaseHolder
{
public:
    enum class Mode
    {
        Hold,
        Crash
    };

    DatabaseHolder(const QString &database, Mode mode)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(KORVEL_DATABASE_HOLDER),
                        {mode == Mode::Hold ? QStringLiteral("hold") : QStringLiteral("crash"), database});
        while (m_process.waitForReadyRead(10000)) {
            if (m_process.readAll().contains("ready")) {
                m_ready = true;
                break;
            }
        }
        if (mode == Mode::Crash)
            m_ready = m_ready && m_process.waitForFinished(10000);
    }
    ~DatabaseHolder()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    DatabaseHolder(const DatabaseHolder &) = delete;
    DatabaseHolder &operator=(const DatabaseHolder &) = delete;

    // The write is under way (Hold) or was cut off (Crash).
    bool isReady() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};
