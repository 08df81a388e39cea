#include "TestCertificateAuthority.h"

#include <QFile>
#include <QProcess>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TestCertificateAuthority::TestCertificateAuthority()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString caKey = m_dir.filePath(QStringLiteral("ca.key"));
    const QString caPem = m_dir.filePath(QStringLiteral("ca.pem"));
    const QString serverKey = m_dir.filePath(QStringLiteral("server.key"));
    const QString serverCsr = m_dir.filePath(QStringLiteral("server.csr"));
    const QString serverPem = m_dir.filePath(QStringLiteral("server.pem"));
    const QString extensions = m_dir.filePath(QStringLiteral("server.ext"));
    {
        QFile ext(extensions);
        if (!ext.open(QIODevice::WriteOnly))
            return;
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                  "basicConstraints=CA:FALSE\n"
                  "extendedKeyUsage=serverAuth\n");
    }
    const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    m_valid = run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                  QStringList{QStringLiteral("-keyout"), caKey, QStringLiteral("-out"), caPem,
                              QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                              QStringLiteral("/CN=Korvel Test Authority"), QStringLiteral("-addext"),
                              QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                              QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
              run(QStringList{QStringLiteral("req")} + ecKey +
                  QStringList{QStringLiteral("-keyout"), serverKey, QStringLiteral("-out"), serverCsr,
                              QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}) &&
              run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), serverCsr,
                   QStringLiteral("-CA"), caPem, QStringLiteral("-CAkey"), caKey,
                   QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), serverPem,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), extensions});
    if (!m_valid)
        return;
    m_caCertificate = QSslCertificate(readFile(caPem), QSsl::Pem);
    m_server.certificate = QSslCertificate(readFile(serverPem), QSsl::Pem);
    m_server.key = QSslKey(readFile(serverKey), QSsl::Ec, QSsl::Pem);
    m_valid = !m_caCertificate.isNull() && !m_server.certificate.isNull() && !m_server.key.isNull();
    if (!m_valid)
        m_error = QStringLiteral("the made certificates do not load");
}

TestCertificateAuthority::~TestCertificateAuthority()
{
    stopTrusting();
}

bool TestCertificateAuthority::run(const QStringList &arguments)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1: %2")
                      .arg(arguments.join(u' '), QString::fromLocal8Bit(openssl.readAllStandardError()));
        return false;
    }
    return true;
}

void TestCertificateAuthority::trustInThisProcess()
{
    if (!m_previous)
        m_previous = QSslConfiguration::defaultConfiguration();
    QSslConfiguration configuration = *m_previous;
    configuration.addCaCertificate(m_caCertificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void TestCertificateAuthority::stopTrusting()
{
    if (!m_previous)
        return;
    QSslConfiguration::setDefaultConfiguration(*m_previous);
    m_previous.reset();
}
