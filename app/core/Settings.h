#pragma once

#include "Options.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;

// The options dialog: shows the stored options, lets the user change them and writes all of
// them back on Save. Cancel and Esc write nothing.
class Settings : public QDialog
{
    Q_OBJECT
public:
    explicit Settings(QWidget *parent = nullptr);

    QCheckBox *checkBox(Options::Id id) const { return m_checks.at(size_t(id)); }
    QLineEdit *pathBox() const { return Text1; }

signals:
    // Emitted after Save wrote the options, before the dialog closes.
    void saved();

public slots:
    void cmd_File_Click();
    void cmd_Save_Click();
    void cmd_Cancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    QCheckBox *makeCheck(Options::Id id, QWidget *parent);

    std::array<QCheckBox *, Options::Count> m_checks{};
    QLineEdit *Text1 = nullptr;
    QWidget *cmd_File = nullptr;
    QWidget *cmd_Save = nullptr;
    QWidget *cmd_Cancel = nullptr;
};
