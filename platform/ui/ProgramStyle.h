#pragma once

// Korvel's widgets keep the system's own style, with two corrections for right-to-left windows:
// - the standard buttons of message boxes and Qt's dialogs ("تأیید", "خیر", "بازکردن") carry no
//   picture, which would push a Persian caption onto the button's border;
// - the text of a drop-down list reads in the list's own direction, so that a left-to-right list
//   (the folder of a file dialog) shows a path from its "/" on the left.
// Installed once, after the QApplication is made and before any window.
void InstallProgramStyle();
