/*
 * Gives the ribbon-command and pop-up-menu tests a SiteListHost backed by a plain window holding a
 * search box, a table over a QStandardItemModel and two count labels. Every list read goes through
 * one DataControl over Table_Site, whose recordset fill() copies into the model; the constructor,
 * runListQuery and applySearch all end there. Tests read the public widgets and counters
 * (settingsChanged, endRequests, searches) to see what the host was asked to do. AddSite and
 * SiteCount write and count rows through their own DataControl, apart from any window.
 */
#pragma once

// A small stand-in for the main window: a website list over Table_Site with its search box
// and count labels, offering what the ribbon commands and the pop-up menu need of it.
// Like a grid whose first row is its header, it reports the header captions as the
// current row's cells when the list is empty, so commands must look at the row count.

#include "db/DataControl.h"
#include "sites/SiteListHost.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

class SiteListDouble : public QMainWindow, public SiteListHost
{
public:
    SiteListDouble()
    {
        // Named Main_Page, Text1 and VSG, so lookups by object name find these widgets.
        setObjectName(QStringLiteral("Main_Page"));
        auto *central = new QWidget(this);
        auto *layout = new QVBoxLayout(central);
        Text1->setObjectName(QStringLiteral("Text1"));
        VSG->setObjectName(QStringLiteral("VSG"));
        VSG->setModel(&m_model);
        VSG->setSelectionBehavior(QAbstractItemView::SelectRows);
        VSG->setSelectionMode(QAbstractItemView::SingleSelection);
        VSG->verticalHeader()->setDefaultSectionSize(24);
        layout->addWidget(Text1);
        layout->addWidget(VSG, 1);
        layout->addWidget(Label2);
        setCentralWidget(central);
        resize(800, 600);
        // The list is filled and counted once at construction, so a new window already shows the
        // table's rows, newest first.
        runListQuery();
        writeCountLabels();
    }

    QWidget *hostWindow() override { return this; }
    QAbstractItemView *siteList() override { return VSG; }
    int listRowCount() override { return m_model.rowCount(); }
    QString currentCell(int column) override
    {
        const QModelIndex current = VSG->currentIndex();
        if (m_model.rowCount() == 0)
            return m_model.headerData(column, Qt::Horizontal).toString();
        // When the list has rows but none is current, the cell reads empty, not as a header
        // caption.
        return current.isValid() ? m_model.index(current.row(), column).data().toString() : QString();
    }
    ListedRows wholeList(const QList<int> &columns) override
    {
        QList<QStringList> rows;
        for (int row = 0; row < m_model.rowCount(); ++row) {
            QStringList cells;
            for (int column : columns)
                cells << m_model.index(row, column).data().toString();
            rows << cells;
        }
        // The rows are copied now, so later changes to the model do not reach the returned list.
        // The reader stops as soon as take returns false, and it still reports success.
        return ListedRows([count = rows.size()] { return qint64(count); },
                          [rows](const ListedRows::Take &take, QString *) {
                              for (const QStringList &cells : rows) {
                                  if (!take(cells))
                                      break;
                              }
                              return true;
                          });
    }
    void runListQuery() override
    {
        // No filter and no arguments select every row, newest ID first. When the select fails, the
        // model keeps its previous rows.
        if (m_ado.select({}, {}, QStringLiteral("ID DESC")))
            fill();
    }
    void writeCountLabels() override
    {
        Label4->setText(QString::number(m_model.rowCount()));
        // With 3 rows, Label4 reads "3" and Label2 reads "3  :تعداد کل".
        Label2->setText(Label4->text() + QStringLiteral(" ") + QStringLiteral(" :تعداد کل"));
    }
    void applySearch() override
    {
        // An empty box gives "%%", which LIKE matches against any non-Null text, so only rows
        // whose seven columns are all Null drop out.
        const QString pattern = QLatin1Char('%') + Text1->text() + QLatin1Char('%');
        // The same pattern is bound to each of the seven marks, so the count must follow the
        // number of ? in the condition.
        if (!m_ado.select(QStringLiteral("Onvan LIKE ? OR Address LIKE ? OR Mozoo LIKE ? OR Email LIKE ? OR "
                                         "Modir LIKE ? OR Mobile LIKE ? OR Tozihat LIKE ?"),
                          QVariantList(7, pattern), QStringLiteral("ID DESC")))
            return;
        fill();
        // Counts only searches whose select succeeded.
        ++searches;
    }
    void focusSearchBox() override { Text1->setFocus(); }
    void setSettingsChangedFlag(const QString &value) override { settingsChanged = value; }
    void endProgram() override { ++endRequests; }

    // The titles the grid shows, top to bottom.
    QStringList shownTitles() const
    {
        QStringList titles;
        for (int row = 0; row < m_model.rowCount(); ++row)
            titles << m_model.index(row, 1).data().toString();
        return titles;
    }
    void selectRow(int row) { VSG->setCurrentIndex(m_model.index(row, 1)); }
    QPoint rowCentre(int row) const { return VSG->visualRect(m_model.index(row, 1)).center(); }

    QLineEdit *Text1 = new QLineEdit(this);
    QTableView *VSG = new QTableView(this);
    QLabel *Label4 = new QLabel(QStringLiteral("#"), this);
    QLabel *Label2 = new QLabel(QStringLiteral("تعداد"), this);
    QString settingsChanged = QStringLiteral("0");
    int endRequests = 0;
    int searches = 0;

private:
    void fill()
    {
        // clear() drops the header labels too, so they are set again on every fill, before the
        // column count is raised to 16.
        m_model.clear();
        m_model.setHorizontalHeaderLabels({QStringLiteral("شماره"), QStringLiteral("عنوان"),
                                           QStringLiteral("آدرس"), QStringLiteral("دسته بندي"),
                                           QStringLiteral("ايميل"), QStringLiteral("مدير"),
                                           QStringLiteral("تلفن")});
        m_model.setColumnCount(16);
        RecordSet &records = m_ado.recordset();
        // Each record becomes one row of 16 cells read by position, in the order the select
        // returned them.
        for (records.moveFirst(); !records.isEof(); records.moveNext()) {
            QList<QStandardItem *> row;
            for (int column = 0; column < 16; ++column)
                row << new QStandardItem(records.text(column));
            m_model.appendRow(row);
        }
        // Making row 0 current after each non-empty fill gives currentCell a valid row; an empty
        // result leaves no current row.
        if (m_model.rowCount() > 0)
            selectRow(0);
    }

    DataControl m_ado{QStringLiteral("Table_Site")};
    QStandardItemModel m_model;
};

// Adds a website account to the test's database; returns its ID.
inline qint64 AddSite(const QString &title, const QString &address, const QString &mobile = {})
{
    DataControl sites(QStringLiteral("Table_Site"));
    // The recordset is loaded by refresh before addNew, and any step that fails returns -1.
    if (!sites.refresh())
        return -1;
    RecordSet &records = sites.recordset();
    records.addNew();
    if (!records.setField(QStringLiteral("Onvan"), title) ||
        !records.setField(QStringLiteral("Address"), address) ||
        !records.setField(QStringLiteral("Mobile"), mobile) || !records.update())
        return -1;
    // The new row is found again by its title, newest ID first. With duplicate titles, the most
    // recent row's ID, read from field 0, is returned.
    if (!sites.select(QStringLiteral("Onvan = ?"), {title}, QStringLiteral("ID DESC")))
        return -1;
    sites.recordset().moveFirst();
    return sites.recordset().field(0).toLongLong();
}

inline qint64 SiteCount()
{
    return DataControl(QStringLiteral("Table_Site")).countAll();
}
