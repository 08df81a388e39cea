#pragma once

#include "db/LazyListModel.h"
#include "sites/SiteListHost.h"

// The main window as the list commands see it, reduced to its list model: for measuring the
// export and the printed list without the rest of the window.
class ListOnlyHost : public SiteListHost
{
public:
    explicit ListOnlyHost(LazyListModel &model) : m_model(model) {}
    QWidget *hostWindow() override { return nullptr; }
    QAbstractItemView *siteList() override { return nullptr; }
    int listRowCount() override { return m_model.rowCount(); }
    QString currentCell(int) override { return {}; }
    ListedRows wholeList(const QList<int> &columns) override { return m_model.listed(columns); }
    void runListQuery() override {}
    void writeCountLabels() override {}
    void applySearch() override {}
    void focusSearchBox() override {}
    void setSettingsChangedFlag(const QString &) override {}
    void endProgram() override {}

private:
    LazyListModel &m_model;
};
