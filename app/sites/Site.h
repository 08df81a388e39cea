/*
 * Declares the website editor dialog. It adds a site when EditFlag is false and changes the record
 * EditID names when it is true. Both values are copied into m_editing and m_recordId at
 * construction, so later changes to the shared flags do not affect an open window. Its slots
 * answer the dialog's buttons. Its private builders place labels, boxes and small buttons on a
 * two-column grid. ado serves the record store m_records, and ado2 serves the category list.
 * m_activated guards the one-time record load.
 */
#pragma once

#include "SiteRecords.h"
#include "shell/ProfileLinks.h"

#include <QDialog>
#include <array>

class ClickableLabel;
class DataControl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The website editor: adds one website account or changes an existing one. The mode is
// taken from EditFlag and EditID when the window is made and stays the window's own.
class Site : public QDialog
{
    Q_OBJECT
public:
    explicit Site(QWidget *parent = nullptr);

    // Both report the mode captured at construction, not the current EditFlag and EditID.
    bool isEditing() const { return m_editing; }
    qint64 recordId() const { return m_recordId; }

public slots:
    void Button_Save_Click();
    void Button_Cancel_Click();
    void Button_Add1_Click();
    void Command1_Click();
    void Picture1_Click();
    void Text2_Change();
    void Ostrel2_Click();
    void Ostrel4_Click();
    void Ostrel9_Click();
    void Ostrel10_Click();
    void Ostrel11_Click();
    void Ostrel12_Click();
    void Ostrel13_Click();
    void Ostrel14_Click();
    // Overridden so that every way of closing clears EditFlag.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    QLabel *makeLabel(const QString &name, const QString &caption, int column, int row);
    QLineEdit *makeBox(const QString &name, int column, int row, Qt::LayoutDirection direction,
                       int buttonSpace);
    QWidget *makeSmallButton(const QString &name, const QString &caption, int column, int row);
    void Form_Load();
    void Form_Activate();
    void fillCategories();
    void loadRecord();
    void openProfile(SocialService service, const QLineEdit *box);
    SiteTexts typedTexts() const;

    QLabel *Label16 = nullptr;
    QGroupBox *AeroGroupBox1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QComboBox *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QLineEdit *Text5 = nullptr;
    QLineEdit *Text6 = nullptr;
    QLineEdit *Text7 = nullptr;
    QLineEdit *Text8 = nullptr;
    QLineEdit *Text9 = nullptr;
    QLineEdit *Text10 = nullptr;
    QLineEdit *Text11 = nullptr;
    QLineEdit *Text12 = nullptr;
    QLineEdit *Text13 = nullptr;
    QLineEdit *Text14 = nullptr;
    QPlainTextEdit *Text15 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QWidget *Ostrel2 = nullptr;
    QWidget *Ostrel4 = nullptr;
    QWidget *Ostrel9 = nullptr;
    QWidget *Ostrel10 = nullptr;
    QWidget *Ostrel11 = nullptr;
    QWidget *Ostrel12 = nullptr;
    QWidget *Ostrel13 = nullptr;
    QWidget *Ostrel14 = nullptr;
    QWidget *Button_Add1 = nullptr;
    QWidget *Command1 = nullptr;
    ClickableLabel *Picture1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QWidget *Button_Save = nullptr;
    QWidget *Button_Cancel = nullptr;
    // Opened on Table_Site. It must stay declared before m_records, which is built over it.
    DataControl *ado = nullptr;
    // Opened on Table_Category. It is read only to fill the category combo box.
    DataControl *ado2 = nullptr;

    // Loads, changes, adds and checks site records through ado, and keeps the last error and the
    // password-unreadable state.
    SiteRecords m_records;
    bool m_editing = false;
    qint64 m_recordId = 0;
    // Set by the first Form_Activate. It keeps loadRecord from running again when the window is
    // activated again.
    bool m_activated = false;
};
