#pragma once

#include "core/SimpleListRecords.h"

#include <QDialog>
#include <memory>

class DataControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

// The category editor: lists the categories oldest first and adds, renames and deletes
// them. It starts in add mode; its Edit button switches to edit mode for one category.
class Category : public QDialog
{
    Q_OBJECT
public:
    explicit Category(QWidget *parent = nullptr);

public slots:
    void Button_Save_Click();
    void Button_Edit_Click();
    void Button_Delete_Click();
    void done(int result) override;

private:
    void buildControls();
    void Form_Load();
    void showList();
    void showRows();
    void selectWholeText();
    void setAddMode();

    QGroupBox *AeroGroupBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QWidget *Button_Save = nullptr;
    QTableView *VSG = nullptr;
    QStandardItemModel *m_rows = nullptr;
    QWidget *Button_Edit = nullptr;
    QWidget *Button_Delete = nullptr;
    DataControl *ado = nullptr;
    std::unique_ptr<SimpleListRecords> m_records;
};
