#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file, or "<missing>" when it cannot be read, for comparing downloads.
QByteArray FileContent(const QString &path);
