#pragma once

#include <QPointer>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class QDesignerFormEditorInterface;
class Ostrel;

// Offers the Ostrel button in the design tool's widget box; instances made there are in design mode.
// When setting one property of a button at design time changes others with it (the back colour
// sets the hover back colour, the fore colour the hover fore colour, the Java metal style makes the
// font bold), those are marked changed in the design tool too, so that the form file keeps them.
class OstrelDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit OstrelDesignerPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    QString domXml() const override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;

private:
    void markChanged(Ostrel *button, const QString &key);

    QPointer<QDesignerFormEditorInterface> m_core;
    bool m_initialized = false;
};
