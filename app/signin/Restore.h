#pragma once

#include <QDialog>

class DataControl;
class QComboBox;
class QGroupBox;
class QLineEdit;

// The password-recovery window: gives the sign-in password back to a user who chooses the
// stored security question and types its answer.
class Restore : public QDialog
{
    Q_OBJECT
public:
    explicit Restore(QWidget *parent = nullptr);
    ~Restore() override;

    // The window's outer height once the password is revealed: 4170 twips.
    static constexpr int RevealedHeight = 278;

public slots:
    void Button_Restore_Click();
    void AeroButton1_Click();
    void Combo1_Click();

private:
    void buildControls();
    void reveal(const QString &password);

    DataControl *d1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QWidget *Button_Restore = nullptr;
    QLineEdit *Text3 = nullptr;
    QWidget *AeroButton1 = nullptr;
};
