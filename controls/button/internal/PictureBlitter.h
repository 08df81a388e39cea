#pragma once

#include "OstrelTypes.h"
#include "ScaledPicture.h"

#include <QImage>

namespace Tulbutton {

// How one picture is drawn onto the button surface, pixel by pixel.
struct BlitOptions
{
    RgbValue maskColour = 0xC0C0C0; // picture pixels of exactly this colour are transparent...
    bool useMaskColor = true;       // ...when this is on
    qint64 silhouette = -1;         // negative: none; otherwise the colour every drawn pixel takes
    bool darkOnly = false;          // silhouette of the dark pixels only (R + G + B up to 384)
    bool greyscale = false;
    bool blend = false;        // two thirds picture, one third background
    RgbValue canvasColour = 0; // what a picture with transparency is first drawn onto
};

// Draws `width` x `height` pixels of `picture` at (x, y) of `surface` (a 32-bit image). A width or
// height of 0 draws nothing; a negative one stands for the picture's own. Positions and sizes are
// logical pixels: on a surface with a device pixel ratio the picture is drawn with all the pixels
// that ratio gives it (a high-resolution picture at its full resolution). A picture with an alpha
// channel (an icon) is drawn as if onto a square of `canvasColour`: its fully transparent pixels
// are that colour, and a partly transparent one is the mix, by its opacity, of what the rules make
// of its own colour and of what they make of the canvas colour, so that a soft edge is greyed,
// silhouetted or masked as the picture is and never as a mixture with the surface. Picture pixels
// beyond the picture's size count as black.
//
// On a surface of another ratio than the picture's, only the part of the picture that lands on the
// surface is scaled (see ScalePicture); `cache`, when given, keeps it for the next blits.
void BlitPicture(QImage &surface, int x, int y, int width, int height, const QImage &picture,
                 const BlitOptions &options, ScaledPictureCache *cache = nullptr);

// The picture in the form BlitPicture reads fastest (32-bit, with its colours not premultiplied
// when it has transparency, so that they stay exact), with all its pixels and its device pixel ratio.
QImage PreparePicture(const QImage &picture);

// The size of a picture in logical pixels, the unit the button lays out in: a high-resolution
// picture measures its pixels divided by its device pixel ratio.
QSize LogicalSize(const QImage &picture);

} // namespace Tulbutton
