#pragma once

#include "Conversion.h"
#include "DatabaseConverter.h"
#include "threads/OffThread.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The one design of the two conversion windows: step 1 chooses the old database and converts
// it, step 2 chooses where the result goes and saves it. Accepted once the result is saved
// (the converter program then ends); Escape or the close box drop the work. The analysis and
// the copies run on a worker (see threads/OffThread.h) while step 1 waits, disabled.
class ConversionWindow : public QDialog
{
    Q_OBJECT
public:
    ConversionWindow(const Conversion &conversion, QWidget *parent);
    ~ConversionWindow() override;

public slots:
    void BrowseOpen_Click();
    void ConvertDB_Click();
    void BrowseSave_Click();
    void SaveDB_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Converted;
    void buildControls();
    void enterStartState();
    void conversionEnded(const Converted &converted);

    const Conversion &m_conversion;
    // Shared with the worker that fills it, which may outlast the window.
    std::shared_ptr<DatabaseConverter> m_converter;
    OffThreadJob m_converting;

    QLineEdit *Text1 = nullptr;
    QPushButton *BrowseOpen = nullptr;
    QPushButton *ConvertDB = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text2 = nullptr;
    QPushButton *BrowseSave = nullptr;
    QPushButton *SaveDB = nullptr;
    QLabel *Label1 = nullptr;
};
