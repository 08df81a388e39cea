/*
 * Starts a private D-Bus session daemon and points this process's session bus address at it.
 * serve() then registers an object under every path that accepts each call without replying, and
 * claims the secret service's name on that bus, so a caller of the secret service waits for an
 * answer that never comes. The destructor terminates the daemon it started.
 */
#include "SilentSecretService.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusVirtualObject>
#include <QtGlobal>

#include <csignal>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Takes every call to any path and leaves the caller waiting.
class Unanswering : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override { return {}; }
    // Returning true marks the message as handled, so the bus sends no error reply either and the
    // caller keeps waiting.
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override { return true; }
};

QString readLine(FILE *stream)
{
    char line[512] = {};
    return fgets(line, sizeof line, stream) ? QString::fromLocal8Bit(line).trimmed() : QString();
}

} // namespace

SilentSecretService::SilentSecretService()
{
    // The bus forks into the background and prints its address, then its process number.
    FILE *started = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    if (!started)
        return;
    const QString address = readLine(started);
    const QString process = readLine(started);
    pclose(started);
    // A missing address, or a number that is not a positive process ID, leaves m_busProcess at 0,
    // so isValid() stays false and the destructor signals nothing.
    if (address.isEmpty() || process.toLong() <= 0)
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
    m_busProcess = process.toLong();
}

SilentSecretService::~SilentSecretService()
{
    if (m_busProcess > 0)
        kill(pid_t(m_busProcess), SIGTERM);
}

bool SilentSecretService::serve(QString *error)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Static, so the registered object outlives the connection that points at it.
    static Unanswering unanswering;
    if (!bus.isConnected() || !bus.registerVirtualObject(u"/"_s, &unanswering, QDBusConnection::SubPath) ||
        !bus.registerService(u"org.freedesktop.secrets"_s)) {
        *error = bus.lastError().message();
        return false;
    }
    return true;
}
