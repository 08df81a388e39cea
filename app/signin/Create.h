#pragma once

#include "PasswordRecipe.h"

#include <QDialog>
#include <QMessageBox>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The password generator: draws random passwords of a chosen length from chosen character
// classes into a list, from which one can be copied or appended to a text file.
class Create : public QDialog
{
    Q_OBJECT
public:
    explicit Create(QWidget *parent = nullptr);
    ~Create() override;

    // The length that generation uses: the last one that passed the length check.
    QString acceptedLength() const { return m_acceptedLength; }

public slots:
    void cmdGen_Click();
    void Copy_Click();
    void cmdSave_Click();
    void cmdClear_Click();
    void chkAll_Click();
    void txtChars_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    void applyClassBoxRule();
    void txtpword_Click();
    void refuse(const QString &text, QMessageBox::Icon icon = QMessageBox::Warning);

    QLineEdit *txtChars = nullptr;
    QCheckBox *chkAll = nullptr;
    std::array<QCheckBox *, PasswordRecipe::ClassCount> chkOpt{};
    QLineEdit *txtMisc = nullptr;
    QWidget *cmdGen = nullptr;
    QListWidget *txtpword = nullptr;
    QWidget *Copy = nullptr;
    QWidget *cmdSave = nullptr;
    QWidget *cmdClear = nullptr;
    QLabel *Image1 = nullptr;
    QLineEdit *Text1 = nullptr; // the chosen string, never shown

    QString m_acceptedLength;
    QString m_lastSaveFile;
    bool m_checkingLength = false;
};
