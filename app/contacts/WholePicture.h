#pragma once

#include <QByteArray>
#include <QImage>

// The picture that `bytes` hold, its format told by the content and the camera's orientation
// applied; a null image when they hold no picture or only a part of one. A JPEG and a GIF are
// read through by their own decoders first; any other format is refused when Qt's reader asks
// for bytes past their end, where it would otherwise fill the rest of the picture with
// whatever memory held.
QImage ReadWholePicture(const QByteArray &bytes);
