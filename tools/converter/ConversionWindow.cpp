/*
 * Runs one conversion as a fixed-size dialog in two steps, driving the DatabaseConverter it
 * creates. Step 1 starts enabled and step 2 disabled. ConvertDB runs analyse and then copyAll on a
 * worker through m_converting, and conversionEnded either returns to the start state or opens step
 * 2. SaveDB runs save on a worker and accepts the dialog once it succeeds. The worker lambdas
 * capture copies of the shared converter and the path text, never the widgets, and only the result
 * callbacks touch the window.
 */
#include "ConversionWindow.h"

#include "ConverterMessages.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString AnalysisDone = u"تحليل انجام شد"_s;
// Shown in both status labels until their step succeeds.
const QString NoStatus = u"..."_s;

// With autoDefault off, a focused button does not become the dialog's default, so Enter does not
// click it.
QPushButton *pushButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Read-only, so a path gets in only through the file choosers in BrowseOpen_Click and
// BrowseSave_Click.
QLineEdit *pathBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setMinimumWidth(300);
    return box;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// m_conversion is a reference, so the Conversion must outlive the window. The converter, and with
// it its temporary folder, is made once per window.
ConversionWindow::ConversionWindow(const Conversion &conversion, QWidget *parent)
    : QDialog(parent), m_conversion(conversion), m_converter(std::make_shared<DatabaseConverter>(conversion))
{
    setObjectName(conversion.windowName);
    setWindowTitle(conversion.caption);
    // Together with the layout's SetFixedSize, this keeps the dialog at its built size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setLayoutDirection(Qt::LeftToRight);
    setFont(QFont(u"Tahoma"_s, 9));
    // buildControls must run first, because enterStartState dereferences the control pointers it
    // sets.
    buildControls();
    enterStartState();
}

ConversionWindow::~ConversionWindow() = default;

void ConversionWindow::buildControls()
{
    auto *picture = label(this, u"Picture"_s, m_conversion.caption);
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumHeight(56);
    picture->setStyleSheet(
        u"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e79, stop:1 #5b9bd5);"
        u"color: white; font-size: 16pt; font-weight: bold;"_s);

    auto *step1 = new QGroupBox(u" مرحله 1 (وارد کردن فايل بکاپ) "_s, this);
    step1->setObjectName(u"Frame1"_s);
    Text1 = pathBox(step1, u"Text1"_s);
    BrowseOpen = pushButton(step1, u"BrowseOpen"_s, u"انتخاب"_s);
    ConvertDB = pushButton(step1, u"ConvertDB"_s, u"تبديل بانک اطلاعات"_s);
    Label3 = label(step1, u"Label3"_s, NoStatus);
    auto *grid1 = new QGridLayout(step1);
    grid1->addWidget(label(step1, u"Label5"_s, u":فايل"_s), 0, 0);
    grid1->addWidget(Text1, 0, 1);
    grid1->addWidget(BrowseOpen, 0, 2);
    grid1->addWidget(Label3, 1, 1);
    grid1->addWidget(ConvertDB, 1, 2);

    auto *step2 = new QGroupBox(u" مرحله 2 (ذخيره فايل بانک اطلاعات) "_s, this);
    step2->setObjectName(u"Frame2"_s);
    Text2 = pathBox(step2, u"Text2"_s);
    BrowseSave = pushButton(step2, u"BrowseSave"_s, u"انتخاب"_s);
    SaveDB = pushButton(step2, u"SaveDB"_s, u"ذخيره بانک اطلاعات"_s);
    Label1 = label(step2, u"Label1"_s, NoStatus);
    auto *grid2 = new QGridLayout(step2);
    grid2->addWidget(label(step2, u"Label6"_s, u":آدرس"_s), 0, 0);
    grid2->addWidget(Text2, 0, 1);
    grid2->addWidget(BrowseSave, 0, 2);
    grid2->addWidget(Label1, 1, 1);
    grid2->addWidget(SaveDB, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(picture);
    layout->addWidget(step1);
    layout->addWidget(step2);

    connect(BrowseOpen, &QPushButton::clicked, this, &ConversionWindow::BrowseOpen_Click);
    connect(ConvertDB, &QPushButton::clicked, this, &ConversionWindow::ConvertDB_Click);
    connect(BrowseSave, &QPushButton::clicked, this, &ConversionWindow::BrowseSave_Click);
    connect(SaveDB, &QPushButton::clicked, this, &ConversionWindow::SaveDB_Click);

    setTabOrder(Text1, BrowseOpen);
    setTabOrder(BrowseOpen, ConvertDB);
    setTabOrder(ConvertDB, Text2);
    setTabOrder(Text2, BrowseSave);
    setTabOrder(BrowseSave, SaveDB);
}

// Used at start and after every failed conversion. It does not touch step 2's path or status text.
void ConversionWindow::enterStartState()
{
    Label3->setText(NoStatus);
    for (QWidget *control : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(BrowseOpen),
                             static_cast<QWidget *>(ConvertDB)})
        control->setEnabled(true);
    for (QWidget *control :
         {static_cast<QWidget *>(Text2), static_cast<QWidget *>(BrowseSave), static_cast<QWidget *>(SaveDB)})
        control->setEnabled(false);
}

void ConversionWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example on restore. Only the program's
    // own show moves focus to the first button.
    if (!event->spontaneous())
        BrowseOpen->setFocus();
}

void ConversionWindow::BrowseOpen_Click()
{
    // An empty result means the chooser was cancelled, so the earlier path stays.
    const QString chosen = ChooseFile(this, m_conversion.opens, Text1->text());
    if (!chosen.isEmpty())
        Text1->setText(chosen);
}

// What the worker found: whether the old database passed the analysis, and why not, or why
// the copies failed.
struct ConversionWindow::Converted
{
    // Copies are tried only when this is true, so copyError stays empty whenever analysis fails.
    bool analysed = false;
    QString analysisError;
    QString copyError;
};

void ConversionWindow::ConvertDB_Click()
{
    // Ignores clicks while a job is running, whether it is a conversion or a save.
    if (m_converting.isBusy())
        return;
    if (Text1->text().isEmpty()) {
        RefuseLeft(this, u" لطفاً آدرس فايل بکاپ را وارد کنيد "_s);
        Text1->setFocus();
        return;
    }
    // Step 1 is re-enabled only on failure, so after a successful conversion it cannot be run
    // again in this window.
    for (QWidget *control : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(BrowseOpen),
                             static_cast<QWidget *>(ConvertDB)})
        control->setEnabled(false);
    // The analysis, then the four tables in their order, as one change of the working copy.
    m_converting.start(
        [converter = m_converter, oldFile = Text1->text()] {
            Converted converted;
            // Copies run only after a passing analysis. copyAll's result is judged by whether
            // copyError is empty.
            converted.analysed = converter->analyse(oldFile, &converted.analysisError);
            if (converted.analysed)
                converter->copyAll(&converted.copyError);
            return converted;
        },
        [this](const Converted &converted) { conversionEnded(converted); });
}

void ConversionWindow::conversionEnded(const Converted &converted)
{
    if (!converted.analysed) {
        enterStartState();
        RefuseLeft(this, converted.analysisError);
        return;
    }
    // Shown even when the copies then fail, since the analysis itself passed.
    Label3->setText(AnalysisDone);
    if (!converted.copyError.isEmpty()) {
        enterStartState();
        RefuseLeft(this, u"تبديل اطلاعات انجام نشد.\n"_s + converted.copyError);
        return;
    }
    TellLeft(this, u" تبديل اطلاعات به نسخه جديد انجام شد "_s);
    // SaveDB stays disabled until BrowseSave_Click yields a non-empty path.
    Text2->setEnabled(true);
    BrowseSave->setEnabled(true);
    BrowseSave->setFocus();
}

void ConversionWindow::BrowseSave_Click()
{
    const QString chosen = ChooseFile(this, m_conversion.saves, Text2->text());
    if (!chosen.isEmpty())
        Text2->setText(chosen);
    // Rechecked on every click, so cancelling with an earlier path still enables saving.
    SaveDB->setEnabled(!Text2->text().isEmpty());
}

void ConversionWindow::SaveDB_Click()
{
    if (m_converting.isBusy())
        return;
    if (Text2->text().isEmpty()) {
        RefuseLeft(this, u" لطفاً آدرس محل ذخيره فايل را وارد کنيد "_s);
        return;
    }
    // Captured by value in the result callback, so exactly these controls are re-enabled after a
    // failed save.
    const QList<QWidget *> step2{Text2, BrowseSave, SaveDB};
    for (QWidget *control : step2)
        control->setEnabled(false);
    m_converting.start(
        [converter = m_converter, target = Text2->text()] {
            QString error;
            // A non-empty error is the only failure signal the callback checks.
            converter->save(target, &error);
            return error;
        },
        [this, step2](const QString &error) {
            if (!error.isEmpty()) {
                for (QWidget *control : step2)
                    control->setEnabled(true);
                RefuseLeft(this, error);
                return;
            }
            Label1->setText(u"ذخيره شد."_s);
            TellLeft(this, u" بانک اطلاعات جديد در آدرس وارد شده ذخيره شد "_s);
            // Accepting ends the dialog once the new database is saved.
            accept();
        });
}
