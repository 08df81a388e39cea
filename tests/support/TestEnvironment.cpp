/*
 * Points HOME and the XDG config, data, cache and runtime variables at subfolders of one temporary
 * folder. Each subfolder is created and limited to its owner, so that settings and files the test
 * writes land there.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

namespace TestEnvironment {

void isolate()
{
    // Being static, the root is made once per process and removed when the process exits, so a
    // second call reuses the same folders.
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/korvel-test-XXXXXX"));
    const QByteArray base = QFile::encodeName(root.path());
    const struct
    {
        const char *variable;
        const char *folder;
    } folders[] = {{"HOME", "/home"},
                   {"XDG_CONFIG_HOME", "/config"},
                   {"XDG_DATA_HOME", "/data"},
                   {"XDG_CACHE_HOME", "/cache"},
                   {"XDG_RUNTIME_DIR", "/runtime"}};
    for (const auto &entry : folders) {
        const QByteArray path = base + entry.folder;
        QDir().mkpath(QFile::decodeName(path));
        // Owner-only access (0700) matters most for XDG_RUNTIME_DIR, which the XDG rules expect to
        // be private to the user.
        QFile::setPermissions(QFile::decodeName(path),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(entry.variable, path);
    }
}

} // namespace TestEnvironment
