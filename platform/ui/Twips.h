#pragma once

// The designs give sizes and places in twips: 15 to a logical pixel (96 DPI).
inline constexpr int TwipsPerPixel = 15;

// The logical pixels of `twips`, to the nearest pixel (a half away from zero), as the
// system's own conversion rounds. A place that moves a few twips at a time therefore moves by
// whole pixels at an even pace on both sides of zero.
constexpr int TwipsToPixels(int twips)
{
    return (twips >= 0 ? twips + TwipsPerPixel / 2 : twips - TwipsPerPixel / 2) / TwipsPerPixel;
}
