/*
 * Builds the category dialog: a title box with an add/save button, a grid of Table_Category rows
 * with a hidden ID column, and edit and delete buttons. Reading and writing go through
 * SimpleListRecords over the data control, and the grid is refilled from the control's record set
 * after each change. EditFlag and EditID switch the save button between adding a row and updating
 * the one chosen by Edit.
 */
#include "Category.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"

#include "core/Buttons.h"
#include "core/SharedFlags.h"
#include "db/DataControl.h"
#include "ui/DirectionalItemDelegate.h"
#include "ui/EditorMessages.h"
#include "ui/MessageBoxes.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
// The save button shows AddCaption in add mode and SaveCaption while a category is being edited.
const QString AddCaption = u"اضافه"_s;
const QString SaveCaption = u"ذخيره"_s;
const QString CategoryColumn = u"Category"_s;
const QString Gone = u"اين دسته بندي ديگر وجود ندارد."_s;
} // namespace

Category::Category(QWidget *parent) : QDialog(parent)
{
    SetUpDialog(this, u"Category"_s, u"دسته بندي"_s);
    // The size is fixed before buildControls because the group box there takes the dialog's width
    // and height.
    setFixedSize(353, 513);
    buildControls();
    Form_Load();
}

void Category::buildControls()
{
    AeroGroupBox1 = new QGroupBox(this);
    AeroGroupBox1->setObjectName(u"AeroGroupBox1"_s);
    AeroGroupBox1->setGeometry(0, 0, width(), height());

    Label2 = new QLabel(u":عنوان"_s, AeroGroupBox1);
    Label2->setObjectName(u"Label2"_s);
    Label2->setGeometry(292, 17, 50, 22);
    Label2->setLayoutDirection(Qt::LeftToRight);
    Label2->setAlignment(Qt::AlignVCenter);
    ShowColonAfterWord(Label2);

    Text1 = new QLineEdit(AeroGroupBox1);
    Text1->setObjectName(u"Text1"_s);
    Text1->setGeometry(72, 16, 217, 24);
    Text1->setFont(QFont(u"Tahoma"_s, 9));
    Text1->setLayoutDirection(Qt::RightToLeft);
    connect(Text1, &QLineEdit::returnPressed, this, &Category::Button_Save_Click);

    Button_Save = MakeButton(AeroGroupBox1, u"Button_Save"_s, AddCaption);
    Button_Save->setGeometry(16, 15, 49, 26);
    OnClick(Button_Save, this, [this] { Button_Save_Click(); });

    // Column 0 holds the row's ID, hidden, with the number stored as UserRole data for Edit and
    // Delete. Column 1 shows the title.
    m_rows = new QStandardItemModel(0, 2, this);
    m_rows->setHorizontalHeaderLabels({u"."_s, u"عنوان دسته بندي"_s});
    VSG = new QTableView(AeroGroupBox1);
    VSG->setObjectName(u"VSG"_s);
    VSG->setGeometry(16, 53, 305, 393);
    VSG->setModel(m_rows);
    VSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSG->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSG->setSelectionMode(QAbstractItemView::SingleSelection);
    VSG->verticalHeader()->hide();
    VSG->setColumnWidth(0, 28);
    VSG->setColumnWidth(1, 285);
    VSG->setColumnHidden(0, true);
    // A category reads as its first letter does, a Latin one with the digits it holds.
    VSG->setItemDelegate(new DirectionalItemDelegate(VSG, Qt::LayoutDirectionAuto));

    Button_Edit = MakeButton(AeroGroupBox1, u"Button_Edit"_s, u"ويرايش"_s);
    Button_Edit->setGeometry(72, 456, 73, 26);
    OnClick(Button_Edit, this, [this] { Button_Edit_Click(); });

    Button_Delete = MakeButton(AeroGroupBox1, u"Button_Delete"_s, u"حذف"_s);
    Button_Delete->setGeometry(16, 456, 49, 26);
    OnClick(Button_Delete, this, [this] { Button_Delete_Click(); });

    ado = new DataControl(u"Table_Category"_s, this);
    ado->setObjectName(u"ado"_s);
    // m_records works on the same data control as the grid, so its loads change what showRows
    // reads.
    m_records = std::make_unique<SimpleListRecords>(*ado, QStringList{CategoryColumn}, CategoryColumn);

    setTabOrder(Text1, Button_Save);
    setTabOrder(Button_Save, VSG);
    setTabOrder(VSG, Button_Edit);
    setTabOrder(Button_Edit, Button_Delete);
    Text1->setFocus();
}

void Category::Form_Load()
{
    // Add mode, whatever an earlier window left in the flag.
    EditFlag = false;
    showList();
}

// The list query: every category, oldest first. A list that cannot be read is told and the
// grid keeps what it showed.
void Category::showList()
{
    if (!ado->select({}, {}, u"\"ID\""_s)) {
        Msg::failure(this, u"ليست دسته بندي ها خوانده نشد."_s, ado->lastError());
        return;
    }
    showRows();
}

// The grid shows the rows of the data control's last query; the record set stays on its first row.
void Category::showRows()
{
    // Emptying the model first keeps rows from piling up across refills.
    m_rows->removeRows(0, m_rows->rowCount());
    RecordSet &rows = ado->recordset();
    for (rows.moveFirst(); !rows.isEof(); rows.moveNext()) {
        auto *id = new QStandardItem(rows.text(u"ID"_s));
        id->setData(rows.field(u"ID"_s).toLongLong(), Qt::UserRole);
        auto *category = new QStandardItem(rows.text(CategoryColumn));
        // AlignAbsolute keeps right meaning right even under a right-to-left layout.
        category->setTextAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        m_rows->appendRow({id, category});
    }
    // The record set goes back to its first row, so code reading it after a refill starts there.
    rows.moveFirst();
    // Selecting the first row gives Edit and Delete a current row; an empty list leaves none.
    if (m_rows->rowCount() > 0)
        VSG->setCurrentIndex(m_rows->index(0, 1));
}

void Category::selectWholeText()
{
    Text1->setFocus();
    Text1->selectAll();
}

void Category::setAddMode()
{
    EditFlag = false;
    SetButtonCaption(Button_Save, AddCaption);
    SetButtonEnabled(Button_Edit, true);
    SetButtonEnabled(Button_Delete, true);
}

void Category::Button_Save_Click()
{
    if (Text1->text().isEmpty()) {
        Msg::refusal(this, u" لطفاً عنوان دسته بندي را وارد کنيد"_s);
        return;
    }
    // An ID is passed only in edit mode, and nullopt asks for a new row. For example, editing ID 7
    // passes 7 with the new title.
    switch (m_records->save(EditFlag ? std::optional(EditID) : std::nullopt, {Text1->text()})) {
    // A duplicate title keeps the typed text selected so it can be changed, and the mode stays as
    // it was.
    case SimpleListRecords::Saved::Taken:
        Msg::refusal(this, u"اين دسته بندي قبلاً ثبت شده است"_s);
        selectWholeText();
        return;
    // A failed write keeps the text and the mode for another try.
    case SimpleListRecords::Saved::Failed:
        Msg::failure(this, u"دسته بندي ذخيره نشد."_s, m_records->lastError());
        return;
    case SimpleListRecords::Saved::Gone:
        // Told, and the window goes back to add mode.
        Msg::refusal(this, Gone);
        break;
    case SimpleListRecords::Saved::Done:
        break;
    }
    // Done and Gone both clear the box, refresh the list and return to add mode.
    Text1->clear();
    showList();
    Text1->setFocus();
    setAddMode();
}

void Category::Button_Edit_Click()
{
    const QModelIndex current = VSG->currentIndex();
    if (!current.isValid()) {
        Msg::refusal(this, u"موردي براي ويرايش وجود ندارد"_s);
        return;
    }
    EditFlag = true;
    // The ID comes from the UserRole data of the hidden column in the current grid row.
    EditID = m_rows->item(current.row(), 0)->data(Qt::UserRole).toLongLong();
    SetButtonCaption(Button_Save, SaveCaption);
    // Edit and Delete stay disabled until the save puts the window back in add mode.
    SetButtonEnabled(Button_Delete, false);
    SetButtonEnabled(Button_Edit, false);

    QStringList texts;
    // A failed or vanished load undoes edit mode and reloads the full list.
    if (TellRecordProblem(this, m_records->load(EditID, &texts), Gone, u"دسته بندي خوانده نشد."_s,
                          m_records->lastError())) {
        setAddMode();
        showList();
        return;
    }
    // The grid shows the one category being edited until the save.
    showRows();
    Text1->setText(texts.value(0));
    selectWholeText();
}

void Category::Button_Delete_Click()
{
    if (ado->recordset().recordCount() < 1) {
        Msg::refusal(this, u"موردي براي حذف وجود ندارد"_s);
        return;
    }
    // The category chosen when the question is asked: the list may be read anew while it is open.
    const QModelIndex current = VSG->currentIndex();
    const qint64 id = current.isValid() ? m_rows->item(current.row(), 0)->data(Qt::UserRole).toLongLong() : 0;
    // The delete runs only when the user agrees and a row was current. The list is reloaded either
    // way.
    if (Msg::ask(this, u"آيا مي خواهيد اين دسته بندي را حذف کنيد ؟ "_s, QMessageBox::Warning) &&
        current.isValid())
        TellRecordProblem(this, m_records->remove(id), Gone, u"دسته بندي حذف نشد."_s, m_records->lastError());
    showList();
}

void Category::done(int result)
{
    // Closing always resets EditFlag, so the next window does not start in edit mode.
    EditFlag = false;
    QDialog::done(result);
}
