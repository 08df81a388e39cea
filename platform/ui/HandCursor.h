#pragma once

class QWidget;

// Link-like labels and pictures show the hand while the pointer is over them; the
// window's own cursor returns when it leaves.
void HandCursor(QWidget *widget);
