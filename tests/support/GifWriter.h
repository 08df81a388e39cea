#pragma once

#include <QString>

class QImage;

// Writes a picture of at most 256 colours as a GIF file (Qt itself reads GIF but cannot write
// it). False when the picture has more colours or the file cannot be written.
bool WriteGif(const QImage &picture, const QString &path);
