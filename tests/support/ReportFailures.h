#pragma once

#include "ModalAnswerer.h"
#include "report/ReportPreview.h"

#include <functional>

// For the modal answerer, where a report cannot be read whole: a message box is answered with
// OK, and a report preview is left to close by itself (it tells why it cannot show the report
// and closes), while `pagesShown` notes whether it offered pages after all (it is closed then).
// Nothing here waits, so a box that opens over the preview meanwhile is answered in turn.
// Queue one for every window that may open: a box may come before the answerer sees the
// preview under it.
inline std::function<void(QWidget *)> AnswerAReportThatFails(bool *pagesShown)
{
    return [pagesShown](QWidget *opened) {
        if (auto *box = qobject_cast<QMessageBox *>(opened)) {
            box->done(QMessageBox::Ok);
            return;
        }
        auto *preview = qobject_cast<ReportPreview *>(opened);
        if (!preview) {
            opened->close();
            return;
        }
        const auto shown = [pagesShown, preview] {
            *pagesShown = true;
            preview->reject();
        };
        if (preview->isReady())
            shown();
        else
            QObject::connect(preview, &ReportPreview::ready, preview, shown);
    };
}
