#include "OstrelDesignerPlugin.h"

#include "Ostrel.h"

#include <QIcon>

OstrelDesignerPlugin::OstrelDesignerPlugin(QObject *parent) : QObject(parent) {}

QString OstrelDesignerPlugin::name() const
{
    return QStringLiteral("Ostrel");
}

QString OstrelDesignerPlugin::group() const
{
    return QStringLiteral("Korvel");
}

QString OstrelDesignerPlugin::toolTip() const
{
    return QStringLiteral("Owner-drawn push button");
}

QString OstrelDesignerPlugin::whatsThis() const
{
    return QStringLiteral("A push button with thirteen visual styles, colour schemes and hover pictures.");
}

QString OstrelDesignerPlugin::includeFile() const
{
    return QStringLiteral("Ostrel.h");
}

QIcon OstrelDesignerPlugin::icon() const
{
    return {};
}

bool OstrelDesignerPlugin::isContainer() const
{
    return false;
}

QWidget *OstrelDesignerPlugin::createWidget(QWidget *parent)
{
    auto *button = new Ostrel(parent);
    button->setAmbientUserMode(false);
    return button;
}

QString OstrelDesignerPlugin::domXml() const
{
    return QStringLiteral("<ui language=\"c++\"><widget class=\"Ostrel\" name=\"Ostrel1\">"
                          "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>97</width>"
                          "<height>33</height></rect></property>"
                          "<property name=\"Caption\"><string>Ostrel1</string></property>"
                          "</widget></ui>");
}
