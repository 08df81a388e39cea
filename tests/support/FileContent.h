#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file, or "<missing>" when it cannot be read, for comparing downloads.
QByteArray FileContent(const QString &path);
// Writes `content` as the whole file at `path` (a file there before, for a test to see it kept).
bool WriteFileContent(const QString &path, const QByteArray &content);
