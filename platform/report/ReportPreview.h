#pragma once

#include "ReportDesign.h"
#include "ReportSource.h"
#include "threads/OffThread.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QIntValidator;
class QLabel;
class QLineEdit;
class QToolBar;
class ReportDocument;
class ReportLayout;
class ReportPageView;

// The preview of a report: its pages as they will print, with print, save as PDF, zoom and
// page by page navigation. Its object name is the report's name and its caption the report's
// caption.
//
// It opens at once: the records are read and laid out on a worker thread meanwhile (the
// view says so), then the pages are drawn as they come into view. When the records cannot be
// read whole, the user is told why and the preview closes: no page of a part of the list is
// shown, printed or saved. Printing and saving run
// on a worker thread too, behind a progress window with Cancel (see ReportOutput). Closing
// the preview drops whatever is still being prepared.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(ReportDesign design, ReportSource source, QWidget *owner);
    ~ReportPreview() override;

    // What the user is told, with its cause, of a report whose records could not be read.
    static QString notPreparedText();

    const ReportDesign &design() const { return m_design; }
    // The report and its pages, once prepared (ready() was sent); null before.
    const ReportDocument *document() const { return m_document.get(); }
    std::shared_ptr<const ReportDocument> sharedDocument() const { return m_document; }
    const ReportLayout *layout() const { return m_layout.get(); }
    bool isReady() const { return m_layout != nullptr; }

    ReportPageView *pageView() const { return m_view; }
    QAction *printAction() const { return m_print; }
    QAction *savePdfAction() const { return m_savePdf; }
    // Whether a printing or a saving is under way.
    bool isWritingOut() const { return m_writingOut; }

public slots:
    // The print dialog, then the printing.
    void print();
    // Asks for a file name and writes the report there as PDF.
    void savePdf();

signals:
    // The records are read and laid out; the pages show.
    void ready();
    // A printing or a saving has ended.
    void writtenOut();

private:
    struct Prepared
    {
        std::shared_ptr<const ReportDocument> document;
        std::shared_ptr<const ReportLayout> layout;
        QString failure; // why the records could not be read whole
    };

    void buildToolBar();
    QAction *addTool(const QString &objectName, const QString &text, const QString &picture);
    void prepared(const Prepared &report);
    void startWritingOut();
    void writingOutEnded();
    void showCurrentPage(int page);
    void showZoom(qreal zoom);
    void zoomChosen();
    void pageChosen();

    ReportDesign m_design;
    std::shared_ptr<const ReportDocument> m_document;
    std::shared_ptr<const ReportLayout> m_layout;
    ReportPageView *m_view = nullptr;
    QToolBar *m_tools = nullptr;
    QAction *m_print = nullptr;
    QAction *m_savePdf = nullptr;
    QAction *m_fitWidth = nullptr;
    QAction *m_fitPage = nullptr;
    QAction *m_zoomIn = nullptr;
    QAction *m_zoomOut = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QComboBox *m_zoom = nullptr;
    QLineEdit *m_pageNumber = nullptr;
    QIntValidator *m_pageRange = nullptr;
    QLabel *m_pageCount = nullptr;
    OffThreadJob m_preparation;
    bool m_writingOut = false;
};
