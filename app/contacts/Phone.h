#pragma once

#include <QDialog>

class ContactListModel;
class DataControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

// The phone book: the contacts, newest first, narrowed as the user types; opens the contact
// editor to add or edit, deletes, prints the list as shown and dials a contact's mobile number.
class Phone : public QDialog
{
    Q_OBJECT
public:
    explicit Phone(QWidget *parent = nullptr);
    ~Phone() override;

    QTableView *VSG = nullptr;  // the contact list
    QLineEdit *Text1 = nullptr; // the search box
    ContactListModel *contactListModel() const { return m_list; }
    // The current row's text of list column `column`; empty when no row is current.
    QString currentText(int column) const;

public slots:
    void Form_Activate();
    void Text1_Change();
    void VSG_Click();
    void VSG_DblClick();
    void Button_Add_Click();
    void Button_Edit_Click();
    void Button_Delete_Click();
    void Button_Refresh_Click();
    void Button_Print_Click();
    void Button_Call_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void sizeColumns();
    void Form_Load();
    void runListQuery();
    void writeCount();
    bool listIsEmpty() const;
    void openEditor();

    ContactListModel *m_list = nullptr;
    DataControl *ado = nullptr;
    QLabel *Label16 = nullptr;
    QGroupBox *AeroGroupBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Text2 = nullptr;
    QWidget *Button_Refresh = nullptr;
    QWidget *Button_Call = nullptr;
    QWidget *Button_Print = nullptr;
    QWidget *Button_Delete = nullptr;
    QWidget *Button_Edit = nullptr;
    QWidget *Button_Add = nullptr;
    bool m_shownOnce = false;
};
