#pragma once

#include <QString>
#include <optional>

// The downloader's text routines: plain functions without widgets, so that tests and fuzz
// targets call them directly.

// The part of `url` after its last "/"; the whole address when it has none.
QString FileNameFromUrl(const QString &url);

// An address taken apart for a request of our own.
struct UrlParts
{
    QString host; // without the scheme and a leading "www."
    QString port; // as written; "80" (http) or "443" (https) when none is given
    QString path; // from the first "/" on; "/" when there is none
    bool tls = false;

    // The port as a number; 0 when it is empty, not a number or out of range.
    quint16 portNumber() const;
    // Usable for a connection: a host name and a port number.
    bool isUsable() const;
};

// Splits an address: "http://" (or "https://", over TLS) and then "www." are removed, the
// path starts at the first "/", and a ":" separates the host from the port.
UrlParts SplitUrl(const QString &url);

// "1000 B", "1.5 KB", "1 MB", "4.77 MB": the size in the largest unit (B, KB, MB, GB) that
// leaves at least 1, to two decimals without trailing zeros. No value for 0 bytes or less,
// or for a terabyte or more.
std::optional<QString> FormatSize(qint64 bytes);

// True when `path` names an existing regular file (not a folder, not a hidden entry).
bool LocalFileExists(const QString &path);
