#pragma once

class LazyListModel;
class QWidget;

// What the list windows tell when their list cannot be read as asked: the rows they showed
// stay, and the user learns why the new ones did not come.

// Tells, over `window`, that `list` could not show the rows asked for, with the cause.
void TellListNotRead(QWidget *window, const LazyListModel &list);
// From now on tells the same of every read of `list` that fails where the window did not ask
// for it directly (a search in the background, a click on a column header).
void TellBackgroundListFailures(QWidget *window, LazyListModel *list);
