#pragma once

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <functional>

// Answers for ModalAnswerer::handle() when the code under test opens a file dialog: choose a
// file as a user types its path and confirms, or cancel. `offered`, when given, receives the
// file the dialog proposed. Header only.
inline std::function<void(QWidget *)> ChooseFileInDialog(const QString &path, QString *offered = nullptr)
{
    return [path, offered](QWidget *opened) {
        auto *dialog = qobject_cast<QFileDialog *>(opened);
        if (!dialog) {
            opened->close();
            return;
        }
        if (offered)
            *offered = dialog->selectedFiles().value(0);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    };
}

inline std::function<void(QWidget *)> CancelFileDialog(QString *title = nullptr)
{
    return [title](QWidget *opened) {
        if (title)
            *title = opened->windowTitle();
        if (auto *dialog = qobject_cast<QDialog *>(opened))
            dialog->reject();
        else
            opened->close();
    };
}

// For a print dialog: prints to a PDF file at `path`, as a user picks the file printer (the
// dialog lists it last) and types the path.
inline std::function<void(QWidget *)> PrintToFileInDialog(const QString &path)
{
    return [path](QWidget *opened) {
        auto *printers = opened->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = opened->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !fileName) {
            opened->close();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);
        fileName->setText(path);
        static_cast<QDialog *>(opened)->accept();
    };
}
