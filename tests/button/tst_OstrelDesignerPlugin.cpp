#include "Ostrel.h"

#include <QPluginLoader>
#include <QTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class TestOstrelDesignerPlugin : public QObject
{
    Q_OBJECT

private slots:
    void pluginMakesDesignTimeButtons();
};

void TestOstrelDesignerPlugin::pluginMakesDesignTimeButtons()
{
    QPluginLoader loader(QStringLiteral(TULBUTTON_DESIGNER_PLUGIN));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    auto *plugin = qobject_cast<QDesignerCustomWidgetInterface *>(loader.instance());
    QVERIFY(plugin);
    QCOMPARE(plugin->name(), QStringLiteral("Ostrel"));
    QCOMPARE(plugin->includeFile(), QStringLiteral("Ostrel.h"));
    QVERIFY(plugin->domXml().contains(QStringLiteral("class=\"Ostrel\"")));
    QWidget form;
    auto *button = qobject_cast<Ostrel *>(plugin->createWidget(&form));
    QVERIFY(button);
    QVERIFY(!button->ambientUserMode());
    button->setBackColor(0x123456);
    QCOMPARE(button->BackOver(), 0x123456u); // design-time coupling
}

QTEST_MAIN(TestOstrelDesignerPlugin)
#include "tst_OstrelDesignerPlugin.moc"
