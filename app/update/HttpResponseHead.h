#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The head of an HTTP answer as the downloader needs it: the status and the two fields it
// acts on. A plain value parsed from bytes, without widgets or sockets.
struct HttpResponseHead
{
    // The second word of the status line, e.g. "200", "302", "404".
    QByteArray status;
    // "Content-Length"; no value when the answer does not announce its length.
    std::optional<qint64> contentLength;
    // "Location", as sent.
    QString location;

    // Parses the head without its closing empty line. No value when the status line is not
    // "HTTP/..." with a three-digit status, or when a Content-Length is not a whole number.
    static std::optional<HttpResponseHead> parse(QByteArrayView head);
};
