#include "ReportPreview.h"

#include "ui/FileChoice.h"
#include "ui/MessageBoxes.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QToolBar>

using namespace Qt::StringLiterals;

ReportPreview::ReportPreview(ReportDocument document, QWidget *owner)
    : QPrintPreviewDialog(owner), m_document(std::move(document))
{
    printer()->setPageLayout(m_document.defaultPageLayout());
    printer()->setDocName(m_document.design().caption);
    setObjectName(m_document.design().name);
    setWindowTitle(m_document.design().caption);
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { m_document.paint(target); });

    m_savePdf = new QAction(u"ذخيره PDF"_s, this);
    m_savePdf->setObjectName(u"SavePdf"_s);
    m_savePdf->setToolTip(u"ذخيره گزارش به صورت فايل PDF"_s);
    connect(m_savePdf, &QAction::triggered, this, &ReportPreview::savePdf);
    if (auto *toolbar = findChild<QToolBar *>()) {
        toolbar->addSeparator();
        toolbar->addAction(m_savePdf);
    } else {
        addAction(m_savePdf);
    }
}

void ReportPreview::savePdf()
{
    QFileDialog dialog(this, m_savePdf->toolTip(), QDir::homePath(), u"PDF (*.pdf)"_s);
    dialog.setObjectName(u"SavePdfDialog"_s);
    dialog.selectFile(m_document.design().name + u".pdf"_s);
    const QString path = RunSaveDialog(dialog);
    if (path.isEmpty())
        return;
    QString error;
    if (!m_document.writePdf(path, &error))
        Msg::failure(this, u"فايل PDF ذخيره نشد."_s, error);
}
