#pragma once

class QMainWindow;
class RibbonBar;

// Builds the main window's ribbon once: the application button and its menu, the tab with
// its five groups, the tab-row button, the two small buttons, the image list
// `ImageManager1`, the status bar and the font. The ribbon stands at the top of the window,
// its status bar at the bottom.
RibbonBar *BuildRibbon(QMainWindow *window);
