#pragma once

#include "db/LazyListModel.h"

// The website list: Table_Site's sixteen columns, searched in the title, address, category,
// e-mail, manager, phone and notes.
class SiteListModel : public LazyListModel
{
    Q_OBJECT
public:
    explicit SiteListModel(QObject *parent = nullptr);
};
