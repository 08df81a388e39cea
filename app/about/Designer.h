#pragma once

#include <QDialog>

class QFrame;
class QTimer;

// "درباره طراح": the team behind the program, with a panel of texts about it that climbs
// through its viewport without end, and the team's résumé document.
class Designer : public QDialog
{
    Q_OBJECT
public:
    // The panel's course, in twips inside its viewport.
    static constexpr int PanelStartTop = 3960;
    static constexpr int PanelRestartTop = 3900;
    static constexpr int PanelLastTop = -9800;
    static constexpr int StepTwips = 3;

    // The top after one step: 3 twips up while above -9800, else back to 3900.
    static int NextPanelTop(int top);

    explicit Designer(QWidget *parent = nullptr);
    ~Designer() override;

    int panelTop() const { return m_panelTop; }
    void setPanelTop(int twips);

public slots:
    void Timer1_Timer();
    void cmd_Resume_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    QFrame *buildPanel(QWidget *viewport);

    QFrame *Frame2 = nullptr; // the viewport
    QFrame *Frame1 = nullptr; // the climbing panel
    QTimer *Timer1 = nullptr;
    int m_panelTop = PanelStartTop;
};
