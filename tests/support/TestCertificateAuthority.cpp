/*
 * Generates two P-256 keys in memory, makes a self-signed authority certificate and a server
 * certificate signed by it, and converts both through PEM text into Qt's certificate and key
 * types. A failure at any step leaves the object invalid, with a message naming the step.
 * trustInThisProcess adds the authority to Qt's process-wide default TLS configuration and saves
 * the configuration it replaced. stopTrusting, which the destructor also runs, restores that saved
 * one.
 */
#include "TestCertificateAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <vector>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// A certificate for `key`, named `commonName`, valid from an hour ago for two days, with the
// extensions given as openssl's configuration lines, signed by `issuer` with `issuerKey` (by
// itself when there is no issuer). Null when the library refuses a step.
Certificate makeCertificate(EVP_PKEY *key, const char *commonName, long serial,
                            const std::vector<std::pair<int, const char *>> &extensions, X509 *issuer,
                            EVP_PKEY *issuerKey)
{
    Certificate made(X509_new(), &X509_free);
    X509 *cert = made.get();
    // Version value 2 means X.509 v3, the version that carries extensions.
    if (!cert || !X509_set_version(cert, 2) || !ASN1_INTEGER_set(X509_get_serialNumber(cert), serial) ||
        !X509_gmtime_adj(X509_getm_notBefore(cert), -3600) ||
        !X509_gmtime_adj(X509_getm_notAfter(cert), 2 * 24 * 3600) || !X509_set_pubkey(cert, key))
        return {nullptr, &X509_free};
    X509_NAME *subject = X509_get_subject_name(cert);
    if (!X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                    reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0) ||
        !X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : subject))
        return {nullptr, &X509_free};
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    for (const auto &[nid, value] : extensions) {
        X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        const bool added = extension && X509_add_ext(cert, extension, -1);
        // X509_add_ext stores its own copy, so the extension is freed here whether or not adding
        // it worked; freeing a null pointer does nothing.
        X509_EXTENSION_free(extension);
        if (!added)
            return {nullptr, &X509_free};
    }
    // The self-signed authority signs with its own key; the server certificate is signed with the
    // authority's key.
    if (!X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()))
        return {nullptr, &X509_free};
    return made;
}

// What a memory BIO written by `write` holds.
template <typename Write> QByteArray pem(Write write)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || !write(bio.get()))
        return {};
    char *data = nullptr;
    // BIO_get_mem_data points into the BIO's buffer without copying; the QByteArray copies the
    // bytes before the BIO is freed on return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, qsizetype(size));
}

QByteArray certificatePem(X509 *cert)
{
    return pem([cert](BIO *bio) { return PEM_write_bio_X509(bio, cert) == 1; });
}

QByteArray keyPem(EVP_PKEY *key)
{
    return pem([key](BIO *bio) {
        // The null cipher and password arguments write the key unencrypted, so QSslKey reads it
        // without a passphrase.
        return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
}

} // namespace

TestCertificateAuthority::TestCertificateAuthority()
{
    const Key caKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    const Key serverKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!caKey || !serverKey) {
        m_error = QStringLiteral("no key could be made");
        return;
    }
    const Certificate ca = makeCertificate(
        caKey.get(), "Korvel Test Authority", 1,
        {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign,cRLSign"}},
        nullptr, nullptr);
    if (!ca) {
        m_error = QStringLiteral("the authority's certificate could not be made");
        return;
    }
    const Certificate server = makeCertificate(serverKey.get(), "127.0.0.1", 2,
                                               {{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                                {NID_basic_constraints, "CA:FALSE"},
                                                {NID_ext_key_usage, "serverAuth"}},
                                               ca.get(), caKey.get());
    if (!server) {
        m_error = QStringLiteral("the server's certificate could not be made");
        return;
    }
    m_caCertificate = QSslCertificate(certificatePem(ca.get()), QSsl::Pem);
    m_server.certificate = QSslCertificate(certificatePem(server.get()), QSsl::Pem);
    m_server.key = QSslKey(keyPem(serverKey.get()), QSsl::Ec, QSsl::Pem);
    // Qt gives a null certificate or key for PEM it cannot parse, so each one is checked before
    // the authority counts as valid.
    m_valid = !m_caCertificate.isNull() && !m_server.certificate.isNull() && !m_server.key.isNull();
    if (!m_valid)
        m_error = QStringLiteral("the made certificates do not load");
}

TestCertificateAuthority::~TestCertificateAuthority()
{
    stopTrusting();
}

void TestCertificateAuthority::trustInThisProcess()
{
    // Only the configuration from before the first call is saved. A second call adds the authority
    // to that saved one again rather than stacking saves, so stopTrusting restores what the
    // process had before any call.
    if (!m_previous)
        m_previous = QSslConfiguration::defaultConfiguration();
    QSslConfiguration configuration = *m_previous;
    configuration.addCaCertificate(m_caCertificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void TestCertificateAuthority::stopTrusting()
{
    // With nothing saved, as when trust was never given or was already withdrawn, there is nothing
    // to restore.
    if (!m_previous)
        return;
    QSslConfiguration::setDefaultConfiguration(*m_previous);
    m_previous.reset();
}
