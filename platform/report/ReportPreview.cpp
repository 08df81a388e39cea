/*
 * Builds the preview dialog around a ReportPageView and a toolbar, and starts preparing the report
 * off the window's thread as soon as it is constructed. When preparation ends, prepared() hands
 * the layout to the view and turns on the tools that need pages. Until then isReady() is false and
 * the page and output tools stay off. The view and the toolbar keep each other in step: the view's
 * zoomChanged and currentPageChanged signals refresh the zoom and page boxes, and the tools call
 * setZoom, setFit and showPage on the view. Printing and saving share m_writingOut, so only one
 * output runs at a time.
 */
#include "ReportPreview.h"

#include "ReportDocument.h"
#include "ReportLayout.h"
#include "ReportOutput.h"
#include "ReportPageView.h"
#include "db/DigitForms.h"
#include "ui/FileChoice.h"
#include "ui/MessageBoxes.h"
#include "ui/Percent.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These are the percentages offered in the zoom box. The zoom in and out tools step by a factor of
// 1.25 instead, so they need not land on these values.
constexpr int ZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

} // namespace

ReportPreview::ReportPreview(ReportDesign design, ReportSource source, QWidget *owner)
    : QDialog(owner), m_design(std::move(design))
{
    setObjectName(m_design.name);
    setWindowTitle(m_design.caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_view = new ReportPageView(this);
    m_view->setObjectName(u"Pages"_s);
    m_view->setNotice(u"در حال آماده سازي گزارش ..."_s);
    buildToolBar();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tools);
    column->addWidget(m_view, 1);
    // The dialog is sized from the owner's screen when there is an owner: at most 900 wide and 85%
    // of the available height. For example, a 1920×1040 room gives 900×884.
    if (const QScreen *shown = (owner ? owner->screen() : screen())) {
        const QRect room = shown->availableGeometry();
        resize(qMin(room.width(), 900), room.height() * 85 / 100);
    }
    m_view->setFocus();

    // The records are read and laid out away from the window's thread.
    m_preparation.start(
        [design = m_design, source = std::move(source)](const WorkStop &stopped) {
            QString failure;
            std::optional<ReportRecords> records = source.read(stopped, &failure);
            // After a failed read only `failure` is filled. Document and layout stay null, and
            // prepared() treats that as a failure to report.
            if (!records)
                return Prepared{{}, {}, failure};
            auto document = std::make_shared<const ReportDocument>(design, std::move(*records));
            // The pages are laid out once, on the document's default page layout. The view and the
            // printer are later given this same layout.
            auto layout =
                std::make_shared<const ReportLayout>(document->layOut(document->defaultPageLayout()));
            return Prepared{std::move(document), std::move(layout), {}};
        },
        [this](Prepared report) { prepared(report); });
}

ReportPreview::~ReportPreview() = default;

QString ReportPreview::notPreparedText()
{
    return u"گزارش آماده نشد."_s;
}

QAction *ReportPreview::addTool(const QString &objectName, const QString &text, const QString &picture)
{
    // The icon is read from the resources by its picture name. The text serves as both label and
    // tooltip, and savePdf() reuses that tooltip as its file dialog's caption.
    QAction *action = m_tools->addAction(QIcon(u":/preview/"_s + picture + u".svg"_s), text);
    action->setObjectName(objectName);
    action->setToolTip(text);
    return action;
}

void ReportPreview::buildToolBar()
{
    m_tools = new QToolBar(this);
    m_tools->setObjectName(u"Tools"_s);
    m_tools->setIconSize(QSize(24, 24));

    m_print = addTool(u"Print"_s, u"چاپ"_s, u"print"_s);
    m_print->setShortcut(QKeySequence::Print);
    connect(m_print, &QAction::triggered, this, &ReportPreview::print);
    m_savePdf = addTool(u"SavePdf"_s, u"ذخيره گزارش به صورت فايل PDF"_s, u"pdf"_s);
    m_savePdf->setShortcut(QKeySequence::Save);
    connect(m_savePdf, &QAction::triggered, this, &ReportPreview::savePdf);
    m_tools->addSeparator();

    m_fitWidth = addTool(u"FitWidth"_s, u"هم عرض پنجره"_s, u"fit-width"_s);
    m_fitPage = addTool(u"FitPage"_s, u"تمام صفحه"_s, u"fit-page"_s);
    auto *fits = new QActionGroup(this);
    // ExclusiveOptional lets both fit tools be unchecked at once, which showZoom() does when the
    // view leaves fitting for a set zoom.
    fits->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *fit : {m_fitWidth, m_fitPage}) {
        fit->setCheckable(true);
        fits->addAction(fit);
    }
    // This matches the view's starting fit, which is Width.
    m_fitWidth->setChecked(true);
    connect(m_fitWidth, &QAction::triggered, this, [this] { m_view->setFit(ReportPageView::Fit::Width); });
    connect(m_fitPage, &QAction::triggered, this, [this] { m_view->setFit(ReportPageView::Fit::Page); });
    m_zoomOut = addTool(u"ZoomOut"_s, u"کوچک نمايي"_s, u"zoom-out"_s);
    m_zoomOut->setShortcut(QKeySequence::ZoomOut);
    m_zoom = new QComboBox(m_tools);
    m_zoom->setObjectName(u"Zoom"_s);
    m_zoom->setEditable(true);
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    m_zoom->setLayoutDirection(Qt::LeftToRight);
    for (int percent : ZoomSteps)
        m_zoom->addItem(PercentText(percent));
    m_tools->addWidget(m_zoom);
    m_zoomIn = addTool(u"ZoomIn"_s, u"بزرگ نمايي"_s, u"zoom-in"_s);
    m_zoomIn->setShortcut(QKeySequence::ZoomIn);
    // Each click multiplies or divides the zoom by 1.25, e.g. 100% to 125% to 156%. showZoom()
    // turns these tools off at MaximumZoom and MinimumZoom.
    connect(m_zoomIn, &QAction::triggered, this, [this] { m_view->setZoom(m_view->zoom() * 1.25); });
    connect(m_zoomOut, &QAction::triggered, this, [this] { m_view->setZoom(m_view->zoom() / 1.25); });
    // A typed value and a picked list entry both go through zoomChosen().
    connect(m_zoom->lineEdit(), &QLineEdit::editingFinished, this, &ReportPreview::zoomChosen);
    connect(m_zoom, &QComboBox::activated, this, &ReportPreview::zoomChosen);
    connect(m_view, &ReportPageView::zoomChanged, this, &ReportPreview::showZoom);
    m_tools->addSeparator();

    m_first = addTool(u"FirstPage"_s, u"صفحه اول"_s, u"first"_s);
    m_previous = addTool(u"PreviousPage"_s, u"صفحه قبل"_s, u"previous"_s);
    m_pageNumber = new QLineEdit(m_tools);
    m_pageNumber->setObjectName(u"PageNumber"_s);
    m_pageNumber->setAlignment(Qt::AlignCenter);
    // The box is wide enough for six digits, plus a little room.
    m_pageNumber->setFixedWidth(m_pageNumber->fontMetrics().horizontalAdvance(u"000000"_s) + 12);
    // The range is 1 to 1 until prepared() raises its top to the page count.
    m_pageRange = new QIntValidator(1, 1, m_pageNumber);
    m_pageNumber->setValidator(m_pageRange);
    m_tools->addWidget(m_pageNumber);
    m_pageCount = new QLabel(m_tools);
    m_pageCount->setObjectName(u"PageCount"_s);
    m_pageCount->setContentsMargins(6, 0, 6, 0);
    m_tools->addWidget(m_pageCount);
    m_next = addTool(u"NextPage"_s, u"صفحه بعد"_s, u"next"_s);
    m_last = addTool(u"LastPage"_s, u"صفحه آخر"_s, u"last"_s);
    connect(m_first, &QAction::triggered, this, [this] { m_view->showPage(0); });
    connect(m_previous, &QAction::triggered, this, [this] { m_view->showPage(m_view->currentPage() - 1); });
    connect(m_next, &QAction::triggered, this, [this] { m_view->showPage(m_view->currentPage() + 1); });
    connect(m_last, &QAction::triggered, this, [this] { m_view->showPage(m_view->pageCount() - 1); });
    connect(m_pageNumber, &QLineEdit::returnPressed, this, &ReportPreview::pageChosen);
    connect(m_view, &ReportPageView::currentPageChanged, this, &ReportPreview::showCurrentPage);

    // Nothing to print or to leaf through until the report is prepared.
    for (QAction *waiting : {m_print, m_savePdf, m_first, m_previous, m_next, m_last})
        waiting->setEnabled(false);
    m_pageNumber->setEnabled(false);
    // Puts the view's starting zoom into the box before any zoomChanged arrives.
    showZoom(m_view->zoom());
}

void ReportPreview::prepared(const Prepared &report)
{
    // The failure is checked first, so a report whose records could not be read whole is never
    // shown.
    if (!report.failure.isEmpty()) {
        Msg::failure(this, notPreparedText(), report.failure);
        reject();
        return;
    }
    // A result with neither a failure nor a layout is ignored; the notice stays and the tools stay
    // off.
    if (!report.layout)
        return;
    m_document = report.document;
    // From here on isReady() is true, so showCurrentPage() and the output slots no longer return
    // early.
    m_layout = report.layout;
    m_view->setReport(m_layout, m_document->defaultPageLayout());
    m_pageRange->setTop(m_layout->pageCount());
    m_pageCount->setText(u"از "_s + QString::number(m_layout->pageCount()));
    for (QAction *now : {m_print, m_savePdf, m_first, m_previous, m_next, m_last})
        now->setEnabled(true);
    m_pageNumber->setEnabled(true);
    // Fills the page box and sets the navigation tools for the page now in view.
    showCurrentPage(m_view->currentPage());
    emit ready();
}

void ReportPreview::showCurrentPage(int page)
{
    if (!isReady())
        return;
    // Pages count from 0 but the box shows them from 1. For example, page 0 of 3 shows 1 with only
    // next and last enabled, and page 2 of 3 enables only first and previous.
    m_pageNumber->setText(QString::number(page + 1));
    m_first->setEnabled(page > 0);
    m_previous->setEnabled(page > 0);
    m_next->setEnabled(page + 1 < m_layout->pageCount());
    m_last->setEnabled(page + 1 < m_layout->pageCount());
}

void ReportPreview::pageChosen()
{
    // The box shows Persian digits; any digit form typed into it counts.
    bool number = false;
    const int page = WithLatinDigits(m_pageNumber->text()).toInt(&number);
    if (number)
        m_view->showPage(page - 1);
    // The box is rewritten with the page actually in view. This replaces text that was not a
    // number or named a page the view did not move to.
    showCurrentPage(m_view->currentPage());
}

void ReportPreview::showZoom(qreal zoom)
{
    // The box shows the rounded percent: a zoom of 1.5625 shows 156.
    m_zoom->setEditText(PercentText(qRound(zoom * 100)));
    const bool fitted = m_view->fit() != ReportPageView::Fit::None;
    // While a fit is active its check stays. Once the view is at a set zoom, both fit checks are
    // cleared.
    if (!fitted) {
        for (QAction *fit : {m_fitWidth, m_fitPage})
            fit->setChecked(false);
    }
    m_zoomIn->setEnabled(zoom < ReportPageView::MaximumZoom);
    m_zoomOut->setEnabled(zoom > ReportPageView::MinimumZoom);
}

void ReportPreview::zoomChosen()
{
    // Zero, negative or unreadable text is ignored, and the showZoom() call below puts the current
    // zoom back in the box.
    const std::optional<double> percent = TypedPercent(m_zoom->currentText());
    if (percent && *percent > 0)
        m_view->setZoom(*percent / 100);
    showZoom(m_view->zoom());
}

void ReportPreview::print()
{
    // Both output slots return here until the report is ready and while another output runs, since
    // shortcuts and outside callers can reach them.
    if (!isReady() || m_writingOut)
        return;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // The printer starts from the report's own page layout, so the print dialog opens on it.
    printer->setPageLayout(m_document->defaultPageLayout());
    printer->setDocName(m_design.caption);
    QPrintDialog dialog(printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The output tools stay off until writingOutEnded(), which the callback calls whatever Result
    // it gets.
    startWritingOut();
    ReportOutput::print(this, m_document, printer, [this](ReportOutput::Result) { writingOutEnded(); });
}

void ReportPreview::startWritingOut()
{
    m_writingOut = true;
    for (QAction *output : {m_print, m_savePdf})
        output->setEnabled(false);
}

void ReportPreview::writingOutEnded()
{
    m_writingOut = false;
    for (QAction *output : {m_print, m_savePdf})
        output->setEnabled(true);
    emit writtenOut();
}

void ReportPreview::savePdf()
{
    if (!isReady() || m_writingOut)
        return;
    // The dialog opens in the home folder and suggests the report's name as the file name.
    QFileDialog dialog(this, m_savePdf->toolTip(), QDir::homePath(), u"PDF (*.pdf)"_s);
    dialog.setObjectName(u"SavePdfDialog"_s);
    dialog.selectFile(m_design.name + u".pdf"_s);
    const QString path = RunSaveDialog(dialog);
    // With no path, nothing is started and the output tools stay as they were.
    if (path.isEmpty())
        return;
    startWritingOut();
    ReportOutput::savePdf(this, m_document, path, [this](ReportOutput::Result) { writingOutEnded(); });
}
