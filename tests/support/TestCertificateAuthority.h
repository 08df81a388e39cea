#pragma once

#include "LocalHttpServer.h"

#include <QSslConfiguration>
#include <optional>

// A certificate authority made for one test run, in the process with the OpenSSL library (no
// tool is started: a process started beside the test's threads is more than some sanitizers'
// runtimes can follow), and a server certificate it signed for 127.0.0.1 and localhost.
// Nothing outside the test trusts it:
// trustInThisProcess() adds it to this process's default TLS configuration until the
// authority is destroyed.
class TestCertificateAuthority
{
public:
    TestCertificateAuthority();
    ~TestCertificateAuthority();

    bool isValid() const { return m_valid; }
    // Why making the certificates failed.
    QString error() const { return m_error; }
    QSslCertificate certificate() const { return m_caCertificate; }
    // What a local TLS server answers with.
    LocalHttpServer::TlsIdentity serverIdentity() const { return m_server; }

    void trustInThisProcess();
    // Back to the configuration the process had before.
    void stopTrusting();

private:
    QSslCertificate m_caCertificate;
    LocalHttpServer::TlsIdentity m_server;
    std::optional<QSslConfiguration> m_previous;
    QString m_error;
    bool m_valid = false;
};
