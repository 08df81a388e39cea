/*
 * Registers the Ostrel button with Qt Designer and keeps Designer's property sheet in step with
 * changes the button makes to itself. The descriptive methods give the name, group, header, icon
 * and default XML. createWidget makes buttons and routes each PropertyChanged notice to
 * markChanged. markChanged maps the notice's key to a property name through the key table and
 * marks that property changed in the button's sheet. markChanged does nothing until initialize()
 * has stored the form editor core.
 */
#include "OstrelDesignerPlugin.h"

#include "Ostrel.h"

#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

namespace {

// The property that each stored key (as the button's change notices name it) belongs to.
struct KeyProperty
{
    const char *key;
    const char *property;
};
// Keys missing from the table are ignored, and several keys may name the same property.
constexpr KeyProperty kKeyProperties[] = {
    {"BTYPE", "ButtonType"},
    {"TX", "Caption"},
    {"ENAB", "Enabled"},
    {"FONT", "Font"},
    {"COLTYPE", "ColorScheme"},
    {"FOCUSR", "ShowFocusRect"},
    {"BCOL", "BackColor"},
    {"BCOLO", "BackOver"},
    {"FCOL", "ForeColor"},
    {"FCOLO", "ForeOver"},
    {"MCOL", "MaskColor"},
    {"MPTR", "MousePointer"},
    {"MICON", "MouseIcon"},
    {"PICN", "PictureNormal"},
    {"PICH", "PictureOver"},
    {"PICO", "PictureOver"},
    {"UMCOL", "UseMaskColor"},
    {"SOFT", "SoftBevel"},
    {"PICPOS", "PicturePosition"},
    {"NGREY", "UseGreyscale"},
    {"FX", "SpecialEffect"},
    {"HAND", "HandPointer"},
    {"CHECK", "CheckBoxBehaviour"},
    {"VALUE", "Value"},
};

// Linear, exact and case-sensitive search. For example, "BCOLO" returns "BackOver", and an unknown
// key returns nullptr.
const char *PropertyOfKey(const QString &key)
{
    for (const KeyProperty &k : kKeyProperties)
        if (key == QLatin1String(k.key))
            return k.property;
    return nullptr;
}

} // namespace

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
    // The design tool's widget box takes only an icon that tells its sizes, which a scalable icon
    // does not: the drawing is rendered into pixmaps of the sizes the tool shows (and twice those).
    QSvgRenderer drawing(QStringLiteral(":/tulbutton/designer/ostrel.svg"));
    QIcon icon;
    // Each side gets one square pixmap, cleared to transparent so areas the drawing leaves empty
    // stay see-through. The painter is ended before the pixmap is added to the icon.
    for (const int side : {16, 22, 24, 32, 44, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawing.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

bool OstrelDesignerPlugin::isContainer() const
{
    return false;
}

QWidget *OstrelDesignerPlugin::createWidget(QWidget *parent)
{
    auto *button = new Ostrel(parent);
    button->setAmbientUserMode(false);
    // The lambda captures the button so markChanged can find that widget's property sheet; `this`
    // as the context ends the connection when the plugin goes.
    connect(button, &Ostrel::PropertyChanged, this,
            [this, button](const QString &key) { markChanged(button, key); });
    return button;
}

bool OstrelDesignerPlugin::isInitialized() const
{
    return m_initialized;
}

void OstrelDesignerPlugin::initialize(QDesignerFormEditorInterface *core)
{
    m_core = core;
    m_initialized = true;
}

void OstrelDesignerPlugin::markChanged(Ostrel *button, const QString &key)
{
    const char *property = PropertyOfKey(key);
    if (!m_core || !property || !m_core->extensionManager())
        return;
    auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(m_core->extensionManager(), button);
    if (!sheet)
        return;
    const int index = sheet->indexOf(QLatin1String(property));
    // A property the sheet does not know is skipped. So is one already marked changed, so repeated
    // notices for a key do no more work.
    if (index < 0 || sheet->isChanged(index))
        return;
    sheet->setChanged(index, true);
    // The property editor shows the new value as changed (bold) at once.
    QDesignerPropertyEditorInterface *editor = m_core->propertyEditor();
    // The editor is refreshed only while it shows this button, since setPropertyValue writes to
    // whichever object it currently shows.
    if (editor && editor->object() == button)
        editor->setPropertyValue(QLatin1String(property), button->property(property), true);
}

QString OstrelDesignerPlugin::domXml() const
{
    // A newly dropped button starts at 97 by 33 with the caption Ostrel1.
    return QStringLiteral("<ui language=\"c++\"><widget class=\"Ostrel\" name=\"Ostrel1\">"
                          "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>97</width>"
                          "<height>33</height></rect></property>"
                          "<property name=\"Caption\"><string>Ostrel1</string></property>"
                          "</widget></ui>");
}
