#pragma once

#include <QString>

// The ribbon's look: light bars, hover highlights, a coloured application button.
QString RibbonStyleSheet();
QString RibbonStatusBarStyleSheet();
