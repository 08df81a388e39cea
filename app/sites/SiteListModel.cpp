/*
 * Binds the lazy list model to the website table's column description.
 */
#include "SiteListModel.h"

#include "SiteColumns.h"

SiteListModel::SiteListModel(QObject *parent) : LazyListModel(SiteListTable(), parent) {}
