/*
 * Runs the phone book dialog. The constructor makes a data control for the contacts table, builds
 * every control and then loads. Form_Load opens the data control, hands its connection to the list
 * model shown in VSG, and reads the list and the count. Typing in the search box narrows the list
 * through the model. Any change of the current row refreshes the hidden Text2 and the call button.
 * Form_Activate reads the list and count again on the first show, on each reactivation and on
 * Refresh, and the buttons act on the current row's contact.
 */
#include "Phone.h"

#include "Contact.h"
#include "ContactListModel.h"
#include "ContactListReport.h"
#include "ContactRecords.h"
#include "core/Buttons.h"
#include "core/SharedFlags.h"
#include "db/DataControl.h"
#include "shell/Shell.h"
#include "ui/CaretAtEndOnFocus.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"
#include "ui/DirectionalItemDelegate.h"
#include "ui/EditorMessages.h"
#include "ui/KeepARowCurrent.h"
#include "ui/ListMessages.h"
#include "ui/MessageBoxes.h"
#include "ui/Pictures.h"
#include "ui/ReactivationWatcher.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

const QString MobileCaption = u"تلفن همراه"_s;
const QString CallQuestion = u"ارتباط تلفني با مخاطب، از طريق مودم ديال آپ امکان پذير است\n"
                             u"لذا شما بايد درايور مودم خود را بطور کامل نصب کنيد و کابل تلفن خانگي\n"
                             u"را به مودم ديال آپ وصل کنيد\n"
                             u"\n"
                             u"آيا تنظيمات را انجام داده و ميخواهيد ادامه دهيد ؟"_s;

} // namespace

Phone::Phone(QWidget *parent) : QDialog(parent), ado(new DataControl(u"Table_Contact"_s, this))
{
    SetUpDialog(this, u"Phone"_s, u"دفترچه تلفن"_s);
    // The size is fixed before buildControls, because every geometry there is worked out from
    // width() and height().
    setFixedSize(849, 560);
    ado->setObjectName(u"ado"_s);
    buildControls();
    // Each time the watcher reports that the window is active again, the list and the count are
    // read anew.
    connect(new ReactivationWatcher(this), &ReactivationWatcher::reactivated, this, &Phone::Form_Activate);
    // Runs after buildControls, because loading uses m_list, VSG, Label4 and the call button.
    Form_Load();
}

Phone::~Phone() = default;

void Phone::buildControls()
{
    Label16 = AddTitleStrip(this, u"دفترچه تلفن"_s);
    AeroGroupBox1 = new QGroupBox(this);
    AeroGroupBox1->setObjectName(u"AeroGroupBox1"_s);
    // The group box is inset 8 px on each side, below the title strip: at 849×560 it measures
    // 833×496.
    AeroGroupBox1->setGeometry(8, 56, width() - 16, height() - 64);
    const int inner = AeroGroupBox1->width();

    Label1 = new QLabel(u":جستجو"_s, AeroGroupBox1);
    Label1->setObjectName(u"Label1"_s);
    Label1->setAlignment(Qt::AlignVCenter);
    ShowColonAfterWord(Label1);
    // Controls are laid out from the group box's right edge inward. With `inner` at 833 the label
    // sits at x 775, the search box at 547 and Refresh at 509.
    Label1->setGeometry(inner - 58, 12, 50, 26);
    Text1 = new CaretAtEndOnFocus<QLineEdit>(AeroGroupBox1);
    Text1->setObjectName(u"Text1"_s);
    Text1->setGeometry(inner - 286, 12, 220, 26);
    connect(Text1, &QLineEdit::textChanged, this, &Phone::Text1_Change);
    Button_Refresh = MakeButton(AeroGroupBox1, u"Button_Refresh"_s, {});
    SetButtonPicture(Button_Refresh, RefreshPicture());
    Button_Refresh->setToolTip(u"بازخواني ليست"_s);
    Button_Refresh->setGeometry(inner - 324, 12, 32, 26);
    OnClick(Button_Refresh, this, [this] { Button_Refresh_Click(); });
    Button_Call = MakeButton(AeroGroupBox1, u"Button_Call"_s, u"تماس "_s);
    SetButtonPicture(Button_Call, PhonePicture(), PictureSide::Right);
    Button_Call->setGeometry(8, 10, 90, 28);
    OnClick(Button_Call, this, [this] { Button_Call_Click(); });

    m_list = new ContactListModel(this);
    VSG = new QTableView(AeroGroupBox1);
    VSG->setObjectName(u"VSG"_s);
    VSG->setModel(m_list);
    VSG->setItemDelegate(new DirectionalItemDelegate(VSG));
    VSG->setGeometry(8, 46, inner - 16, 400);
    VSG->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSG->setSelectionMode(QAbstractItemView::SingleSelection);
    VSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSG->verticalHeader()->hide();
    VSG->verticalHeader()->setDefaultSectionSize(22);
    // Must come after VSG's geometry is set, because it reads VSG->width().
    sizeColumns();
    // Lets eventFilter take double-clicks on the list before the view handles them.
    VSG->viewport()->installEventFilter(this);
    KeepARowCurrent(VSG, ContactListModel::Name);
    // The call button follows the current row, whether a click, a key or a reload moved it.
    connect(VSG->selectionModel(), &QItemSelectionModel::currentChanged, this, &Phone::VSG_Click);
    connect(m_list, &QAbstractItemModel::modelReset, this, &Phone::VSG_Click);
    connect(m_list, &QAbstractItemModel::layoutChanged, this, &Phone::VSG_Click);

    // The bottom row sits 40 px above the group box's bottom edge: y 456 at a height of 496.
    const int bottom = AeroGroupBox1->height() - 40;
    Button_Print = MakeButton(AeroGroupBox1, u"Button_Print"_s, u"چاپ ليست"_s);
    Button_Print->setGeometry(8, bottom, 100, 30);
    OnClick(Button_Print, this, [this] { Button_Print_Click(); });
    Button_Delete = MakeButton(AeroGroupBox1, u"Button_Delete"_s, u"حذف"_s);
    Button_Delete->setGeometry(116, bottom, 90, 30);
    OnClick(Button_Delete, this, [this] { Button_Delete_Click(); });
    Button_Edit = MakeButton(AeroGroupBox1, u"Button_Edit"_s, u"ويرايش"_s);
    Button_Edit->setGeometry(214, bottom, 90, 30);
    OnClick(Button_Edit, this, [this] { Button_Edit_Click(); });
    Button_Add = MakeButton(AeroGroupBox1, u"Button_Add"_s, u"مخاطب جديد"_s);
    Button_Add->setGeometry(312, bottom, 110, 30);
    OnClick(Button_Add, this, [this] { Button_Add_Click(); });

    // The count stands right beside its caption, on the caption's left, whatever its digits.
    constexpr Qt::Alignment AtTheRight = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    Label3 = new QLabel(u"تعداد کل:"_s, AeroGroupBox1);
    Label3->setObjectName(u"Label3"_s);
    Label3->setAlignment(AtTheRight);
    const int captionWidth = Label3->sizeHint().width();
    // The caption is as wide as its own text, so the count can be placed just to its left.
    Label3->setGeometry(inner - 8 - captionWidth, bottom, captionWidth, 30);
    Label4 = new QLabel(u"#"_s, AeroGroupBox1);
    Label4->setObjectName(u"Label4"_s);
    Label4->setAlignment(AtTheRight);
    // The count is 100 px wide and ends 4 px left of the caption.
    Label4->setGeometry(Label3->x() - 4 - 100, bottom, 100, 30);
    Label4->setStyleSheet(u"color: #008000;"_s);

    // Holds the current row's mobile number for the call button; never seen.
    Text2 = new QLineEdit(this);
    Text2->setObjectName(u"Text2"_s);
    Text2->hide();
}

void Phone::sizeColumns()
{
    // The designed widths, narrowed alike where the shown columns would not fit beside the
    // vertical scroll bar, so that no horizontal scroll bar hides the last column.
    int designed = 0;
    for (int column = 0; column < ContactListModel::ColumnCount; ++column) {
        VSG->setColumnHidden(column, !ContactListModel::columnShown(column));
        if (ContactListModel::columnShown(column))
            designed += ContactListModel::columnWidth(column);
    }
    // The vertical scroll bar's width is taken off as though it were always shown, along with the
    // frame on both sides.
    const int room = VSG->width() - 2 * VSG->frameWidth() -
                     VSG->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, VSG->verticalScrollBar());
    // Columns are only ever narrowed, never widened past their designed widths.
    const int total = qMin(designed, room);
    int given = 0;
    int designedSoFar = 0;
    for (int column = 0; column < ContactListModel::ColumnCount; ++column) {
        if (!ContactListModel::columnShown(column)) {
            // Hidden columns keep their designed width and take no part in `total`.
            VSG->setColumnWidth(column, ContactListModel::columnWidth(column));
            continue;
        }
        // Rounded on the running sums, so that the widths add up to exactly `total`.
        designedSoFar += ContactListModel::columnWidth(column);
        // Example: shown widths 100, 200 and 100 (designed 400) with room 301 give running ends
        // 75, 225 and 301, so the widths are 75, 150 and 76. The product is taken in qint64 so it
        // cannot overflow. With no shown column this line is never reached, so `designed` is never
        // zero here.
        const int upTo = int(qint64(designedSoFar) * total / designed);
        VSG->setColumnWidth(column, upTo - given);
        given = upTo;
    }
}

void Phone::Form_Load()
{
    if (ado->open()) {
        m_list->setConnection(ado->connection());
        TellBackgroundListFailures(this, m_list);
    } else
        Msg::refusal(this, ado->lastError());
    runListQuery();
    writeCount();
    // Sets the call button for whichever row is current after the first read.
    VSG_Click();
}

void Phone::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Only the first show triggers this here; later activations come through the reactivation
        // watcher.
        Form_Activate();
    }
}

void Phone::Form_Activate()
{
    runListQuery();
    writeCount();
    Text1->setFocus();
}

void Phone::runListQuery()
{
    // A failed read is reported, and the model keeps whatever it showed before.
    if (ado->isOpen() && !m_list->showAll())
        TellListNotRead(this, *m_list);
}

// Counted on a worker: a large phone book is not counted on the window's thread.
void Phone::writeCount()
{
    if (!ado->isOpen())
        return;
    ado->countAllOffThread([this](qint64 count) {
        // A negative count marks a failed count, and the label then keeps its earlier text (the
        // "#" it starts with).
        if (count >= 0)
            Label4->setText(QString::number(count));
    });
}

bool Phone::listIsEmpty() const
{
    return m_list->rowCount() < 1;
}

QString Phone::currentText(int column) const
{
    const QModelIndex current = VSG->currentIndex();
    return current.isValid() ? m_list->textAt(current.row(), column) : QString();
}

void Phone::Text1_Change()
{
    // Each change queries again with the search box's whole text.
    if (ado->isOpen() && !m_list->showMatching(Text1->text()))
        TellListNotRead(this, *m_list);
    MoveCaretToEnd(Text1);
}

void Phone::VSG_Click()
{
    // With no current row the cell reads as the header's caption, as in an empty list.
    const QModelIndex current = VSG->currentIndex();
    Text2->setText(current.isValid() ? currentText(ContactListModel::Mobile) : MobileCaption);
    // The button is disabled when there is no current row or no mobile number. It is also disabled
    // when the number reads exactly as the caption.
    SetButtonEnabled(Button_Call, !Text2->text().isEmpty() && Text2->text() != MobileCaption);
}

void Phone::VSG_DblClick()
{
    Button_Edit_Click();
}

void Phone::openEditor()
{
    Contact editor(this);
    // exec() returns only when the editor closes; nothing in this method reads the list again
    // afterwards.
    editor.exec();
}

void Phone::Button_Add_Click()
{
    openEditor();
}

void Phone::Button_Edit_Click()
{
    if (listIsEmpty()) {
        Msg::refusal(this, u"موردي براي ويرايش وجود ندارد"_s);
        return;
    }
    const QModelIndex current = VSG->currentIndex();
    // A list that has rows but no current row returns here without a message.
    if (!current.isValid())
        return;
    // EditFlag and EditID are set just before the editor opens. Add leaves both as they are.
    EditFlag = true;
    EditID = m_list->idAt(current.row());
    openEditor();
}

void Phone::Button_Delete_Click()
{
    if (listIsEmpty()) {
        Msg::refusal(this, u"موردي براي حذف وجود ندارد"_s);
        return;
    }
    // The contact chosen when the question is asked: the list may be read anew while it is open.
    const QModelIndex current = VSG->currentIndex();
    // 0 is only a placeholder: with no current row the question is never asked.
    const qint64 id = current.isValid() ? m_list->idAt(current.row()) : 0;
    if (current.isValid() &&
        Msg::ask(this, u" آيا مي خواهيد اين مخاطب را حذف کنيد ؟"_s, QMessageBox::Warning)) {
        ContactRecords contacts(*ado);
        // The outcome of remove() is passed on together with the text for a missing contact, the
        // failure caption and the last error.
        TellRecordProblem(this, contacts.remove(id), ContactRecords::missingText(), u"مخاطب حذف نشد."_s,
                          contacts.lastError());
    }
    // The list and count are read again whether the contact was deleted, the user declined or no
    // row was current.
    runListQuery();
    writeCount();
}

void Phone::Button_Refresh_Click()
{
    Form_Activate();
}

void Phone::Button_Print_Click()
{
    if (listIsEmpty()) {
        Msg::refusal(this, u"موردي براي چاپ وجود ندارد"_s);
        return;
    }
    // The report takes the model as it stands, so it is narrowed by the current search.
    ShowContactListReport(this, *m_list);
    runListQuery();
}

void Phone::Button_Call_Click()
{
    const QString number = currentText(ContactListModel::Mobile);
    // The question is asked even when the number is blank; the number is dialled as a tel URL only
    // after a yes and only when it is not blank.
    if (Msg::ask(this, CallQuestion, QMessageBox::Information) && !number.trimmed().isEmpty())
        Link(TelUrl(number).toString());
    Text1->setFocus();
}

bool Phone::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == VSG->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click outside any row keeps the current row, and the editor still opens for
        // that row.
        const QModelIndex at = VSG->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (at.isValid())
            VSG->setCurrentIndex(at);
        VSG_DblClick();
        // Returning true consumes the double-click, so the view never acts on it itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
