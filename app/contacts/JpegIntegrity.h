#pragma once

#include <QByteArray>

// Whether bytes begin as a JPEG does.
bool LooksLikeJpeg(const QByteArray &bytes);

// Whether the JPEG decoder reads `bytes` to their end without finding them damaged: cut short,
// or with entropy-coded data it cannot decode. Qt's own reader shows such a picture with grey
// or garbled parts and reports nothing, so a photo is checked here before it is taken.
bool JpegIsIntact(const QByteArray &bytes);
