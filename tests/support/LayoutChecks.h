#pragma once

#include <QStringList>

class QGroupBox;
class QWidget;

// Checks of a window's layout as the user sees it drawn.

// The names of the visible controls in `box` that are cut off by it or lie on its frame as
// drawn (the frame of an empty group box of the same size and look).
QStringList ControlsOffTheirFrame(QGroupBox *box);
// The visible controls in `parent` that overlap another, as "first/second" name pairs.
QStringList OverlappingControls(QWidget *parent);
