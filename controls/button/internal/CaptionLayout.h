#pragma once

#include "EdgeRect.h"
#include "OstrelTypes.h"

#include <functional>

namespace Tulbutton {

// Where the caption and the picture of a button go.
struct CaptionGeometry
{
    EdgeRect captionRect;
    EdgeRect captionRectPressed;
    int captionWidth = 0;
    int captionHeight = 0;
    int pictureLeft = 0;
    int pictureTop = 0;
    // How many characters of the caption are laid out and drawn: those of the lines that fill the
    // caption's room (the rest cannot be seen).
    qsizetype captionLength = 0;

    bool operator==(const CaptionGeometry &) const = default;
};

struct CaptionLayoutInputs
{
    int width = 0;  // W
    int height = 0; // H
    qint32 picturePosition = cbLeft;
    int pictureWidth = 0;
    int pictureHeight = 0;
    bool hasPicture = false; // PictureNormal or PictureOver holds a picture
    QString caption;
};

// Measures the wrapped caption: given the work rectangle, returns it with the same left and top and
// the right and bottom that fit the word-wrapped text within its width.
using CaptionMeasure = std::function<EdgeRect(const EdgeRect &work)>;

// Lays out the caption and places the picture; `previous` is the layout computed last, which
// positions outside the enumeration keep.
CaptionGeometry LayoutCaption(const CaptionLayoutInputs &in, const CaptionMeasure &measure,
                              const CaptionGeometry &previous);

// Sets the picture place in `geometry` from its caption rectangle.
void PlacePicture(const CaptionLayoutInputs &in, CaptionGeometry &geometry);

} // namespace Tulbutton
