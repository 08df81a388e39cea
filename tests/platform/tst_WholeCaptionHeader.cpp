/*
 * Checks that WholeCaptionHeader leaves a column caption enough width to be drawn whole, both with
 * and without a sort arrow and when the caption is measured bold for a chosen row. ShownHeader
 * exposes the style option for a section, so the test can ask the style for the label rectangle
 * and compare its width with the caption's advance.
 */
#include "TestEnvironment.h"
#include "ui/Fonts.h"
#include "ui/WholeCaptionHeader.h"

#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// The header with the options it draws each section with in view.
class ShownHeader : public WholeCaptionHeader
{
public:
    using WholeCaptionHeader::WholeCaptionHeader;
    // Uses the header's protected initStyleOption and initStyleOptionForIndex, then sets rect to
    // the section's place in the viewport at the header's full height.
    QStyleOptionHeader optionFor(int section) const
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, section);
        option.rect = QRect(sectionViewportPosition(section), 0, sectionSize(section), height());
        return option;
    }
};

} // namespace

class tst_WholeCaptionHeader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void captionStaysWholeBesideTheSortArrow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sortedHere");
        QTest::addColumn<bool>("rowChosen");
        QTest::addColumn<bool>("arrow");
        // Only the 140-pixel sorted column expects an arrow. The 40-pixel sorted column must drop
        // it, and a column not sorted has none.
        QTest::newRow("narrow sorted column") << 40 << true << false << false;
        QTest::newRow("narrow sorted column over the chosen row") << 40 << true << true << false;
        QTest::newRow("wide sorted column") << 140 << true << true << true;
        QTest::newRow("narrow column sorted elsewhere") << 40 << false << false << false;
    }
    void captionStaysWholeBesideTheSortArrow()
    {
        QFETCH(int, width);
        QFETCH(bool, sortedHere);
        QFETCH(bool, rowChosen);
        QFETCH(bool, arrow);
        const QString caption = u"شماره"_s;
        QStandardItemModel model;
        for (int row = 0; row < 3; ++row)
            model.appendRow({new QStandardItem(QString::number(row)), new QStandardItem(u"سايت"_s)});
        model.setHorizontalHeaderLabels({caption, u"عنوان"_s});
        QTableView view;
        view.setFont(PersianDigitsFont());
        auto *header = new ShownHeader(Qt::Horizontal, &view);
        view.setHorizontalHeader(header);
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSortingEnabled(true);
        // When sortedHere is false, column 1 is sorted, so section 0 carries no indicator.
        view.sortByColumn(sortedHere ? 0 : 1, Qt::DescendingOrder);
        view.setColumnWidth(0, width);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, PatienceMs));
        // With whole-row selection, making a cell of row 0 current is expected to set State_On on
        // section 0.
        if (rowChosen)
            view.setCurrentIndex(model.index(0, 1));

        const QStyleOptionHeader option = header->optionFor(0);
        QCOMPARE(option.sortIndicator != QStyleOptionHeader::None, arrow);
        QCOMPARE(bool(option.state & QStyle::State_On), rowChosen);
        // The room the style leaves the caption holds it whole.
        QFont captionFont = header->font();
        // The caption is measured bold for a chosen row, matching the State_On checked above.
        captionFont.setBold(rowChosen);
        // SE_HeaderLabel is the room the style gives the label once the arrow's space is taken.
        const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        QVERIFY2(room.width() >= QFontMetrics(captionFont).horizontalAdvance(caption),
                 qPrintable(u"%1 pixels for %2"_s.arg(room.width())
                                .arg(QFontMetrics(captionFont).horizontalAdvance(caption))));
    }
};

KORVEL_TEST_MAIN(tst_WholeCaptionHeader)
#include "tst_WholeCaptionHeader.moc"
