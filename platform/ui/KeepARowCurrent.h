#pragma once

class QTableView;

// Keeps a current row in `view` while its list has rows, so that the commands that act on
// "the current row" always have one and it is the row the grid shows as chosen. Whenever the
// list is read anew, a row that is still listed stays current (the list model keeps it on its
// ID); when none is current any more (the row is gone, or the list was empty), the first row
// becomes current, at `column`. Call after the view has its model.
void KeepARowCurrent(QTableView *view, int column);
