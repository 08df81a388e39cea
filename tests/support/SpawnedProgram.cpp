/*
 * Starts a program with posix_spawnp, with its standard input and output wired to two pipes whose
 * other ends the object keeps, and gathers what it prints into m_said. waitForOutput and readToEnd
 * both read through readSome and deduct the elapsed time from one budget. waitForEnd reaps the
 * child with waitpid and records its status, which readToEnd checks. The destructor closes the
 * input first, so a child reading it to its end can finish, then waits for the child and kills it
 * if it has not ended.
 */
#include "SpawnedProgram.h"

#include "Patience.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

SpawnedProgram::SpawnedProgram(const QByteArray &program, const QByteArrayList &arguments)
{
    int input[2];
    int output[2];
    // With O_CLOEXEC no pipe end reaches the child except through the dup2 actions, whose new
    // descriptors lack the flag; otherwise the child would hold the write end of its own input and
    // never see that input end.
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
    QByteArrayList words{program};
    words += arguments;
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const bool started =
        posix_spawnp(&m_pid, program.constData(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's ends, so the output pipe reports end of file once the child
    // has exited.
    close(input[0]);
    close(output[1]);
    m_input = input[1];
    m_output = output[0];
    if (!started)
        m_pid = -1;
}

SpawnedProgram::~SpawnedProgram()
{
    closeInput();
    if (m_pid > 0 && !waitForEnd(PatienceMs)) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_output >= 0)
        close(m_output);
}

void SpawnedProgram::closeInput()
{
    if (m_input >= 0)
        close(m_input);
    m_input = -1;
}

bool SpawnedProgram::readSome(int timeoutMs)
{
    pollfd waiting{m_output, POLLIN, 0};
    if (m_output < 0 || poll(&waiting, 1, timeoutMs) <= 0)
        return false;
    char chunk[4096];
    const ssize_t got = read(m_output, chunk, sizeof chunk);
    // A read of 0 means the child closed its output; that ends the loops of both callers.
    if (got <= 0)
        return false;
    m_said.append(chunk, got);
    return true;
}

bool SpawnedProgram::waitForOutput(const QByteArray &said, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_said.contains(said)) {
        // Each pass gets only what is left of the one budget: with 1000 ms given and 300 already
        // spent, poll waits at most 700.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0 || !readSome(int(left)))
            return false;
    }
    return true;
}

std::optional<QByteArray> SpawnedProgram::readToEnd(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return std::nullopt;
        if (!readSome(int(left)))
            break;
    }
    const qint64 left = timeoutMs - clock.elapsed();
    // The child is reaped only after its output has ended, and a signal-killed or non-zero exit
    // gives nothing even when the output is complete.
    if (left <= 0 || !waitForEnd(int(left)) || !WIFEXITED(m_status) || WEXITSTATUS(m_status) != 0)
        return std::nullopt;
    return m_said;
}

bool SpawnedProgram::waitForEnd(int timeoutMs)
{
    if (m_pid <= 0)
        return true;
    QElapsedTimer clock;
    clock.start();
    do {
        const pid_t ended = waitpid(m_pid, &m_status, WNOHANG);
        // An error from waitpid is also taken as the end, so a process that cannot be reaped is
        // not waited on again.
        if (ended == m_pid || ended < 0) {
            m_pid = -1;
            m_ended = true;
            return true;
        }
        QThread::msleep(10);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

std::optional<QByteArray> RunProgram(const QByteArray &program, const QByteArrayList &arguments)
{
    SpawnedProgram spawned(program, arguments);
    if (!spawned.isStarted())
        return std::nullopt;
    spawned.closeInput();
    return spawned.readToEnd(PatienceMs);
}
