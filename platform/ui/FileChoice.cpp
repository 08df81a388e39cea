#include "FileChoice.h"

#include "MessageBoxes.h"
#include "ReadingOrder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// "Backup Database|*.dbb" gives "Backup Database (*.dbb)"; "A(*.x)|*.x;*.y" gives "A(*.x) (*.x *.y)".
QString qtFilter(const QString &designFilter)
{
    const qsizetype bar = designFilter.indexOf(u'|');
    if (bar < 0)
        return designFilter;
    QString patterns = designFilter.mid(bar + 1);
    patterns.replace(u';', u' ');
    return designFilter.left(bar) + u" ("_s + patterns + u')';
}

} // namespace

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
    if (!previous.isEmpty()) {
        dialog.setDirectory(QFileInfo(previous).absolutePath());
        dialog.selectFile(previous);
    } else {
        dialog.setDirectory(DefaultStartFolder());
        dialog.selectFile(choice.presetName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

QString RunSaveDialog(QFileDialog &dialog)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QFileInfo chosen(dialog.selectedFiles().constFirst());
        if (!chosen.exists() || Msg::ask(dialog.parentWidget(),
                                         u"پرونده "_s + LeftToRightRun(chosen.fileName()) +
                                             u" از قبل وجود دارد.\nآيا مي خواهيد جايگزين شود؟"_s,
                                         QMessageBox::Warning))
            return chosen.absoluteFilePath();
        dialog.selectFile(chosen.absoluteFilePath());
    }
    return {};
}
