/*
 * Makes the first row current after each model reset or layout change that leaves no current
 * index.
 */
#include "KeepARowCurrent.h"

#include <QAbstractItemModel>
#include <QTableView>

void KeepARowCurrent(QTableView *view, int column)
{
    QAbstractItemModel *model = view->model();
    const auto fallBack = [view, model, column] {
        if (!view->currentIndex().isValid() && model->rowCount() > 0)
            view->setCurrentIndex(model->index(0, column));
    };
    // The view is the context, so the connections end with it.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, fallBack);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, fallBack);
}
