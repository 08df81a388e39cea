/*
 * Runs file dialogs in the program's style. ChooseFile builds a dialog from a FileChoice and
 * returns one absolute path. RunSaveDialog runs a dialog the caller built and asks before an
 * existing file is replaced, showing the dialog again until the user confirms or cancels. Both go
 * through SetUpFileDialog, which sets the Persian type names and the size, and adjusts the path
 * box once the dialog is shown.
 */
#include "FileChoice.h"

#include "MessageBoxes.h"
#include "ReadingOrder.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// "Backup Database|*.dbb" gives "Backup Database (*.dbb)"; "A(*.x)|*.x;*.y" gives "A(*.x) (*.x *.y)".
QString qtFilter(const QString &designFilter)
{
    // Text without a bar is taken as a Qt filter already and returned unchanged; only the first
    // bar splits.
    const qsizetype bar = designFilter.indexOf(u'|');
    if (bar < 0)
        return designFilter;
    QString patterns = designFilter.mid(bar + 1);
    patterns.replace(u';', u' ');
    return designFilter.left(bar) + u" ("_s + patterns + u')';
}

// The kinds of the entries a file dialog lists, named in Persian.
class PersianFileTypes : public QFileIconProvider
{
public:
    QString type(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return u"درايو"_s;
        if (info.isDir())
            return u"پوشه"_s;
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? u"پرونده"_s : u"پرونده "_s + suffix;
    }
};

// Gives the widgets of Qt's own file dialog, made when it is first shown, their look.
class FileDialogLook : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // Only dialogs that the filter is installed on reach it, so the cast holds. The combo
            // box exists only in Qt's own dialog, so a native one yields null and is left alone.
            auto *dialog = static_cast<QFileDialog *>(watched);
            // A path reads from the left, its "/" first.
            if (auto *lookIn = dialog->findChild<QComboBox *>(u"lookInCombo"_s))
                lookIn->setLayoutDirection(Qt::LeftToRight);
        }
        return false;
    }
};

} // namespace

void SetUpFileDialog(QFileDialog &dialog)
{
    // One provider shared by every dialog, made on first use and kept for the program's life.
    static PersianFileTypes *const types = new PersianFileTypes;
    dialog.setIconProvider(types);
    // Wide enough to show the list of files with its columns.
    dialog.resize(640, 420);
    // The filter is a child of the dialog, so it is deleted with it.
    dialog.installEventFilter(new FileDialogLook(&dialog));
}

QString DefaultStartFolder()
{
#ifdef Q_OS_WIN
    return u"D:\\"_s;
#else
    return QDir::homePath();
#endif
}

QString ChooseFile(QWidget *parent, const FileChoice &choice, const QString &previous)
{
    QFileDialog dialog(parent, choice.title);
    dialog.setObjectName(choice.objectName);
    const bool save = choice.mode == FileChoice::Mode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(qtFilter(choice.filter));
    SetUpFileDialog(dialog);
    if (!previous.isEmpty()) {
        // With a previous path the dialog opens in that path's folder with the file preselected;
        // otherwise it opens in the start folder with the design's preset name.
        dialog.setDirectory(QFileInfo(previous).absolutePath());
        dialog.selectFile(previous);
    } else {
        dialog.setDirectory(DefaultStartFolder());
        dialog.selectFile(choice.presetName);
    }
    // Cancelling, or accepting with nothing selected, yields the empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

QString RunSaveDialog(QFileDialog &dialog)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    SetUpFileDialog(dialog);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QFileInfo chosen(dialog.selectedFiles().constFirst());
        // Answering No keeps the loop running and reopens the dialog on the same file; cancelling
        // ends it with an empty result.
        if (!chosen.exists() || Msg::ask(dialog.parentWidget(),
                                         u"پرونده "_s + LeftToRightRun(chosen.fileName()) +
                                             u" از قبل وجود دارد.\nآيا مي خواهيد جايگزين شود؟"_s,
                                         QMessageBox::Warning))
            return chosen.absoluteFilePath();
        dialog.selectFile(chosen.absoluteFilePath());
    }
    return {};
}
