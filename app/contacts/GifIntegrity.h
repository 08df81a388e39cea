#pragma once

#include <QByteArray>

// Whether bytes begin as a GIF does.
bool LooksLikeGif(const QByteArray &bytes);

// Whether the GIF decoder reads the first picture of `bytes` whole: every pixel it needs and
// the end of its data, without an error. Qt's own reader shows a GIF cut short with the
// missing part left empty and reports nothing, so a photo is checked here before it is taken.
bool GifIsIntact(const QByteArray &bytes);
