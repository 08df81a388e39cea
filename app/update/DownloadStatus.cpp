/*
 * Turns byte counts and elapsed time into the texts of a DownloadStatus. during() derives speed,
 * remaining time, percentage and bar value from the counts so far, and finished() gives the fixed
 * texts of a complete download. Sizes go through FormatSize, and any text it cannot give stays
 * without a value, so its label is left as it was.
 */
#include "DownloadStatus.h"

#include "mod_Download.h"
#include "ui/Percent.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString NotKnown = u"—"_s;

// Joins two sizes as "part / whole"; when either size cannot be written, the pair has no value
// rather than only half of it.
std::optional<QString> sizeOfSize(qint64 part, qint64 whole)
{
    const std::optional<QString> partText = FormatSize(part);
    const std::optional<QString> wholeText = FormatSize(whole);
    if (!partText || !wholeText)
        return std::nullopt;
    return *partText + u" / "_s + *wholeText;
}

} // namespace

QString ClockText(qint64 seconds)
{
    const qint64 s = qMax<qint64>(0, seconds);
    // Hours take their remainder by 24, so 90061 seconds (25 h 1 min 1 s) gives "01:01:01", and
    // negative seconds show as "00:00:00".
    return u"%1:%2:%3"_s.arg((s / 3600) % 24, 2, 10, QChar(u'0'))
        .arg((s / 60) % 60, 2, 10, QChar(u'0'))
        .arg(s % 60, 2, 10, QChar(u'0'));
}

DownloadStatus DownloadStatus::during(qint64 loaded, qint64 total, qint64 elapsedMs)
{
    DownloadStatus status;
    // Whole seconds since the connection was made, halves to even.
    const qint64 seconds = qint64(std::nearbyint(double(elapsedMs) / 1000.0));
    // At 500 ms or less the seconds round to 0, so the speed stays 0 instead of dividing by zero;
    // 3 000 000 bytes after 2 400 ms is 2 s, or 1 500 000 bytes per second.
    const qint64 speed = seconds > 0 ? qint64(std::nearbyint(double(loaded) / double(seconds))) : 0;
    if (const std::optional<QString> speedText = FormatSize(speed))
        status.speed = *speedText + u"/s"_s;

    if (total < 0) {
        status.unknownLength = true;
        if (const std::optional<QString> loadedText = FormatSize(loaded))
            status.loaded = *loadedText + u" / "_s + NotKnown;
        status.remain = NotKnown;
        status.done = NotKnown;
        return status;
    }

    status.loaded = sizeOfSize(loaded, total);
    // Remaining time comes from the average speed: 4 000 000 of 10 000 000 bytes at 1 000 000 per
    // second leaves 6 s, "00:00:06". At speed 0 it reads "00:00:00".
    const qint64 remaining = speed > 0 ? qint64(std::nearbyint(double(total - loaded) / double(speed))) : 0;
    status.remain = ClockText(remaining);
    // A length of 0 leaves done and progress without a value, since no share of it can be taken.
    if (total > 0) {
        const double percent = double(loaded) / double(total) * 100.0;
        status.done = PercentText(qint64(std::round(percent)));
        // The label rounds but the bar floors: 999 of 1000 bytes is 99.9%, which shows "100%"
        // while the bar stays at 99.
        status.progress = int(qBound(0.0, std::floor(percent), 100.0));
    }
    return status;
}

DownloadStatus DownloadStatus::finished(qint64 fileSize, qint64 total)
{
    DownloadStatus status;
    // Without an announced length, the file's own size serves as the whole, so the text reads "n /
    // n".
    status.loaded = sizeOfSize(fileSize, total < 0 ? fileSize : total);
    status.speed = u"0 B/s"_s;
    status.remain = u"00:00:00"_s;
    status.done = PercentText(100);
    status.progress = 100;
    return status;
}
