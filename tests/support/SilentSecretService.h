#pragma once

#include <QString>

// A desktop secret service that takes every request and never answers it, as a store does whose
// unlock prompt cannot be shown. It runs on a message bus of the test process's own, which
// becomes the process's session bus: make it before anything in the process uses the session
// bus (a namespace-level object of the test file does).
class SilentSecretService
{
public:
    SilentSecretService();
    ~SilentSecretService();
    SilentSecretService(const SilentSecretService &) = delete;
    SilentSecretService &operator=(const SilentSecretService &) = delete;

    // Whether the bus runs; the service itself is registered by serve().
    bool isValid() const { return m_busProcess > 0; }
    // Takes the secret service's name on the bus (needs the application object). False, with the
    // cause in *error, when it could not.
    bool serve(QString *error);

private:
    long m_busProcess = 0;
};
