#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <optional>
#include <sys/types.h>

// Another program started beside a test, with posix_spawn rather than QProcess: a process
// forked beside the test's threads is more than the ThreadSanitizer runtime can follow, and
// every test may run in that build. The program's standard input and output are pipes to the
// test; it inherits the test's environment.
class SpawnedProgram
{
public:
    // Starts `program` (a path, or a name looked up on PATH) with `arguments`.
    SpawnedProgram(const QByteArray &program, const QByteArrayList &arguments);
    // Closes the program's input; kills it unless it ended within the tests' patience.
    ~SpawnedProgram();
    SpawnedProgram(const SpawnedProgram &) = delete;
    SpawnedProgram &operator=(const SpawnedProgram &) = delete;

    bool isStarted() const { return m_pid > 0 || m_ended; }
    // Ends the program's input, so that a program reading it to its end goes on.
    void closeInput();
    // Reads the program's output until `said` has come; false when the output ended first or
    // `timeoutMs` passed.
    bool waitForOutput(const QByteArray &said, int timeoutMs);
    // Reads the rest of the program's output and waits for its end; its whole output when it
    // ended normally with status 0 within `timeoutMs`.
    std::optional<QByteArray> readToEnd(int timeoutMs);
    // Waits for the program's end; false when `timeoutMs` passed first.
    bool waitForEnd(int timeoutMs);

private:
    // Reads what the output has now, waiting up to `timeoutMs` for it; false at its end.
    bool readSome(int timeoutMs);

    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    bool m_ended = false;
    int m_status = -1;
    QByteArray m_said;
};

// Runs `program` with `arguments` to its end: its standard output, or nothing when it could not
// start, failed or did not end within the tests' patience.
std::optional<QByteArray> RunProgram(const QByteArray &program, const QByteArrayList &arguments);
