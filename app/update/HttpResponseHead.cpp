/*
 * Parses an answer head line by line. The status line must start with "HTTP/" and carry a
 * three-digit second word, and of the field lines only Content-Length and Location are kept.
 */
#include "HttpResponseHead.h"

#include <QList>

namespace {

bool isThreeDigits(QByteArrayView word)
{
    if (word.size() != 3)
        return false;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// A non-negative whole number of at most 18 digits (so it fits in 64 bits).
std::optional<qint64> wholeNumber(QByteArrayView text)
{
    // Keeping to 18 digits holds the value below 10^18, so value * 10 never overflows qint64; a
    // longer length is refused, not cut.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<HttpResponseHead> HttpResponseHead::parse(QByteArrayView head)
{
    // Splitting on "\n" alone also serves CRLF heads, since trimmed() strips the "\r" from the
    // status line, each name and each value.
    const QList<QByteArray> lines = head.toByteArray().split('\n');
    if (lines.isEmpty())
        return std::nullopt;
    const QByteArray statusLine = lines.constFirst().trimmed();
    if (!statusLine.startsWith("HTTP/"))
        return std::nullopt;
    const QList<QByteArray> words = statusLine.split(' ');
    if (words.size() < 2 || !isThreeDigits(words.at(1)))
        return std::nullopt;

    HttpResponseHead parsed;
    parsed.status = words.at(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or starting with one, are passed over.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            const std::optional<qint64> length = wholeNumber(value);
            // Two Content-Length fields with different values refuse the whole head, while the
            // same value repeated is accepted.
            if (!length || (parsed.contentLength && *parsed.contentLength != *length))
                return std::nullopt;
            parsed.contentLength = length;
        } else if (name == "location") {
            parsed.location = QString::fromUtf8(value);
        }
    }
    return parsed;
}
