#pragma once

#include "ContactRecords.h"

#include <QDialog>
#include <QImage>

class ClickableLabel;
class DataControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The contact editor: adds one contact or changes an existing one, with its photo. The mode
// is taken from EditFlag and EditID when the window is made and stays the window's own.
class Contact : public QDialog
{
    Q_OBJECT
public:
    explicit Contact(QWidget *parent = nullptr);

    bool isEditing() const { return m_editing; }
    qint64 recordId() const { return m_recordId; }
    // The picture the photo shows: the contact's photo, one chosen since, or the placeholder.
    QImage displayedPhoto() const { return m_photo; }

public slots:
    void Button_Save_Click();
    void Button_Cancel_Click();
    void Command1_Click();
    void Command4_Click();
    void Image1_Click();
    void Ostrel6_Click();
    void Ostrel7_Click();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    QLabel *makeLabel(const QString &name, const QString &caption, int row);
    QLineEdit *makeBox(const QString &name, int row, Qt::LayoutDirection direction, int buttonSpace = 0);
    QWidget *makeSmallButton(const QString &name, const QString &caption, int row);
    void Form_Load();
    void Form_Activate();
    void loadRecord();
    void choosePhoto();
    void showPhoto(const QImage &picture);
    ContactTexts typedTexts() const;

    QLabel *Label16 = nullptr;
    QGroupBox *AeroGroupBox1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QLineEdit *Text5 = nullptr;
    QLineEdit *Text6 = nullptr;
    QLineEdit *Text7 = nullptr;
    QLineEdit *Text8 = nullptr;
    QPlainTextEdit *Text9 = nullptr;
    ClickableLabel *Image1 = nullptr;
    QWidget *Command1 = nullptr;
    QWidget *Command4 = nullptr;
    QWidget *Ostrel6 = nullptr;
    QWidget *Ostrel7 = nullptr;
    QWidget *Button_Save = nullptr;
    QWidget *Button_Cancel = nullptr;
    DataControl *ado = nullptr;

    ContactRecords m_records;
    bool m_editing = false;
    qint64 m_recordId = 0;
    bool m_activated = false;
    QImage m_photo;
    QByteArray m_storedPhoto; // the contact's photo as stored; empty when it has none
    bool m_photoChosen = false;
};
