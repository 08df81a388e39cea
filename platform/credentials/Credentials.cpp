/*
 * Makes and checks the protected text forms of sign-in secrets with libsodium: Argon2id hash
 * strings for secrets, a hash with an optional vault salt for the sign-in password, and for the
 * security answer a four-part text of answer hash, key salt, nonce and password sealed with
 * secretbox under a key derived from the answer. protectAnswer builds that text. passwordForAnswer
 * takes it apart with splitAnswer, checks the answer against its hash, derives the same key from
 * the stored salt and opens the seal. hashSecret and secretMatches give empty or false while
 * ready() is false.
 */
#include "Credentials.h"
#include "SodiumSecrets.h"

#include <QByteArray>
#include <QStringList>
#include <sodium.h>

using namespace Qt::StringLiterals;
using namespace SodiumSecrets;

namespace {

// The parts of a protected answer: hash of the answer, salt of the key, nonce, sealed password.
constexpr QChar PartSeparator = u'|';
// Between the sign-in hash and the versioned salt of the key that seals the website passwords.
constexpr auto VaultSaltMark = "|vault1:"_L1;

// Each call gives fresh random bytes, so two protectAnswer calls with the same answer and password
// give different texts.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    randombytes_buf(bytes.data(), size_t(size));
    return bytes;
}

// The pointer is valid only while `bytes` lives and is unchanged.
const unsigned char *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

// The sealing key derived from the answer and the salt; false when memory is short.
bool deriveKey(SecretBytes &key, const QString &answer, const QByteArray &salt)
{
    // The same answer and salt always give the same key, which is how passwordForAnswer rebuilds
    // the key that protectAnswer sealed with.
    const SecretBytes answerBytes(answer);
    return crypto_pwhash(key.bytes(), key.size(), answerBytes.data(), answerBytes.size(), bytesOf(salt),
                         OpsLimit, MemLimit, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// The four parts of a protected answer in stored order, the last three decoded from base64.
struct AnswerParts
{
    QString answerHash;
    QByteArray salt;
    QByteArray nonce;
    QByteArray sealed;
};

std::optional<AnswerParts> splitAnswer(const QString &stored)
{
    const QStringList parts = stored.split(PartSeparator);
    // Any text that does not split into exactly four parts, or whose first part is not a hash
    // string, is not this form.
    if (parts.size() != 4 || !Credentials::isSecretHash(parts.at(0)))
        return std::nullopt;
    AnswerParts answer{parts.at(0), QByteArray::fromBase64(parts.at(1).toLatin1()),
                       QByteArray::fromBase64(parts.at(2).toLatin1()),
                       QByteArray::fromBase64(parts.at(3).toLatin1())};
    // fromBase64 without options skips invalid characters, so only the decoded sizes are checked.
    // The sealed part must hold at least the MAC: an empty password seals to exactly MACBYTES
    // bytes, and passwordForAnswer's plain size (sealed minus MAC) is then never negative.
    if (answer.salt.size() != crypto_pwhash_SALTBYTES || answer.nonce.size() != crypto_secretbox_NONCEBYTES ||
        answer.sealed.size() < qsizetype(crypto_secretbox_MACBYTES))
        return std::nullopt;
    return answer;
}

} // namespace

namespace Credentials {

QString hashSecret(const QString &secret)
{
    if (!ready())
        return {};
    const SecretBytes bytes(secret);
    // crypto_pwhash_str writes a NUL-terminated text into this buffer, which fromLatin1 reads up
    // to the NUL.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.data(), bytes.size(), OpsLimit, MemLimit) != 0)
        return {};
    return QString::fromLatin1(hash);
}

bool isSecretHash(const QString &stored)
{
    // Only the prefix and a length that fits the buffer with its NUL are checked here; the full
    // check of the text is left to crypto_pwhash_str_verify.
    return stored.startsWith(QLatin1StringView(crypto_pwhash_STRPREFIX)) &&
           stored.size() < crypto_pwhash_STRBYTES;
}

bool secretMatches(const QString &storedHash, const QString &secret)
{
    if (!ready() || !isSecretHash(storedHash))
        return false;
    const QByteArray hash = storedHash.toLatin1();
    const SecretBytes bytes(secret);
    // The limits and salt are read from the hash text itself, so hashes made with other limits
    // still verify.
    return crypto_pwhash_str_verify(hash.constData(), bytes.data(), bytes.size()) == 0;
}

QString protectAnswer(const QString &answer, const QString &password)
{
    // The answer hash is kept beside the seal, so that a wrong answer is refused by a hash check
    // before any key is derived.
    const QString answerHash = hashSecret(answer);
    if (answerHash.isEmpty())
        return {};
    const QByteArray salt = randomBytes(crypto_pwhash_SALTBYTES);
    const QByteArray nonce = randomBytes(crypto_secretbox_NONCEBYTES);
    SecretBytes key(crypto_secretbox_KEYBYTES);
    if (!deriveKey(key, answer, salt))
        return {};
    const SecretBytes plain(password);
    // The seal holds the MAC in front of the ciphertext: an 8-byte password gives 8 + 16 = 24
    // bytes.
    QByteArray sealed(qsizetype(plain.size() + crypto_secretbox_MACBYTES), '\0');
    crypto_secretbox_easy(reinterpret_cast<unsigned char *>(sealed.data()),
                          reinterpret_cast<const unsigned char *>(plain.data()), plain.size(), bytesOf(nonce),
                          key.bytes());
    // Base64 never yields '|', so the four parts split back cleanly.
    return QStringList{answerHash, QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(nonce.toBase64()), QString::fromLatin1(sealed.toBase64())}
        .join(PartSeparator);
}

QString joinStoredPassword(const StoredPassword &password)
{
    // Without a salt the stored text is the bare hash, as in a row written before the passwords
    // were sealed.
    if (password.vaultSalt.isEmpty())
        return password.hash;
    return password.hash + VaultSaltMark + QString::fromLatin1(password.vaultSalt.toBase64());
}

std::optional<StoredPassword> splitStoredPassword(const QString &stored)
{
    const qsizetype mark = stored.indexOf(VaultSaltMark);
    StoredPassword parts{mark < 0 ? stored : stored.left(mark), {}};
    if (!isSecretHash(parts.hash))
        return std::nullopt;
    if (mark >= 0) {
        // Unlike splitAnswer, any invalid character after the mark refuses the whole text.
        const QByteArray::FromBase64Result salt =
            QByteArray::fromBase64Encoding(QStringView(stored).mid(mark + VaultSaltMark.size()).toLatin1(),
                                           QByteArray::AbortOnBase64DecodingErrors);
        // An empty salt after the mark also fails the size check.
        if (!salt || salt.decoded.size() != crypto_pwhash_SALTBYTES)
            return std::nullopt;
        parts.vaultSalt = salt.decoded;
    }
    return parts;
}

bool isProtectedAnswer(const QString &stored)
{
    // The form is checked, not whether the seal opens.
    return splitAnswer(stored).has_value();
}

std::optional<QString> passwordForAnswer(const QString &storedAnswer, const QString &answer)
{
    const std::optional<AnswerParts> parts = splitAnswer(storedAnswer);
    if (!parts || !secretMatches(parts->answerHash, answer))
        return std::nullopt;
    SecretBytes key(crypto_secretbox_KEYBYTES);
    if (!deriveKey(key, answer, parts->salt))
        return std::nullopt;
    // splitAnswer ensures this size is zero or more.
    SecretBytes plain(parts->sealed.size() - qsizetype(crypto_secretbox_MACBYTES));
    // The open checks the MAC, so a changed seal, nonce or key gives nothing rather than wrong
    // text.
    if (crypto_secretbox_open_easy(plain.bytes(), bytesOf(parts->sealed), parts->sealed.size(),
                                   bytesOf(parts->nonce), key.bytes()) != 0)
        return std::nullopt;
    return plain.text();
}

} // namespace Credentials
