#pragma once

#include <QDialog>
#include <memory>

class DataControl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class VaultKey;

// The password-change window: sets a new sign-in password together with a security
// question and its answer on the first row of Table_User.
class Pass : public QDialog
{
    Q_OBJECT
public:
    explicit Pass(QWidget *parent = nullptr);
    ~Pass() override;

public slots:
    void Button_Change_Click();
    void Check1_Click();
    void Combo1_Click();
    void AeroButton1_Click();

private:
    void buildControls();
    void Form_Load();
    void refuse(const QString &text, QWidget *focus);
    // The end of a change, on the window's thread: the new key, or why there is none.
    void finishChange(std::unique_ptr<VaultKey> key, QString error);

    DataControl *d1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QCheckBox *Check1 = nullptr;
    QWidget *AeroButton1 = nullptr;
    QWidget *Button_Change = nullptr;
};
