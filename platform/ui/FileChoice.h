#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// One of a window's file dialogs as its design gives it: title, preset file name, filter.
struct FileChoice
{
    enum class Mode
    {
        Open,
        Save
    };
    QString objectName;
    Mode mode = Mode::Open;
    QString title;
    QString presetName;
    QString filter; // "Name|*.ext;*.ext2" as the designs write it
};

// Shows the dialog modally over `parent`, starting in the folder of `previous` (the last
// choice) or else in the designs' "D:\" (the home folder outside Windows). Returns the chosen
// absolute path, or the empty text when the user cancelled. A save dialog does not ask
// before an existing file is chosen: the windows replace it, as their designs say.
QString ChooseFile(QWidget *parent, const FileChoice &choice, const QString &previous = {});

// The designs' initial folder "D:\" on this system.
QString DefaultStartFolder();

// Gives a file dialog the program's look, whichever window opens it: paths read left to right,
// the types of folders and files are named in Persian, every caption stands whole, and the
// dialog opens at a size that shows the list of files. ChooseFile and RunSaveDialog do this
// themselves.
void SetUpFileDialog(QFileDialog &dialog);

// Runs a save dialog and returns the chosen absolute path, or the empty text when the user
// cancelled. A file that exists is replaced only after the program's own Yes/No question
// (Qt's own speaks another Persian); No shows the dialog again.
QString RunSaveDialog(QFileDialog &dialog);
