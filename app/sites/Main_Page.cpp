#include "Main_Page.h"

#include "AdvertPageRules.h"
#include "MainCommands.h"
#include "MainDateText.h"
#include "MainRibbon.h"
#include "QuickBox.h"
#include "SiteColumns.h"
#include "SiteListMenu.h"
#include "SiteListModel.h"
#include "core/Buttons.h"
#include "core/OnlineState.h"
#include "core/Options.h"
#include "core/Settings.h"
#include "core/SharedFlags.h"
#include "credentials/SignedInVault.h"
#include "db/DataControl.h"
#include "ribbon/RibbonBar.h"
#include "settings/AppSettings.h"
#include "ui/CaretAtEndOnFocus.h"
#include "ui/ColonCaption.h"
#include "ui/DirectionalItemDelegate.h"
#include "ui/Fonts.h"
#include "ui/KeepARowCurrent.h"
#include "ui/ListMessages.h"
#include "ui/MessageBoxes.h"
#include "ui/ReactivationWatcher.h"
#include "ui/ScreenPlacement.h"
#include "ui/Twips.h"
#include "ui/UnaskedWindows.h"
#include "ui/WholeCaptionHeader.h"
#include "update/FetchUrlText.h"
#include "update/UpdateCheck.h"
#include "web/ContainedWebView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString AdvertPath = u"/uploads/adv/korvel.html"_s;

} // namespace

Main_Page::Main_Page(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(u"Main_Page"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"کورول - صفحه اصلي"_s);
    setFont(PersianDigitsFont());
    setFixedSize(1000, 660);
    buildControls();
    // The list is read again when a window of the program that this one opened (an editor,
    // the options) closes; the first showing reads it on its own.
    connect(new ReactivationWatcher(this), &ReactivationWatcher::reactivated, this, [this] {
        if (m_shownOnce)
            Form_Activate();
    });
    Form_Load();
}

Main_Page::~Main_Page() = default;

QTimer *Main_Page::makeTimer(const QString &name, int interval, void (Main_Page::*handler)())
{
    auto *timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, handler);
    return timer;
}

void Main_Page::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(u"CentralArea"_s);
    auto *page = new QVBoxLayout(central);
    page->setContentsMargins(8, 6, 8, 4);
    page->setSpacing(6);

    auto *top = new QHBoxLayout;
    auto *searchBox = new QWidget(central);
    searchBox->setObjectName(u"SearchBox"_s);
    auto *searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(0, 0, 0, 0);
    auto *searchCaption = new QLabel(u":جستجوي هوشمند"_s, searchBox);
    ShowColonAfterWord(searchCaption);
    searchCaption->setObjectName(u"Label_Search"_s);
    Text1 = new CaretAtEndOnFocus<QLineEdit>(searchBox);
    Text1->setObjectName(u"Text1"_s);
    Text1->setFixedWidth(260);
    connect(Text1, &QLineEdit::textChanged, this, &Main_Page::Text1_Change);
    Button_Refresh = MakeButton(searchBox, u"Button_Refresh"_s, u"↻"_s);
    Button_Refresh->setToolTip(u"بازخواني ليست"_s);
    Button_Refresh->setFixedWidth(32);
    OnClick(Button_Refresh, this, [this] { Button_Refresh_Click(); });
    Button_Sort = MakeButton(searchBox, u"Button_Sort"_s, u"⇅"_s);
    Button_Sort->setToolTip(u"مرتب سازي"_s);
    Button_Sort->setFixedWidth(32);
    OnClick(Button_Sort, this, [this] { Button_Sort_Click(); });
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(Text1);
    searchRow->addWidget(Button_Refresh);
    searchRow->addWidget(Button_Sort);
    top->addWidget(searchBox);
    top->addStretch();

    Label2 = new QLabel(u"تعداد"_s, central);
    Label2->setObjectName(u"Label2"_s);
    ShowColonAfterWord(Label2);
    top->addWidget(Label2);
    top->addSpacing(16);
    auto *dateBox = new QWidget(central);
    dateBox->setObjectName(u"DateBox"_s);
    auto *dateRow = new QHBoxLayout(dateBox);
    dateRow->setContentsMargins(0, 0, 0, 0);
    Label8 = new QLabel(dateBox);
    Label8->setObjectName(u"Label8"_s);
    dateRow->addWidget(Label8);
    top->addWidget(dateBox);
    page->addLayout(top);

    m_list = new SiteListModel(this);
    VSG = new QTableView(central);
    VSG->setObjectName(u"VSG"_s);
    VSG->setHorizontalHeader(new WholeCaptionHeader(Qt::Horizontal, VSG));
    VSG->setModel(m_list);
    VSG->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSG->setSelectionMode(QAbstractItemView::SingleSelection);
    VSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSG->setContextMenuPolicy(Qt::NoContextMenu);
    VSG->verticalHeader()->hide();
    VSG->verticalHeader()->setDefaultSectionSize(22);
    VSG->horizontalHeader()->setSortIndicator(SiteColumnIndex::ID, Qt::DescendingOrder);
    VSG->setSortingEnabled(true);
    // A click on the header of a column that has no order (the sealed passwords) leaves the
    // order, and the header's mark of it, as they were; so does an order that cannot be read.
    const auto markListedOrder = [this] {
        const QSignalBlocker blocker(VSG->horizontalHeader());
        VSG->horizontalHeader()->setSortIndicator(m_list->sortColumn(), m_list->sortOrder());
    };
    connect(VSG->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this, markListedOrder](int column) {
                if (!m_list->isSortable(column))
                    markListedOrder();
            });
    connect(m_list, &LazyListModel::readFailed, this, markListedOrder);
    VSG->setItemDelegate(new DirectionalItemDelegate(VSG));
    // The header would otherwise keep every column at least as wide as its font suggests.
    VSG->horizontalHeader()->setMinimumSectionSize(TwipsToPixels(300));
    for (int column = 0; column < SiteColumnCount; ++column)
        VSG->setColumnWidth(column, TwipsToPixels(SiteColumns.at(size_t(column)).widthTwips));
    VSG->viewport()->installEventFilter(this);
    // Whatever reads the list again (a search, a refresh, a sort by a header click), the grid
    // has a chosen row while it has rows, so the commands act on the row it shows as chosen.
    KeepARowCurrent(VSG, SiteColumnIndex::Onvan);
    connect(VSG, &QTableView::clicked, this, [this] { VSG_Click(); });
    page->addWidget(VSG);

    m_advertArea = new QWidget(central);
    m_advertArea->setObjectName(u"AdvertArea"_s);
    m_advertArea->setFixedHeight(TwipsToPixels(7010 - 5900));
    auto *advertLayout = new QVBoxLayout(m_advertArea);
    advertLayout->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_advertArea);
    page->addStretch();
    setCentralWidget(central);

    m_quickBox = new QuickBox([this](int column) { return currentText(column); }, this);

    // State holders, never shown.
    auto *stateBox = new QWidget(this);
    stateBox->setObjectName(u"StateBox"_s);
    stateBox->hide();
    Label1 = new QLabel(u"Label1"_s, stateBox);
    Label1->setObjectName(u"Label1"_s);
    Label4 = new QLabel(u"#"_s, stateBox);
    Label4->setObjectName(u"Label4"_s);
    Text2 = new QLineEdit(u"0"_s, stateBox);
    Text2->setObjectName(u"Text2"_s);
    Text3 = new QLineEdit(u"0"_s, stateBox);
    Text3->setObjectName(u"Text3"_s);

    ado = new DataControl(u"Table_Site"_s, this);
    ado->setObjectName(u"ado"_s);
    // A restore has the window let go of the database before it replaces the file, and gives
    // it back when the restore stops short.
    connect(ado, &DataControl::connectionChanged, this, [this] {
        m_list->setConnection(ado->connection());
        // One left closed (another program held the file) is tried again when the window
        // next becomes active, not at once.
        if (ado->isOpen())
            refreshList();
    });

    Timer1 = makeTimer(u"Timer1"_s, 1, &Main_Page::Timer1_Timer);
    Timer2 = makeTimer(u"Timer2"_s, 0, &Main_Page::Timer2_Timer);
    Timer3 = makeTimer(u"Timer3"_s, 1, &Main_Page::Timer3_Timer);
    Timer4 = makeTimer(u"Timer4"_s, 10, &Main_Page::Timer4_Timer);
    Timer5 = makeTimer(u"Timer5"_s, 5000, &Main_Page::Timer5_Timer);
}

void Main_Page::Form_Load()
{
    CentreOnScreen(this);
    CommandBars = BuildRibbon(this);
    m_commands = new MainCommands(*this, this);
    connect(CommandBars, &RibbonBar::execute, m_commands, &MainCommands::CommandBars_Execute);
    m_menu = new SiteListMenu(*this, *m_commands, this);

    if (ado->open()) {
        m_list->setConnection(ado->connection());
        TellBackgroundListFailures(this, m_list);
        if (!m_list->showAll())
            TellListNotRead(this, *m_list);
        showCounts();
    } else {
        Msg::refusal(this, ado->lastError());
    }

    Timer2_Timer();
    Label1->setText(IsOnline() ? u"True"_s : u"False"_s);
    layOut(Label1->text() == u"True"_s);
    applyQuickBoxOption();
    Ref_List_Click();

    Timer1->start();
    // Online at the start, the advert's timers start once the window has been painted
    // (paintEvent): the browser they make takes a while to start, and the window shows first.
    m_advertDue = Label1->text() == u"True"_s;
    Timer5->start();
}

void Main_Page::layOut(bool online)
{
    if (online) {
        VSG->setFixedHeight(TwipsToPixels(5900));
        m_quickBox->move(12, TwipsToPixels(4440));
        m_advertArea->show();
    } else {
        // Offline no browser is made at all, so nothing is fetched.
        hideAdvert();
        Timer3->stop();
        Timer4->stop();
        VSG->setFixedHeight(TwipsToPixels(7010));
        m_quickBox->move(12, TwipsToPixels(5520));
    }
    m_quickBox->raise();
}

void Main_Page::hideAdvert()
{
    if (WebBrowser1) {
        WebBrowser1->setUrl(QUrl(u"about:blank"_s));
        WebBrowser1->hide();
    }
    m_advertArea->hide();
}

void Main_Page::makeAdvertView()
{
    WebBrowser1 = new ContainedWebView(AdvertPageRules(), m_advertArea);
    WebBrowser1->setObjectName(u"WebBrowser1"_s);
    m_advertArea->layout()->addWidget(WebBrowser1);
    connect(WebBrowser1, &QWebEngineView::loadFinished, this, [this] {
        // No border and no scroll bars around the advert.
        WebBrowser1->page()->runJavaScript(u"if (document.body) { document.body.style.border = 'none';"
                                           u" document.body.style.overflow = 'hidden';"
                                           u" document.body.setAttribute('scroll', 'no'); }"_s,
                                           QWebEngineScript::ApplicationWorld);
    });
}

void Main_Page::navigateToAdvert()
{
    // The browser is made on the first navigation, and only while online.
    if (Label1->text() != u"True"_s)
        return;
    if (!WebBrowser1)
        makeAdvertView();
    WebBrowser1->setUrl(QUrl(AppSettings::makerUrl(u"https"_s, AdvertPath)));
}

void Main_Page::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (std::exchange(m_advertDue, false)) {
        Timer3->start();
        Timer4->start();
    }
}

void Main_Page::showCounts()
{
    // Counting reads the whole table: on a worker, the labels following when it ends.
    ado->countAllOffThread([this](qint64 count) {
        if (count < 0)
            return;
        Label4->setText(QString::number(count));
        Label2->setText(Label4->text() + u' ' + u" :تعداد کل"_s);
    });
}

void Main_Page::applyQuickBoxOption()
{
    m_quickBox->setVisible(Options::showQuickBox());
}

void Main_Page::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        Form_Activate();
    }
}

void Main_Page::Form_Activate()
{
    refreshList();
    if (Text3->text() == u"1"_s)
        applyQuickBoxOption();
}

void Main_Page::refreshList()
{
    // A restore that stopped short gives the database back; if another program held it locked
    // just then, the list takes it now.
    if (!ado->isOpen()) {
        if (ado->hasLetGo() || !ado->open())
            return;
        m_list->setConnection(ado->connection());
    }
    showCounts();
    Text1_Change();
}

void Main_Page::Timer1_Timer()
{
    Timer1->stop();
    statusBar()->show();
}

void Main_Page::Timer2_Timer()
{
    Label8->setText(MainDateText(QDate::currentDate()));
}

void Main_Page::Timer3_Timer()
{
    Timer3->stop();
    navigateToAdvert();
    if (WebBrowser1)
        WebBrowser1->hide();
}

void Main_Page::Timer4_Timer()
{
    Timer4->stop();
    navigateToAdvert();
    if (WebBrowser1)
        WebBrowser1->show();
    Text1->setFocus();
}

void Main_Page::Timer5_Timer()
{
    Timer5->stop();
    Label1->setText(IsOnline() ? u"True"_s : u"False"_s);
    if (Label1->text() != u"True"_s)
        return;
    // The answer is awaited without holding the window back; the check goes on when it comes.
    FetchUrlText(UpdateFlagFileAddress(), this, [this](const QString &answer) {
        Text2->setText(answer);
        if (AnnouncesNewVersion(Text2->text()))
            UnaskedWindows::open(this, [this] { OfferNewVersion(this); });
    });
}

void Main_Page::Ref_List_Click()
{
    for (int column = 0; column < SiteColumnCount; ++column)
        VSG->setColumnHidden(column, !Options::columnShown(column));
    Text1->setFocus();
}

void Main_Page::Text1_Change()
{
    if (ado->isOpen() && !m_list->showMatching(Text1->text()))
        TellListNotRead(this, *m_list);
    Ref_List_Click();
    MoveCaretToEnd(Text1);
}

void Main_Page::Button_Refresh_Click()
{
    if (ado->isOpen() && !m_list->showAll())
        TellListNotRead(this, *m_list);
    Text1->setText(QString());
    Text1->setFocus();
    Ref_List_Click();
}

void Main_Page::Button_Sort_Click()
{
    Msg::success(this, u"براي مرتب سازي بر اساس حروف الفبا، روي عنوان ستون کليک کنيد"_s);
    Text1->setFocus();
}

QString Main_Page::currentText(int column) const
{
    const QModelIndex current = VSG->currentIndex();
    if (!current.isValid())
        return {};
    // The ID is the list's own, even where the row's cells cannot be read.
    if (column == SiteColumnIndex::ID)
        return QString::number(m_list->idAt(current.row()));
    return m_list->textAt(current.row(), column);
}

void Main_Page::VSG_Click()
{
    if (m_quickBox->isVisible())
        m_quickBox->enableForCurrentRow();
}

void Main_Page::VSG_DblClick()
{
    m_commands->editSite();
}

QAbstractItemView *Main_Page::siteList()
{
    return VSG;
}

int Main_Page::listRowCount()
{
    return m_list->rowCount();
}

ListedRows Main_Page::wholeList(const QList<int> &columns)
{
    return m_list->listed(columns);
}

void Main_Page::runListQuery()
{
    if (ado->isOpen() && !m_list->showAll())
        TellListNotRead(this, *m_list);
}

void Main_Page::focusSearchBox()
{
    Text1->setFocus();
}

void Main_Page::setSettingsChangedFlag(const QString &value)
{
    Text3->setText(value);
}

void Main_Page::endProgram()
{
    SignedInVault::close();
    QCoreApplication::exit(0);
}

bool Main_Page::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == VSG->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            const QModelIndex at = VSG->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (at.isValid())
                VSG->setCurrentIndex(at);
            VSG_DblClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Main_Page::closeEvent(QCloseEvent *event)
{
    event->accept();
    endProgram();
}
