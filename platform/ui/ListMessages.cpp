/*
 * Reports list read failures over a window, either at once or, for background reads, through
 * UnaskedWindows.
 */
#include "ListMessages.h"

#include "MessageBoxes.h"
#include "UnaskedWindows.h"
#include "db/LazyListModel.h"

#include <QPointer>

using namespace Qt::StringLiterals;

void TellListNotRead(QWidget *window, const LazyListModel &list)
{
    Msg::failure(window, u"ليست خوانده نشد."_s, list.lastError());
}

void TellBackgroundListFailures(QWidget *window, LazyListModel *list)
{
    QObject::connect(list, &LazyListModel::readFailed, window, [window, list] {
        // The QPointer lets the message be skipped if the list is deleted before the message
        // opens.
        UnaskedWindows::open(window, [window, list = QPointer<LazyListModel>(list)] {
            if (list)
                TellListNotRead(window, *list);
        });
    });
}
