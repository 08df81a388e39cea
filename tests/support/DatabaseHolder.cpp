#include "DatabaseHolder.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

DatabaseHolder::DatabaseHolder(const QString &database, Mode mode)
{
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const QByteArray program = QByteArrayLiteral(KORVEL_DATABASE_HOLDER);
    QByteArray modeName = mode == Mode::Hold        ? QByteArrayLiteral("hold")
                          : mode == Mode::Exclusive ? QByteArrayLiteral("exclusive")
                                                    : QByteArrayLiteral("crash");
    QByteArray path = database.toLocal8Bit();
    QByteArray name = program;
    char *arguments[] = {name.data(), modeName.data(), path.data(), nullptr};
    const bool started = posix_spawn(&m_pid, program.constData(), &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    m_input = input[1];
    m_output = output[0];
    if (!started) {
        m_pid = -1;
        return;
    }
    m_ready = waitForReady(10000);
    if (mode == Mode::Crash)
        m_ready = m_ready && waitForEnd(10000);
}

DatabaseHolder::~DatabaseHolder()
{
    if (m_input >= 0)
        close(m_input);
    if (m_pid > 0 && !waitForEnd(10000)) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_output >= 0)
        close(m_output);
}

bool DatabaseHolder::waitForReady(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QByteArray said;
    while (!said.contains("ready")) {
        const qint64 left = timeoutMs - clock.elapsed();
        pollfd waiting{m_output, POLLIN, 0};
        if (left <= 0 || poll(&waiting, 1, int(left)) <= 0)
            return false;
        char chunk[256];
        const ssize_t got = read(m_output, chunk, sizeof chunk);
        if (got <= 0)
            return false;
        said.append(chunk, got);
    }
    return true;
}

bool DatabaseHolder::waitForEnd(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        const pid_t ended = waitpid(m_pid, nullptr, WNOHANG);
        if (ended == m_pid || ended < 0) {
            m_pid = -1;
            return true;
        }
        QThread::msleep(10);
    } while (clock.elapsed() < timeoutMs);
    return false;
}
