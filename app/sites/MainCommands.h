#pragma once

#include <QObject>

class RibbonControl;
class SiteListHost;

// The commands of the main window's ribbon, by command id, acting on the main window's
// website list. The row commands are shared with the list's pop-up menu.
class MainCommands : public QObject
{
    Q_OBJECT
public:
    explicit MainCommands(SiteListHost &host, QObject *parent = nullptr);

    // What the list shows after a delete or a print of one account.
    enum class ListAfter
    {
        SearchApplied, // the search is applied again (the ribbon)
        WholeList      // the whole list, whatever the search box holds (the pop-up menu)
    };

    // Runs the command of `id`; an id without a command does nothing.
    void run(int id);

    void newSite();
    void editSite();
    void deleteSite(ListAfter after);
    void showAddress();
    void sendIntroduction();
    void callSite();
    void printSite(ListAfter after);
    void printList();
    void showOptions();
    void openWebSite();
    void openAdvertOrder();
    void minimize();

public slots:
    void CommandBars_Execute(RibbonControl *control);

private:
    bool listIsEmpty() const;
    void finishList(ListAfter after);

    SiteListHost &m_host;
};
