/*
 * Lays out a button's caption and picture. The caption is measured inside the area the picture
 * leaves free and shifted so that caption and picture together sit centred. It is then given a
 * pressed copy one pixel down and right, and the picture is placed beside it or in the middle.
 */
#include "CaptionLayout.h"

#include <algorithm>

namespace Tulbutton {

CaptionGeometry LayoutCaption(const CaptionLayoutInputs &in, const CaptionMeasure &measure,
                              const CaptionGeometry &previous)
{
    const int w = in.width;
    const int h = in.height;
    const int pw = in.pictureWidth;
    const int ph = in.pictureHeight;
    // The work area keeps a one-pixel border and leaves room for the picture on its side.
    EdgeRect work;
    switch (in.picturePosition) {
    case cbLeft:
        work = {pw + 1, 1, w - 2, h - 2};
        break;
    case cbRight:
        work = {1, 1, w - pw - 2, h - 2};
        break;
    case cbTop:
        work = {1, ph + 1, w - 2, h - 2};
        break;
    case cbBottom:
        work = {1, 1, w - 2, h - ph - 2};
        break;
    case cbBackground:
        work = {1, 1, w - 2, h - 2};
        break;
    default:
        // Positions outside the enumeration keep the caption where it was. (Starting from the pressed
        // rectangle, one pixel further right and down, would walk the caption off the button by a
        // pixel at every layout.)
        work = previous.captionRect;
        break;
    }
    // Fields not set here, such as captionLength, keep the values of previous.
    CaptionGeometry g = previous;
    g.captionRect = measure(work);
    g.captionWidth = g.captionRect.width();
    g.captionHeight = g.captionRect.height();
    const int right = g.captionRect.right;
    const int bottom = g.captionRect.bottom;
    // Shifts by half the space beyond the rectangle's right and bottom edges, less the picture and
    // a 4-pixel gap on the right or bottom. For cbRight with width 100, a 16-pixel picture and a
    // measured span 1 to 41, the shift is (100 - 41 - 16 - 4) / 2 = 19, so the caption spans 20 to
    // 60 and the picture goes at 64 to 80.
    switch (in.picturePosition) {
    case cbRight:
        g.captionRect = g.captionRect.moved((w - right - pw - 4) / 2, (h - bottom) / 2);
        break;
    case cbBottom:
        g.captionRect = g.captionRect.moved((w - right) / 2, (h - bottom - ph - 4) / 2);
        break;
    case cbLeft:
    case cbTop:
    case cbBackground:
        g.captionRect = g.captionRect.moved((w - right) / 2, (h - bottom) / 2);
        break;
    default:
        break;
    }
    g.captionRectPressed = g.captionRect.moved(1, 1);
    PlacePicture(in, g);
    return g;
}

// Without a picture nothing changes. An empty or all-whitespace caption, or the background
// position, centres the picture; otherwise it goes 4 pixels left or right of the caption, or 2
// above or below it, and is centred on the other axis.
void PlacePicture(const CaptionLayoutInputs &in, CaptionGeometry &g)
{
    if (!in.hasPicture)
        return;
    const int w = in.width;
    const int h = in.height;
    const int pw = in.pictureWidth;
    const int ph = in.pictureHeight;
    const bool blank =
        std::all_of(in.caption.cbegin(), in.caption.cend(), [](QChar ch) { return ch.isSpace(); });
    if (!blank && in.picturePosition != cbBackground) {
        switch (in.picturePosition) {
        case cbLeft:
            g.pictureLeft = g.captionRect.left - pw - 4;
            g.pictureTop = (h - ph) / 2;
            break;
        case cbRight:
            g.pictureLeft = g.captionRect.right + 4;
            g.pictureTop = (h - ph) / 2;
            break;
        case cbTop:
            g.pictureLeft = (w - pw) / 2;
            g.pictureTop = g.captionRect.top - ph - 2;
            break;
        case cbBottom:
            g.pictureLeft = (w - pw) / 2;
            g.pictureTop = g.captionRect.bottom + 2;
            break;
        default:
            break;
        }
        return;
    }
    g.pictureLeft = (w - pw) / 2;
    g.pictureTop = (h - ph) / 2;
}

} // namespace Tulbutton
