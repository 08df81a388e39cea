// The modal-box answerer that the window tests rely on: every showing of a window is
// answered and recorded exactly once, however late the program finishes with it.
#include "ModalAnswerer.h"
#include "TestEnvironment.h"

#include <QDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

class tst_ModalAnswerer : public QObject
{
    Q_OBJECT
private slots:
    void aDialogIsSeenOnceAroundTheBoxItOpens()
    {
        ModalAnswerer answers;
        answers.handle([](QWidget *window) {
            QMessageBox box(QMessageBox::Information, u"inner"_s, u"saved"_s, QMessageBox::Ok, window);
            box.exec();
            // The dialog is the active modal window again while it finishes its work; the
            // answerer polls meanwhile, as it does when events arrive late on a busy machine.
            QTest::qWait(100);
            static_cast<QDialog *>(window)->accept();
        });
        answers.answer(QMessageBox::Ok);

        QDialog editor;
        editor.setObjectName(u"editor"_s);
        QCOMPARE(editor.exec(), int(QDialog::Accepted));
        QCOMPARE(answers.seen().size(), 2);
        QCOMPARE(answers.seen().at(0).objectName, u"editor"_s);
        QCOMPARE(answers.seen().at(1).text, u"saved"_s);
        QCOMPARE(answers.unexpectedCount(), 0);
    }

    void aWindowShownAgainIsAnsweredAgain()
    {
        ModalAnswerer answers;
        answers.answer(QMessageBox::Cancel).answer(QMessageBox::Cancel);
        QDialog dialog;
        dialog.exec();
        dialog.exec();
        QCOMPARE(answers.seen().size(), 2);
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unexpectedCount(), 0);
    }

    void aBoxWithNoAnswerQueuedIsClosedAndCounted()
    {
        ModalAnswerer answers;
        QMessageBox box(QMessageBox::Question, u"t"_s, u"unasked"_s, QMessageBox::Yes | QMessageBox::No);
        box.exec();
        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(answers.unexpectedCount(), 1);
    }
};

KORVEL_TEST_MAIN(tst_ModalAnswerer)
#include "tst_ModalAnswerer.moc"
