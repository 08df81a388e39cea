#pragma once

#include <QImage>

// Renders every style of the Ostrel button in its up, hover, pressed, disabled and focused looks,
// under the four colour schemes, plus a row of buttons set as Korvel's windows set theirs, into one
// sheet for review by eye.
class GallerySheet
{
public:
    QImage render();
};
