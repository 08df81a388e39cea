/*
 * The options dialog. The constructor builds one box per check option from Options::Table and
 * records each one in m_checks by its Id; Form_Load then replaces the design states with the
 * stored values. Save writes every option back in table order and emits saved and closes only when
 * every write succeeded. checkStateOf and storedValueOf translate between the store's 0, 1 and 2
 * and Qt's check states.
 */
#include "Settings.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"
#include "ui/FileChoice.h"
#include "ui/Fonts.h"

#include "Buttons.h"
#include "settings/SettingsStore.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The store keeps 0 clear, 1 ticked and 2 grey.
Qt::CheckState checkStateOf(int stored)
{
    // Any stored value other than 1 or 2 shows as clear.
    return stored == 1 ? Qt::Checked : stored == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int storedValueOf(Qt::CheckState state)
{
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

} // namespace

Settings::Settings(QWidget *parent) : QDialog(parent)
{
    SetUpDialog(this, u"Settings"_s, u"تنظيمات"_s);
    buildControls();
    // The width is at least 460, and the height is what the layout asks for. The size is fixed, so
    // the dialog cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
    // This must come after buildControls, because it fills in the boxes and the path box made
    // there.
    Form_Load();
}

QCheckBox *Settings::makeCheck(Options::Id id, QWidget *parent)
{
    const Options::Option &option = Options::Table.at(size_t(id));
    auto *box = new QCheckBox(QString::fromUtf16(option.caption), parent);
    box->setObjectName(QString::fromUtf16(option.control));
    box->setEnabled(option.enabled);
    // A disabled option still shows its design state here until Form_Load puts the stored state in
    // its place.
    box->setCheckState(checkStateOf(option.designState));
    // Form_Load and cmd_Save_Click call checkBox for every option that is not of Kind::Path. Each
    // such option therefore needs a box made through this method, or its slot stays null.
    m_checks.at(size_t(id)) = box;
    return box;
}

void Settings::buildControls()
{
    auto *page = new QVBoxLayout(this);

    auto *title = new QLabel(u"تنظيمات"_s, this);
    title->setObjectName(u"Label_Title"_s);
    QFont titleFont = font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    page->addWidget(title);

    auto *general = new QGroupBox(u" تنظيمات عمومي "_s, this);
    general->setObjectName(u"Frame_General"_s);
    auto *generalLayout = new QVBoxLayout(general);
    for (Options::Id id : {Options::Quick, Options::Update, Options::Hide})
        generalLayout->addWidget(makeCheck(id, general));
    page->addWidget(general);

    auto *excel = new QGroupBox(u" محل ذخيره فايل اکسل "_s, this);
    excel->setObjectName(u"Frame_Excel"_s);
    auto *excelLayout = new QVBoxLayout(excel);
    auto *pathRow = new QHBoxLayout;
    auto *pathLabel = MakeColonCaption(u": مسير"_s, excel);
    pathLabel->setObjectName(u"Label_Path"_s);
    Text1 = new QLineEdit(excel);
    Text1->setObjectName(u"Text1"_s);
    // The box is read-only, so the path changes only through cmd_File_Click.
    Text1->setReadOnly(true);
    ShowLeftToRightValue(Text1);
    cmd_File = MakeButton(excel, u"cmd_File"_s, u"..."_s);
    cmd_File->setFixedWidth(36);
    OnClick(cmd_File, this, [this] { cmd_File_Click(); });
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(Text1, 1);
    pathRow->addWidget(cmd_File);
    excelLayout->addLayout(pathRow);
    excelLayout->addWidget(makeCheck(Options::RunExcel, excel));
    page->addWidget(excel);

    // Three columns read from the right: Check0 alone, then three boxes a row.
    auto *columns = new QGroupBox(u" ستون هاي نمايش ليست "_s, this);
    columns->setObjectName(u"Frame_Columns"_s);
    auto *grid = new QGridLayout(columns);
    grid->addWidget(makeCheck(Options::ColumnID, columns), 0, 0);
    for (int n = 1; n <= 15; ++n)
        grid->addWidget(makeCheck(Options::Id(Options::ColumnID + n), columns), 1 + (n - 1) / 3, (n - 1) % 3);
    page->addWidget(columns);

    auto *buttons = new QHBoxLayout;
    cmd_Save = MakeButton(this, u"cmd_Save"_s, u"ذخيره"_s);
    cmd_Cancel = MakeButton(this, u"cmd_Cancel"_s, u"انصراف"_s);
    OnClick(cmd_Save, this, [this] { cmd_Save_Click(); });
    OnClick(cmd_Cancel, this, [this] { cmd_Cancel_Click(); });
    buttons->addWidget(cmd_Save);
    buttons->addWidget(cmd_Cancel);
    buttons->addStretch();
    page->addLayout(buttons);

    // The tab order follows the boxes in the order shown, from the general options to Cancel.
    QWidget *previous = checkBox(Options::Quick);
    const auto chain = [&previous](QWidget *next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    chain(checkBox(Options::Update));
    chain(checkBox(Options::Hide));
    chain(Text1);
    chain(cmd_File);
    chain(checkBox(Options::RunExcel));
    for (int n = 0; n <= 15; ++n)
        chain(checkBox(Options::Id(Options::ColumnID + n)));
    chain(cmd_Save);
    chain(cmd_Cancel);
}

void Settings::Form_Load()
{
    // Table is indexed by Id, so the table index i is also the option's Id.
    for (int i = 0; i < Options::Count; ++i) {
        const auto id = Options::Id(i);
        if (Options::Table.at(size_t(i)).kind == Options::Kind::Path)
            Text1->setText(Options::storedPath());
        else
            checkBox(id)->setCheckState(checkStateOf(Options::storedState(id)));
    }
    // A missing or empty stored path shows the default export path instead.
    if (Text1->text().isEmpty())
        Text1->setText(Options::defaultExportPath());
}

void Settings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base class has shown the dialog, so the path box has it on opening.
    Text1->setFocus();
}

namespace {

// The folder browser starts on the desktop, or at home where there is no desktop folder.
QString DesktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QDir(desktop).exists() ? desktop : QDir::homePath();
}

} // namespace

void Settings::cmd_File_Click()
{
    QFileDialog browser(this, u"آدرس محل ذخيره فايل پشتيبان را انتخاب کنيد"_s);
    browser.setObjectName(u"FolderBrowser"_s);
    browser.setFileMode(QFileDialog::Directory);
    browser.setOption(QFileDialog::ShowDirsOnly);
    browser.setDirectory(DesktopFolder());
    SetUpFileDialog(browser);
    // Cancelling the browser leaves the path as it was. The only selected entry is the chosen
    // folder.
    if (browser.exec() == QDialog::Accepted && !browser.selectedFiles().isEmpty())
        Text1->setText(Options::exportPathInFolder(browser.selectedFiles().constFirst()));
    // This keeps the box from ending up empty, whatever the folder choice gave.
    if (Text1->text().isEmpty())
        Text1->setText(Options::defaultExportPath());
    Text1->setFocus();
}

void Settings::cmd_Save_Click()
{
    // A write that fails is skipped; the others still go to the store.
    bool allWritten = true;
    for (int i = 0; i < Options::Count; ++i) {
        const auto id = Options::Id(i);
        // The path option stores its text; a check option stores 0, 1 or 2.
        const QString value = Options::Table.at(size_t(i)).kind == Options::Kind::Path
                                  ? Text1->text()
                                  : QString::number(storedValueOf(checkBox(id)->checkState()));
        // WriteSetting comes first in the expression so that it runs even after an earlier
        // failure. With the operands the other way round, the && would stop the remaining writes.
        allWritten =
            WriteSetting(Options::application(), Options::section(), Options::key(id), value) && allWritten;
    }
    // Closing as if saved would mislead: the user is told and may try again or cancel.
    if (!allWritten) {
        // The message names where the settings are kept, so the user can see which file could not
        // be written.
        Msg::refusal(this, u"تنظيمات ذخيره نشد: "_s +
                               QDir::toNativeSeparators(SettingsLocation(Options::application())));
        return;
    }
    // Listeners hear of the save while the dialog is still open, just before it closes as
    // accepted.
    emit saved();
    accept();
}

void Settings::cmd_Cancel_Click()
{
    // Nothing is written, so the store keeps its earlier values.
    reject();
}
