#pragma once

#include <QLockFile>
#include <memory>

// Keeps a second copy of the program from running for the same user. The lock lives in the
// user's runtime folder and is released when the process ends, even after a crash.
class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();
    // True when this process is the only running copy (and now holds the lock).
    bool acquire();
    static QString lockFilePath();

private:
    std::unique_ptr<QLockFile> m_lock;
};
