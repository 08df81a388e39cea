#pragma once

#include "Conversion.h"
#include "DatabaseConverter.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The one design of the two conversion windows: step 1 chooses the old database and converts
// it, step 2 chooses where the result goes and saves it. Accepted once the result is saved
// (the converter program then ends); Escape or the close box drop the work.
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

    // Run only by ConvertDB_Click, in this order.
    void AnalysisDB_Click();
    void Convert_User_Click();
    void Convert_Site_Click();
    void Convert_Category_Click();
    void Convert_Contact_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void copyTable(int index);
    void enterStartState();

    const Conversion &m_conversion;
    DatabaseConverter m_converter;
    QString m_copyError;

    QLineEdit *Text1 = nullptr;
    QPushButton *BrowseOpen = nullptr;
    QPushButton *ConvertDB = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text2 = nullptr;
    QPushButton *BrowseSave = nullptr;
    QPushButton *SaveDB = nullptr;
    QLabel *Label1 = nullptr;
};
