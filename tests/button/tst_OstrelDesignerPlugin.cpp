/*
 * Checks that the Ostrel plugin for the design tool works, both as a loaded plugin library and
 * inside a form editor core. initTestCase builds one editor core in m_core, with its resources,
 * plugins, widget box, property editor and integration, and cleanupTestCase deletes it.
 * pluginMakesDesignTimeButtons loads the plugin file directly and checks its name, header, XML,
 * icon and the widget it creates. coupledPropertiesReachTheFormFile loads kForm into a new form
 * window from m_core for each data row. It then sets one property through the form's cursor and
 * reads the saved XML back with SavedProperty.
 */
#include "Ostrel.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QTest>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace {

// A form with one Ostrel button as the design tool saves it.
const char kForm[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>200</width><height>100</height></rect></property>
  <widget class="Ostrel" name="Button_Save">
   <property name="geometry"><rect><x>10</x><y>10</y><width>97</width><height>33</height></rect></property>
   <property name="Caption"><string>Save</string></property>
  </widget>
 </widget>
 <customwidgets>
  <customwidget><class>Ostrel</class><extends>QWidget</extends><header>Ostrel.h</header></customwidget>
 </customwidgets>
 <resources/>
 <connections/>
</ui>
)";

// The <property name="..."> element of `name` in a saved form, with its value; empty when absent.
QString SavedProperty(const QString &form, const QString &name)
{
    // The match includes the closing quote, so "Back" will not match "BackColor". The result runs
    // from the match up to, but not including, the next "</property>". For "Caption" in kForm it
    // is `<property name="Caption"><string>Save</string>`, so contains() can test the saved value.
    const QString start = QStringLiteral("<property name=\"%1\"").arg(name);
    const qsizetype at = form.indexOf(start);
    if (at < 0)
        return {};
    const qsizetype end = form.indexOf(QStringLiteral("</property>"), at);
    // If no "</property>" follows, end is -1 and the length is negative, so QString::mid returns
    // the rest of the form.
    return form.mid(at, end - at);
}

} // namespace

// The test cases share one form editor core. Only coupledPropertiesReachTheFormFile uses it, while
// pluginMakesDesignTimeButtons loads the plugin on its own.
class TestOstrelDesignerPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pluginMakesDesignTimeButtons();
    void coupledPropertiesReachTheFormFile_data();
    void coupledPropertiesReachTheFormFile();

private:
    // Created in initTestCase and deleted in cleanupTestCase. Each data row of
    // coupledPropertiesReachTheFormFile creates its form window from it.
    QDesignerFormEditorInterface *m_core = nullptr;
};

void TestOstrelDesignerPlugin::initTestCase()
{
    // The design tool finds its plugins in the "designer" folder of each library path.
    QCoreApplication::addLibraryPath(
        QFileInfo(QStringLiteral(TULBUTTON_DESIGNER_PLUGIN)).dir().absolutePath() + QStringLiteral("/.."));
    // The core must exist before resources and plugins are set up on it. Plugins are loaded from
    // the library path added just above, so that path has to be added first.
    m_core = QDesignerComponents::createFormEditor(nullptr);
    QDesignerComponents::initializeResources();
    QDesignerComponents::initializePlugins(m_core);
    m_core->setWidgetBox(QDesignerComponents::createWidgetBox(m_core, nullptr));
    m_core->setPropertyEditor(QDesignerComponents::createPropertyEditor(m_core, nullptr));
    // The integration is parented to m_core, so deleting the core in cleanupTestCase also deletes
    // it.
    m_core->setIntegration(new QDesignerIntegration(m_core, m_core));
}

void TestOstrelDesignerPlugin::cleanupTestCase()
{
    delete m_core;
}

void TestOstrelDesignerPlugin::pluginMakesDesignTimeButtons()
{
    // Loads the built plugin file by its path, not through the core's plugin list, so a failure
    // here shows the plugin's own load error.
    QPluginLoader loader(QStringLiteral(TULBUTTON_DESIGNER_PLUGIN));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    auto *plugin = qobject_cast<QDesignerCustomWidgetInterface *>(loader.instance());
    QVERIFY(plugin);
    QCOMPARE(plugin->name(), QStringLiteral("Ostrel"));
    QCOMPARE(plugin->includeFile(), QStringLiteral("Ostrel.h"));
    QVERIFY(plugin->domXml().contains(QStringLiteral("class=\"Ostrel\"")));
    // The widget box shows only an icon that tells its sizes, and shows it at 22 x 22.
    const QIcon icon = plugin->icon();
    QVERIFY(!icon.availableSizes().isEmpty());
    QVERIFY(icon.availableSizes().contains(QSize(22, 22)));
    // The icon is drawn at the size the widget box uses. (11, 11) is the centre pixel of that 22 x
    // 22 image.
    const QImage shown = icon.pixmap(22, 22).toImage();
    QVERIFY(!shown.isNull());
    QVERIFY(shown.pixelColor(11, 11).alpha() > 0); // drawn, not an empty square
    QWidget form;
    auto *button = qobject_cast<Ostrel *>(plugin->createWidget(&form));
    QVERIFY(button);
    // A widget made by the plugin is in design mode, not user mode. In that mode setting BackColor
    // also sets BackOver, as the next two lines check.
    QVERIFY(!button->ambientUserMode());
    button->setBackColor(0x123456);
    QCOMPARE(button->BackOver(), 0x123456u); // design-time coupling
}

void TestOstrelDesignerPlugin::coupledPropertiesReachTheFormFile_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("coupled");
    QTest::addColumn<QString>("savedAs"); // what the coupled property's saved value holds
    // savedAs holds the value as the saved form writes it, in decimal. 0xC26103 is 12738819, and
    // 0xFFFFFF in the next row is 16777215.
    QTest::newRow("BackColor sets BackOver") << QStringLiteral("BackColor") << QVariant(uint(0xC26103))
                                             << QStringLiteral("BackOver") << QStringLiteral("12738819");
    QTest::newRow("ForeColor sets ForeOver") << QStringLiteral("ForeColor") << QVariant(uint(0xFFFFFF))
                                             << QStringLiteral("ForeOver") << QStringLiteral("16777215");
    // Here the coupled property is Font, and the row expects its saved value to contain a bold
    // element.
    QTest::newRow("Java metal makes the font bold")
        << QStringLiteral("ButtonType") << QVariant::fromValue(Tulbutton::JavaMetal) << QStringLiteral("Font")
        << QStringLiteral("<bold>true</bold>");
}

void TestOstrelDesignerPlugin::coupledPropertiesReachTheFormFile()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, coupled);
    QFETCH(QString, savedAs);
    // Each data row gets its own form window, which unique_ptr deletes when the row ends.
    std::unique_ptr<QDesignerFormWindowInterface> form(m_core->formWindowManager()->createFormWindow());
    form->setContents(QString::fromUtf8(kForm));
    auto *button = form->mainContainer()->findChild<Ostrel *>(QStringLiteral("Button_Save"));
    QVERIFY2(button, "the design tool made no Ostrel: plugin not found");
    // kForm has no coupled property, so the check after setProperty proves that setting the first
    // property wrote the second one.
    QVERIFY(SavedProperty(form->contents(), coupled).isEmpty());
    // As the property editor does it: through the form's cursor, on the selected widget.
    form->clearSelection(false);
    // With the selection cleared first, the button is the only selected widget, so the cursor's
    // setProperty reaches only the button.
    form->selectWidget(button, true);
    form->cursor()->setProperty(property, value);
    const QString saved = form->contents();
    QVERIFY2(!SavedProperty(saved, property).isEmpty(), qPrintable(saved));
    // On failure, the whole saved form is printed as the message.
    QVERIFY2(SavedProperty(saved, coupled).contains(savedAs), qPrintable(saved));
}

QTEST_MAIN(TestOstrelDesignerPlugin)
#include "tst_OstrelDesignerPlugin.moc"
