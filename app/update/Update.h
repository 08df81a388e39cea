#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The manual check for a new version "به روز رساني": fetches the update flag file when the
// main window reported the computer online at opening, then offers the download or tells
// that this is the latest version.
class Update : public QDialog
{
    Q_OBJECT
public:
    explicit Update(QWidget *parent = nullptr);
    ~Update() override;

public slots:
    void Button_Update_Click();

private:
    void buildControls();
    void Form_Load();
    // Acts on the fetched text in Text1.
    void decide();
    void showMessage(const QString &text, const QColor &color);

    QLabel *Label1 = nullptr;   // hidden: the main window's online flag at opening
    QLineEdit *Text1 = nullptr; // hidden: the fetched text
    QLabel *lblMessage = nullptr;
    QWidget *Button_Update = nullptr;
    bool m_fetching = false;
};
