#pragma once

#include "OstrelTypes.h"
#include "PropertyBag.h"
#include "TulbuttonExport.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace Tulbutton {
struct CaptionGeometry;
struct PaintContext;
struct SchemeInputs;
struct OstrelProbe;
} // namespace Tulbutton
struct OstrelPrivate;

// The Ostrel button: an owner-drawn push button with thirteen visual styles, four colour schemes,
// hover feedback, a normal and a hover picture, optional toggle behaviour and an About window.
//
// Everything is painted onto the control's own persistent surface, which stays as painted until the
// next paint; the widget's paint event only shows it. The host's ambient state is the design/run
// mode (`setAmbientUserMode`, run mode by default), whether the host shows the control as its default
// button (`setAmbientDisplayAsDefault`), the display name (the objectName) and the palette and font
// the widget inherits.
class TULBUTTON_EXPORT Ostrel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint BackOver READ BackOver WRITE setBackOver)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(uint ForeOver READ ForeOver WRITE setForeOver)
    Q_PROPERTY(uint MaskColor READ MaskColor WRITE setMaskColor)
    Q_PROPERTY(Tulbutton::ButtonTypes ButtonType READ ButtonType WRITE setButtonType)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProperty)
    Q_PROPERTY(QFont Font READ Font WRITE setFontProperty)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold DESIGNABLE false STORED false)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE setFontItalic DESIGNABLE false STORED false)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE setFontUnderline DESIGNABLE false STORED false)
    Q_PROPERTY(qint16 FontSize READ FontSize WRITE setFontSize DESIGNABLE false STORED false)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName DESIGNABLE false STORED false)
    Q_PROPERTY(Tulbutton::ColorTypes ColorScheme READ ColorScheme WRITE setColorScheme)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(qint16 MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(bool HandPointer READ HandPointer WRITE setHandPointer)
    Q_PROPERTY(quintptr hWnd READ hWnd DESIGNABLE false STORED false)
    Q_PROPERTY(bool SoftBevel READ SoftBevel WRITE setSoftBevel)
    Q_PROPERTY(QPixmap PictureNormal READ PictureNormal WRITE setPictureNormal)
    Q_PROPERTY(QPixmap PictureOver READ PictureOver WRITE setPictureOver)
    Q_PROPERTY(Tulbutton::PicPositions PicturePosition READ PicturePosition WRITE setPicturePosition)
    Q_PROPERTY(bool UseMaskColor READ UseMaskColor WRITE setUseMaskColor)
    Q_PROPERTY(bool UseGreyscale READ UseGreyscale WRITE setUseGreyscale)
    Q_PROPERTY(Tulbutton::fx SpecialEffect READ SpecialEffect WRITE setSpecialEffect)
    Q_PROPERTY(bool CheckBoxBehaviour READ CheckBoxBehaviour WRITE setCheckBoxBehaviour)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QString Version READ Version STORED false)

public:
    // Identity of the control as hosts bind to it; stored in every host design, never to change.
    static constexpr const char *TypeLibraryId = "{E6F46C82-FA29-11D7-8A18-D676D02F3517}";
    static constexpr const char *ClassId = "{E6F46C84-FA29-11D7-8A18-D676D02F3517}";
    static constexpr const char *ProgId = "Tulbutton.Ostrel";
    static constexpr const char *InterfaceId = "{A611DEDF-6406-11D8-8A1D-9EDC5AB00623}";
    static constexpr const char *EventInterfaceId = "{A611DEE4-6406-11D8-8A1D-9EDC5AB00623}";
    static constexpr const char *ButtonTypesId = "{A611DEE0-6406-11D8-8A1D-9EDC5AB00623}";
    static constexpr const char *ColorTypesId = "{A611DEE1-6406-11D8-8A1D-9EDC5AB00623}";
    static constexpr const char *PicPositionsId = "{A611DEE2-6406-11D8-8A1D-9EDC5AB00623}";
    static constexpr const char *FxId = "{A611DEE3-6406-11D8-8A1D-9EDC5AB00623}";
    static constexpr const char *ControlVersion = "2.0.6";

    // A new instance, as placed on a design: the new-instance defaults apply.
    explicit Ostrel(QWidget *parent = nullptr);
    // An instance of a stored design: the stored property set applies.
    Ostrel(const Tulbutton::PropertyBag &bag, QWidget *parent = nullptr);
    ~Ostrel() override;

    // ---- properties ----
    uint BackColor() const;
    void setBackColor(uint colour);
    uint BackOver() const;
    void setBackOver(uint colour);
    uint ForeColor() const;
    void setForeColor(uint colour);
    uint ForeOver() const;
    void setForeOver(uint colour);
    uint MaskColor() const;
    void setMaskColor(uint colour);
    Tulbutton::ButtonTypes ButtonType() const;
    void setButtonType(Tulbutton::ButtonTypes type);
    QString Caption() const;
    void setCaption(const QString &caption);
    bool Enabled() const;
    void setEnabledProperty(bool enabled);
    QFont Font() const;
    void setFontProperty(const QFont &font);
    bool FontBold() const;
    void setFontBold(bool bold);
    bool FontItalic() const;
    void setFontItalic(bool italic);
    bool FontUnderline() const;
    void setFontUnderline(bool underline);
    qint16 FontSize() const;
    void setFontSize(qint16 points);
    QString FontName() const;
    void setFontName(const QString &name);
    Tulbutton::ColorTypes ColorScheme() const;
    void setColorScheme(Tulbutton::ColorTypes scheme);
    bool ShowFocusRect() const;
    void setShowFocusRect(bool show);
    qint16 MousePointer() const;
    void setMousePointer(qint16 code);
    // The three picture properties refuse a picture that a stored set cannot hold (see
    // PropertyBag::canHold: among others a device pixel ratio of 0, below 0, not a number or
    // infinite): the property keeps the picture it had.
    QPixmap MouseIcon() const;
    void setMouseIcon(const QPixmap &icon);
    bool HandPointer() const;
    void setHandPointer(bool hand);
    // The handle of the native window that holds the button. Reading it never turns the button
    // into a native window of its own: 0 until its top-level window exists.
    quintptr hWnd() const;
    bool SoftBevel() const;
    void setSoftBevel(bool soft);
    QPixmap PictureNormal() const;
    void setPictureNormal(const QPixmap &picture);
    QPixmap PictureOver() const;
    void setPictureOver(const QPixmap &picture);
    Tulbutton::PicPositions PicturePosition() const;
    void setPicturePosition(Tulbutton::PicPositions position);
    bool UseMaskColor() const;
    void setUseMaskColor(bool use);
    bool UseGreyscale() const;
    void setUseGreyscale(bool use);
    Tulbutton::fx SpecialEffect() const;
    void setSpecialEffect(Tulbutton::fx effect);
    bool CheckBoxBehaviour() const;
    void setCheckBoxBehaviour(bool on);
    bool Value() const;
    void setValue(bool value);
    QString Version() const;

    // ---- the host's ambient state ----
    bool ambientUserMode() const;
    void setAmbientUserMode(bool userMode);
    bool ambientDisplayAsDefault() const;
    void setAmbientDisplayAsDefault(bool isDefault);

    // ---- persistence ----
    void InitProperties();
    // Takes the stored set's values; a value of the wrong kind, or a picture the set could not
    // hold, is left at its default as a missing key would be. The keys so dropped are returned.
    QStringList ReadProperties(const Tulbutton::PropertyBag &bag);
    Tulbutton::PropertyBag WriteProperties() const;

    // ---- previews ----
    // The drawing surface as painted last (what the screen shows).
    const QImage &surface() const;
    // Paints a look (state 0 up, 2 pressed; hovering; focused) onto a new image of the control's size,
    // leaving the control and its surface as they are: for previews and galleries. The control is
    // painted as it is now, also when it was never shown or was resized while hidden.
    // The image has the device pixel ratio of the screen the control is on, or `ratio` (1/16 to 16;
    // a null image for any other).
    QImage renderLook(int state, bool hovering, bool focused) const;
    QImage renderLook(int state, bool hovering, bool focused, qreal ratio) const;

public slots:
    void DisableRefresh();
    void Refresh();
    void About();

signals:
    void Click();
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);
    void KeyPress(qint16 KeyAscii);
    void KeyDown(qint16 KeyCode, qint16 Shift);
    void KeyUp(qint16 KeyCode, qint16 Shift);
    void MouseOver();
    void MouseOut();
    // The control's persisted state changed; `key` names the stored key.
    void PropertyChanged(const QString &key);

public:
    // Room for the caption and the picture, at least a standard dialog button, so that layouts
    // give the owner-drawn button a sensible size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend struct Tulbutton::OstrelProbe;

    // The library's own workings: not part of its interface, not exported.
    TULBUTTON_HIDDEN void initialize();
    TULBUTTON_HIDDEN Tulbutton::SchemeInputs schemeInputs() const;
    TULBUTTON_HIDDEN void ComputeScheme();
    TULBUTTON_HIDDEN Tulbutton::PaintContext paintContext(bool hovering, bool focused,
                                                          const QSize &client) const;
    TULBUTTON_HIDDEN void LayoutCaption();
    TULBUTTON_HIDDEN Tulbutton::CaptionGeometry layoutFor(const QFont &font, const QSize &client) const;
    TULBUTTON_HIDDEN void MeasurePicture();
    TULBUTTON_HIDDEN void UpdateAccessKey();
    TULBUTTON_HIDDEN void PaintButton(int state, bool force);
    TULBUTTON_HIDDEN void paintSurface();
    // Makes the drawing surface for the control's size at the screen's device pixel ratio, unless it
    // has them already; true when it was made anew. A new surface is filled with the face colour.
    TULBUTTON_HIDDEN bool makeSurface();
    TULBUTTON_HIDDEN void BuildRegion();
    // Asks for the background of the `Transparent` style to be grabbed; grabBackground does it, from
    // the event loop, and repaints the look painted last.
    TULBUTTON_HIDDEN void CaptureBackground();
    TULBUTTON_HIDDEN void grabBackground();
    TULBUTTON_HIDDEN bool IsMouseOver() const;
    TULBUTTON_HIDDEN void AmbientChanged();
    TULBUTTON_HIDDEN void UserControl_Resize();
    TULBUTTON_HIDDEN void UserControl_MouseDown(qint16 button, qint16 shift, float x, float y);
    TULBUTTON_HIDDEN void UserControl_Click();
    TULBUTTON_HIDDEN void OverTimer_Timer();
    TULBUTTON_HIDDEN void applyFont(const QFont &font);
    TULBUTTON_HIDDEN bool acceptsPicture(const QPixmap &picture, const char *property) const;
    TULBUTTON_HIDDEN void applyWindowCursor();
    TULBUTTON_HIDDEN void setWindowEnabled(bool enabled);
    TULBUTTON_HIDDEN void notify(const char *key);
    TULBUTTON_HIDDEN void repaintLast();
    TULBUTTON_HIDDEN bool designTime() const;
    TULBUTTON_HIDDEN bool releasedOverControl(const QPointF &position) const;

    std::unique_ptr<OstrelPrivate> d;
};
