/*
 * A dialog that keeps a list of news feeds in the "Table_News" table and shows the chosen feed as
 * a page beside that list. Rows are read through `ado` into the three-column grid model `m_rows`;
 * the floating `SiteBox` panel adds and edits rows through `m_records`, and `EditFlag` and
 * `EditID` tell Save whether it updates or inserts. A click on a row checks the online flag and
 * then hands the address to `FeedFetcher`. Both fetched and failed results go to
 * `FeedPageBuilder`, which writes the page file, and `pageWritten` then loads that file into the
 * ContainedWebView. `buildControls` must run before `Form_Load`, because `Form_Load` uses the
 * builder, the grid and the Escape shortcut.
 */
#include "News.h"

#include "FeedAddress.h"
#include "FeedFetcher.h"
#include "FeedPage.h"
#include "FeedPageBuilder.h"
#include "core/Buttons.h"
#include "core/OnlineState.h"
#include "core/SharedFlags.h"
#include "db/DataControl.h"
#include "db/DigitForms.h"
#include "files/ProgramFolder.h"
#include "settings/AppSettings.h"
#include "ui/CaretAtEndOnFocus.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"
#include "ui/DirectionalItemDelegate.h"
#include "ui/EditorMessages.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/MixedTextBox.h"
#include "ui/ReadingOrder.h"
#include "ui/Twips.h"
#include "ui/WindowDragHandle.h"
#include "web/ContainedWebView.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// What the address box starts with and returns to when the panel closes; Save counts an address
// equal to it as not entered.
const QString AddressPrompt = u"http://"_s;
// Column names in the order `m_records` takes them, so a loaded record's texts come back as title
// first, then address.
const QString TitleColumn = u"Onvan"_s;
const QString AddressColumn = u"Address"_s;
// Told when the record asked for by id is no longer there, whether on load, on delete (through
// TellRecordProblem) or on save (Saved::Gone).
const QString Gone = u"اين سايت خبري ديگر وجود ندارد."_s;

// Geometry of the window, in pixels.
constexpr int WindowWidth = TwipsToPixels(15015);
// The list below the header is WindowHeight - 32 - 40 pixels high: the header strip takes 32 and
// the button row 40.
constexpr int WindowHeight = TwipsToPixels(8880);
constexpr int HeaderHeight = 32;
constexpr int ListWidth = TwipsToPixels(2295);
constexpr int ButtonRowHeight = 40;
// Left edge of SiteBox: the unfolded value is used while the list shows, the folded one while the
// page has the whole width.
constexpr int PanelLeftUnfolded = TwipsToPixels(4800);
constexpr int PanelLeftFolded = TwipsToPixels(3765);

// What the feed page may do: show its own page file, read that file and the shipped style sheet,
// run no script, and send the links the user follows to the desktop browser.
WebRules feedPageRules()
{
    WebRules rules;
    const QString page = QFileInfo(News::pageFile()).absoluteFilePath();
    // Only this one absolute path is shown inside the view; by the comment above, any other link
    // goes to the desktop browser.
    rules.showsInView = [page](const QUrl &url) {
        return url.isLocalFile() && QFileInfo(url.toLocalFile()).absoluteFilePath() == page;
    };
    rules.runsScript = false;
    rules.handOut = WebRules::HandOut::Clicks;
    // The page links its style sheet beside itself, in the data folder; it is read from the
    // installation, where the shipped one is.
    const QString styleSheet = QFileInfo(InstalledFile(u"rss.css"_s)).absoluteFilePath();
    const QString besidePage = QFileInfo(page).dir().filePath(u"rss.css"_s);
    rules.readableFiles = {page, styleSheet};
    // When the data folder is the installation folder, both paths are the same file, and no entry
    // that maps a path to itself is added.
    if (besidePage != styleSheet)
        rules.filesElsewhere.insert(besidePage, styleSheet);
    return rules;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

// A caption stored with its colon first reads with the colon after the word.
QLabel *makeCaption(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    QLabel *label = makeLabel(parent, name, text, geometry);
    label->setAlignment(Qt::AlignVCenter);
    // ShowColonAfterWord moves a colon stored first, as in ": عنوان سايت", to after the word.
    ShowColonAfterWord(label);
    return label;
}

QWidget *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    QWidget *button = MakeButton(parent, name, caption);
    button->setGeometry(geometry);
    return button;
}

} // namespace

News::News(QWidget *parent, std::function<QString()> onlineFlag)
    : QDialog(parent), m_onlineFlag(std::move(onlineFlag))
{
    // Without a reader, the flag is made from IsOnline in the same two words, so VSG_Click needs
    // no other case.
    if (!m_onlineFlag)
        m_onlineFlag = [] { return IsOnline() ? u"True"_s : u"False"_s; };
    SetUpDialog(this, u"News"_s, u"خبرخوان"_s);
    setFixedSize(WindowWidth, WindowHeight);
    // Controls come first: Form_Load writes a page through `m_page`, reads the list into the grid
    // and enables `m_escape`.
    buildControls();
    Form_Load();
}

News::~News()
{
    // Whatever closed the window, no editor finds the flag set by it.
    EditFlag = false;
}

QString News::pageFile()
{
    return ProgramFile(u"rss.htm"_s);
}

void News::buildControls()
{
    // Right-aligned title: x = WindowWidth - 160 with a width of 150 leaves a 10-pixel margin at
    // the right edge.
    Label16 = makeLabel(this, u"Label16"_s, u"خبرخوان"_s, QRect(WindowWidth - 160, 0, 150, HeaderHeight));
    Label16->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    QFont titleFont = Label16->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    Label16->setFont(titleFont);

    ExitBox = new QWidget(this);
    ExitBox->setObjectName(u"ExitBox"_s);
    ExitBox->setGeometry(0, 0, ListWidth, HeaderHeight);
    ExitBox->setAutoFillBackground(true);
    QPalette grey = ExitBox->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    ExitBox->setPalette(grey);
    // Inset 4 pixels into the 32-pixel strip, so its height is 32 - 8 = 24.
    Btn_ExitBox = makeButton(ExitBox, u"Btn_ExitBox"_s, u"x"_s, QRect(4, 4, 26, HeaderHeight - 8));
    Btn_ExitBox->setToolTip(u"بستن ليست"_s);
    OnClick(Btn_ExitBox, this, [this] { Btn_ExitBox_Click(); });

    // Column 0 holds the id text with the id number under Qt::UserRole, which currentId reads;
    // column 2 holds the address, which currentAddress reads.
    m_rows = new QStandardItemModel(0, 3, this);
    m_rows->setHorizontalHeaderLabels({u"."_s, u"ليست سايت ها"_s, u"آدرس"_s});
    VSG = new QTableView(this);
    VSG->setObjectName(u"VSG"_s);
    VSG->setGeometry(0, HeaderHeight, ListWidth, WindowHeight - HeaderHeight - ButtonRowHeight);
    VSG->setModel(m_rows);
    // No editing and single whole-row selection, so the current index's row always names exactly
    // one feed.
    VSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSG->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSG->setSelectionMode(QAbstractItemView::SingleSelection);
    VSG->verticalHeader()->hide();
    // Addresses read left to right, cut at their end; titles as their first letter does.
    VSG->setItemDelegate(new DirectionalItemDelegate(VSG));
    VSG->setColumnWidth(0, TwipsToPixels(420));
    VSG->setColumnWidth(1, TwipsToPixels(2055));
    VSG->setColumnWidth(2, TwipsToPixels(3090));
    // QTableView::clicked fires only for a mouse click on an item, so moving through the rows with
    // the keyboard fetches nothing.
    connect(VSG, &QTableView::clicked, this, &News::VSG_Click);

    // Buttons 30 high sit 5 pixels into the 40-pixel row. Each is 42 wide with an 8-pixel gap,
    // packed from the list's right edge: Add at ListWidth - 46, Edit at - 96, Delete at - 146.
    const int buttonTop = WindowHeight - ButtonRowHeight + 5;
    cmd_Add = makeButton(this, u"cmd_Add"_s, QString(), QRect(ListWidth - 46, buttonTop, 42, 30));
    cmd_Edit = makeButton(this, u"cmd_Edit"_s, QString(), QRect(ListWidth - 96, buttonTop, 42, 30));
    cmd_Delete = makeButton(this, u"cmd_Delete"_s, QString(), QRect(ListWidth - 146, buttonTop, 42, 30));
    SetButtonPicture(cmd_Add, QIcon(u":/icons/1.svg"_s).pixmap(22, 22));
    SetButtonPicture(cmd_Edit, QIcon(u":/icons/2.svg"_s).pixmap(22, 22));
    SetButtonPicture(cmd_Delete, QIcon(u":/icons/3.svg"_s).pixmap(22, 22));
    cmd_Add->setToolTip(u"افزودن"_s);
    cmd_Edit->setToolTip(u"ويرايش"_s);
    cmd_Delete->setToolTip(u"حذف"_s);
    OnClick(cmd_Add, this, [this] { cmd_Add_Click(); });
    OnClick(cmd_Edit, this, [this] { cmd_Edit_Click(); });
    OnClick(cmd_Delete, this, [this] { cmd_Delete_Click(); });

    // Placed on the dialog, not in ExitBox, because folding hides ExitBox; it takes the same
    // corner while the list is folded.
    Btn_ShowBox = makeButton(this, u"Btn_ShowBox"_s, QString(), QRect(4, 4, 30, HeaderHeight - 8));
    SetButtonPicture(Btn_ShowBox, style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16));
    Btn_ShowBox->setToolTip(u"نمايش ليست"_s);
    Btn_ShowBox->hide();
    OnClick(Btn_ShowBox, this, [this] { Btn_ShowBox_Click(); });

    wb = new ContainedWebView(feedPageRules(), this);
    wb->setObjectName(u"wb"_s);
    // Fills the height below the header; Btn_ShowBox_Click restores exactly this x and width after
    // a fold.
    wb->setGeometry(TwipsToPixels(2310), HeaderHeight, TwipsToPixels(12705), WindowHeight - HeaderHeight);

    buildEditPanel();

    // Never shown; VSG_Click calls its slot directly to start a fetch.
    Command1 = new QPushButton(u"Command1"_s, this);
    Command1->setObjectName(u"Command1"_s);
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &News::Command1_Click);

    ado = new DataControl(u"Table_News"_s, this);
    ado->setObjectName(u"ado"_s);
    // Reads and writes the same table through `ado`, so a load, save or delete done here shows
    // after the next showList.
    m_records =
        std::make_unique<SimpleListRecords>(*ado, QStringList{TitleColumn, AddressColumn}, AddressColumn);

    m_page = new FeedPageBuilder(pageFile(), InstalledFile(u"rss.xsl"_s), this);
    connect(m_page, &FeedPageBuilder::written, this, &News::pageWritten);

    m_fetcher = new FeedFetcher(this);
    // Fetched bytes and content type go to the builder; a failure shows its own page. Both paths
    // go through the builder, so both end in pageWritten.
    connect(m_fetcher, &FeedFetcher::fetched, this,
            [this](const QByteArray &feed, const QString &contentType) {
                m_page->build({feed, contentType});
            });
    connect(m_fetcher, &FeedFetcher::failed, this,
            [this](const QString &reason) { showPage(FeedPage::fetchFailedPage(reason)); });

    // Escape closes the window from any control while key preview is on.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WindowShortcut makes Escape work whichever child of the dialog has focus.
    m_escape->setContext(Qt::WindowShortcut);
    connect(m_escape, &QShortcut::activated, this, &QDialog::reject);
}

void News::buildEditPanel()
{
    SiteBox = new QGroupBox(u"سايت خبري"_s, this);
    SiteBox->setObjectName(u"SiteBox"_s);
    SiteBox->setGeometry(PanelLeftUnfolded, TwipsToPixels(2760), 400, 236);
    SiteBox->setAutoFillBackground(true);
    SiteBox->hide();

    Image1 = makeLabel(SiteBox, u"Image1"_s, u"سايت خبري"_s, QRect(0, 0, 400, 28));
    Image1->setAutoFillBackground(true);
    Image1->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    Image1->setContentsMargins(0, 0, 38, 0);
    // Image1 is the panel's title strip and its drag handle; the 38-pixel right margin keeps its
    // text clear of cmd_SiteBox.
    Image1->setCursor(Qt::SizeAllCursor);
    QPalette strip = Image1->palette();
    strip.setColor(QPalette::Window, QColor(0x03, 0x61, 0xC2));
    strip.setColor(QPalette::WindowText, Qt::white);
    Image1->setPalette(strip);
    (new WindowDragHandle(SiteBox))->addHandle(Image1);

    // x = 400 - 32 = 368 with a width of 28, so it ends 4 pixels inside the panel's right edge.
    cmd_SiteBox = makeButton(SiteBox, u"cmd_SiteBox"_s, u"x"_s, QRect(400 - 32, 2, 28, 24));
    OnClick(cmd_SiteBox, this, [this] { cmd_SiteBox_Click(); });

    Label2 = makeCaption(SiteBox, u"Label2"_s, u": عنوان سايت"_s, QRect(300, 42, 90, 26));
    Text1 = new CaretAtEndOnFocus<QLineEdit>(SiteBox);
    Text1->setObjectName(u"Text1"_s);
    Text1->setGeometry(16, 42, 280, 26);
    ShowAsMixedText(Text1);

    Label3 = makeCaption(SiteBox, u"Label3"_s, u": RSS آدرس"_s, QRect(300, 78, 90, 26));
    // Starts with the prompt, matching what closePanel restores.
    Text2 = new CaretAtEndOnFocus<QLineEdit>(AddressPrompt, SiteBox);
    Text2->setObjectName(u"Text2"_s);
    Text2->setGeometry(16, 78, 280, 26);
    ShowLeftToRightValue(Text2);

    QLabel *examples[] = {
        makeLabel(SiteBox, u"Label4"_s, u"Example:"_s, QRect(16, 110, 280, 18)),
        makeLabel(SiteBox, u"Label5"_s, u"https://www.example.com/rss.xml"_s, QRect(16, 128, 280, 18)),
        makeLabel(SiteBox, u"Label6"_s, AppSettings::makerUrl(u"https"_s, u"/feed/"_s),
                  QRect(16, 146, 280, 18)),
    };
    for (QLabel *example : examples) {
        ShowLeftToRightValue(example);
        example->setAlignment(Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter);
        // Grey, left-aligned and selectable, so an example address can be copied into the box.
        example->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QPalette hint = example->palette();
        hint.setColor(QPalette::WindowText, Qt::gray);
        example->setPalette(hint);
    }

    cmd_Save = makeButton(SiteBox, u"cmd_Save"_s, u"ثبت / ذخيره"_s, QRect(296, 186, 90, 30));
    OnClick(cmd_Save, this, [this] { cmd_Save_Click(); });
    cmd_Cancel = makeButton(SiteBox, u"cmd_Cancel"_s, u"انصراف"_s, QRect(200, 186, 90, 30));
    OnClick(cmd_Cancel, this, [this] { cmd_Cancel_Click(); });

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, cmd_Save);
    setTabOrder(cmd_Save, cmd_Cancel);
}

void News::Form_Load()
{
    // The start page is written and shown before the list is read, then Escape is enabled.
    showPage(FeedPage::startPage());
    showList();
    setKeyPreview(true);
}

// The list query: every feed, newest first. The current row stays on its feed while that is
// listed, else it is the first; either way the grid shows its first column. A list that cannot
// be read is told and the grid keeps what it showed.
void News::showList()
{
    // Taken before the select, because the model is cleared below and the current index goes with
    // it.
    const qint64 current = currentId();
    if (!ado->select({}, {}, u"\"ID\" DESC"_s)) {
        Msg::failure(this, u"ليست سايت هاي خبري خوانده نشد."_s, ado->lastError());
        return;
    }
    // Cleared only after a successful select, which is why a failed read leaves the old rows.
    m_rows->removeRows(0, m_rows->rowCount());
    RecordSet &rows = ado->recordset();
    int currentRow = 0;
    for (rows.moveFirst(); !rows.isEof(); rows.moveNext()) {
        const qint64 rowId = rows.field(u"ID"_s).toLongLong();
        // With feeds 9, 7 and 3 listed in that order and 7 current, currentRow becomes 1, the row
        // count just before 7's row is added. If no row matches, such as id 0 when nothing was
        // current, row 0 is chosen.
        if (rowId == current)
            currentRow = m_rows->rowCount();
        auto *id = new QStandardItem(rows.text(u"ID"_s));
        id->setData(rowId, Qt::UserRole);
        auto *title = new QStandardItem(rows.text(TitleColumn));
        // At the cell's right, as every list's texts, whichever way it reads.
        title->setData(int(Qt::LayoutDirectionAuto), DirectionalItemDelegate::TextDirectionRole);
        title->setTextAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        auto *address = new QStandardItem(rows.text(AddressColumn));
        address->setData(int(Qt::LeftToRight), DirectionalItemDelegate::TextDirectionRole);
        m_rows->appendRow({id, title, address});
    }
    // Leaves the recordset on its first record rather than past its end.
    rows.moveFirst();
    // With no rows, no index is set, so currentId gives 0 and currentAddress gives empty text.
    if (m_rows->rowCount() > 0)
        VSG->setCurrentIndex(m_rows->index(currentRow, 0));
}

qint64 News::currentId() const
{
    const QModelIndex current = VSG->currentIndex();
    // 0 when no row is current; showList then finds no row with id 0 and picks the first.
    return current.isValid() ? m_rows->item(current.row(), 0)->data(Qt::UserRole).toLongLong() : 0;
}

QString News::currentAddress() const
{
    const QModelIndex current = VSG->currentIndex();
    return current.isValid() ? m_rows->item(current.row(), 2)->text() : QString();
}

void News::setKeyPreview(bool on)
{
    m_escape->setEnabled(on);
}

void News::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window only through key preview, which the open edit panel turns off.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void News::Btn_ExitBox_Click()
{
    // The cast gives the braced list one element type, QWidget *. The list, its strip and its
    // three buttons hide; the view then takes the full width from x 0.
    for (QWidget *widget : {ExitBox, static_cast<QWidget *>(VSG), cmd_Add, cmd_Edit, cmd_Delete})
        widget->hide();
    wb->setGeometry(0, wb->y(), WindowWidth, wb->height());
    SiteBox->move(PanelLeftFolded, SiteBox->y());
    Btn_ShowBox->show();
}

void News::Btn_ShowBox_Click()
{
    for (QWidget *widget : {ExitBox, static_cast<QWidget *>(VSG), cmd_Add, cmd_Edit, cmd_Delete})
        widget->show();
    // The same x and width as in buildControls, with its current y and height kept.
    wb->setGeometry(TwipsToPixels(2310), wb->y(), TwipsToPixels(12705), wb->height());
    SiteBox->move(PanelLeftUnfolded, SiteBox->y());
    Btn_ShowBox->hide();
}

void News::openPanel()
{
    SiteBox->show();
    // Raised so the panel is drawn above the view it overlaps.
    SiteBox->raise();
    // While the panel is open, Escape is off and the list's buttons are disabled, so no second
    // add, edit or delete can begin.
    setKeyPreview(false);
    for (QWidget *button : {cmd_Add, cmd_Edit, cmd_Delete})
        SetButtonEnabled(button, false);
}

void News::closePanel()
{
    SiteBox->hide();
    // Both fields are reset and EditFlag is cleared, so the next panel opens blank and saves as a
    // new feed unless Edit sets the flag again.
    Text1->clear();
    Text2->setText(AddressPrompt);
    EditFlag = false;
    setKeyPreview(true);
    for (QWidget *button : {cmd_Add, cmd_Edit, cmd_Delete})
        SetButtonEnabled(button, true);
}

void News::cmd_Add_Click()
{
    openPanel();
    Text1->setFocus();
}

void News::cmd_Edit_Click()
{
    // Refused when the list is empty or no row is current.
    if (m_rows->rowCount() < 1 || !VSG->currentIndex().isValid()) {
        Msg::refusal(this, u"موردي براي ويرايش وجود ندارد"_s);
        return;
    }
    // Set before the load; if the load fails, closePanel clears the flag again and the list is
    // read anew, which drops a row whose record is gone.
    EditFlag = true;
    EditID = currentId();
    openPanel();
    QStringList texts;
    // A true return means a problem was found and told; the panel then closes.
    if (TellRecordProblem(this, m_records->load(EditID, &texts), Gone, u"سايت خبري خوانده نشد."_s,
                          m_records->lastError())) {
        closePanel();
        showList();
        return;
    }
    // QStringList::value gives an empty string for a missing entry, so a short result leaves a box
    // empty instead of failing.
    ShowFromItsStart(Text1, texts.value(0));
    ShowFromItsStart(Text2, texts.value(1));
    Text1->setFocus();
    Text1->selectAll();
}

void News::cmd_Delete_Click()
{
    if (m_rows->rowCount() < 1 || !VSG->currentIndex().isValid()) {
        Msg::refusal(this, u"موردي براي حذف وجود ندارد"_s);
        return;
    }
    // The feed chosen when the question is asked: the list may be read anew while it is open.
    const qint64 id = currentId();
    if (Msg::ask(this, u"آيا مي خواهيد اين سايت را حذف کنيد ؟ "_s, QMessageBox::Warning))
        TellRecordProblem(this, m_records->remove(id), Gone, u"سايت خبري حذف نشد."_s, m_records->lastError());
    showList();
}

void News::cmd_Save_Click()
{
    // An empty title, an empty address or the untouched prompt is refused before any save is
    // tried.
    if (Text1->text().isEmpty() || Text2->text().isEmpty() || Text2->text() == AddressPrompt) {
        Msg::refusal(this, RightToLeftReading(u" را وارد کنيد RSS لطفاً عنوان سايت و آدرس "_s));
        return;
    }
    // An address typed with Persian or Arabic-Indic digits ("http://۱۲۷.۰.۰.۱/") is kept with the
    // Latin digits a web address has.
    switch (m_records->save(EditFlag ? std::optional(EditID) : std::nullopt,
                            {Text1->text(), WithLatinDigits(Text2->text())})) {
    // Taken and Failed return with the panel open and the typed text kept, so the user can correct
    // it and save again.
    case SimpleListRecords::Saved::Taken:
        Msg::refusal(this, u"اين آدرس RSS قبلاً ثبت شده است"_s);
        Text2->setFocus();
        Text2->selectAll();
        return;
    case SimpleListRecords::Saved::Failed:
        Msg::failure(this, u"سايت خبري ذخيره نشد."_s, m_records->lastError());
        return;
    case SimpleListRecords::Saved::Gone:
        // Told, and the panel closes as after a save.
        Msg::refusal(this, Gone);
        break;
    case SimpleListRecords::Saved::Done:
        break;
    }
    // The list is read before the panel closes; closePanel then enables the list's buttons again.
    showList();
    closePanel();
    Text1->setFocus();
}

void News::cmd_Cancel_Click()
{
    closePanel();
}

void News::cmd_SiteBox_Click()
{
    closePanel();
}

void News::VSG_Click()
{
    const QString online = m_onlineFlag();
    // Only the exact words "True" and "False" act; any other value of the flag does nothing.
    if (online == u"True"_s)
        Command1_Click();
    else if (online == u"False"_s)
        Msg::refusal(this, u"کاربر گرامي؛ شما به اينترنت متصل نيستيد"_s);
}

void News::Command1_Click()
{
    // A fetch still running for an earlier click is cancelled, and the failure notice is armed
    // again for this click.
    m_fetcher->cancel();
    m_pageFailureTold = false;
    const QString address = currentAddress();
    if (address.isEmpty()) {
        showPage(FeedPage::emptyAddressPage());
        return;
    }
    const QUrl url(FeedFetchAddress(address), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty()) {
        // Told in the page's own words: the link is to be checked.
        showPage(FeedPage::emptyAddressPage());
        return;
    }
    // The loading page is written before the fetch starts, so it shows while the fetch waits.
    showPage(FeedPage::loadingPage());
    m_fetcher->fetch(url);
}

// Has the page file written and then shown, dropping the feed page in the making.
void News::showPage(const QString &text)
{
    m_page->write(text);
}

// A file that cannot be written stays as it was, and the user is told, once for each click
// (the loading page and the feed's page fail alike).
void News::pageWritten(bool written, const QString &cause)
{
    // Only the first failed write after a click is told: if the loading page fails, the feed
    // page's failure stays silent.
    if (!written && !m_pageFailureTold) {
        m_pageFailureTold = true;
        Msg::failure(this, u"صفحه خبرها به روز نشد."_s,
                     u"پرونده «%1» نوشته نشد: %2"_s.arg(QDir::toNativeSeparators(pageFile()), cause));
    }
    // Shown either way: a failed write leaves the previous file, and that file is loaded.
    showPageFile();
}

void News::showPageFile()
{
    wb->setUrl(QUrl::fromLocalFile(QFileInfo(pageFile()).absoluteFilePath()));
}

void News::done(int result)
{
    // The fetch and the page build are cancelled so no result comes back to a closed dialog. The
    // flag is cleared here too, because done runs for accept and reject alike.
    m_fetcher->cancel();
    m_page->cancel();
    EditFlag = false;
    QDialog::done(result);
}
