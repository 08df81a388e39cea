#pragma once

#include <QString>
#include <optional>

// What the downloader's status labels show at a moment of a transfer. Each text stands
// alone: one without a value (a size that cannot be written, a speed of 0) leaves its label
// as it was.
struct DownloadStatus
{
    std::optional<QString> loaded; // "1.5 MB / 4.77 MB"
    std::optional<QString> speed;  // "12 KB/s"
    std::optional<QString> remain; // "00:01:05"
    std::optional<QString> done;   // "31%"
    std::optional<int> progress;   // 0 to 100, cut down, so 100 only when every byte is there
    bool unknownLength = false;    // no announced length: the progress bar runs busy

    // `loaded` of `total` bytes (`total` < 0: not announced) after `elapsedMs` since the
    // connection was made.
    static DownloadStatus during(qint64 loaded, qint64 total, qint64 elapsedMs);
    // The final status of a complete download of `fileSize` bytes.
    static DownloadStatus finished(qint64 fileSize, qint64 total);
};

// Seconds as "hh:nn:ss"; hours beyond 23 start again at 00.
QString ClockText(qint64 seconds);
