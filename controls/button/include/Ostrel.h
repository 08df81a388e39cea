#pragma once

#include "ButtonPainter.h"
#include "CaptionLayout.h"
#include "ColorScheme.h"
#include "MousePointer.h"
#include "OstrelTypes.h"
#include "PropertyBag.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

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
    uint BackColor() const { return m_backColor; }
    void setBackColor(uint colour);
    uint BackOver() const { return m_backOver; }
    void setBackOver(uint colour);
    uint ForeColor() const { return m_foreColor; }
    void setForeColor(uint colour);
    uint ForeOver() const { return m_foreOver; }
    void setForeOver(uint colour);
    uint MaskColor() const { return m_maskColor; }
    void setMaskColor(uint colour);
    Tulbutton::ButtonTypes ButtonType() const { return m_buttonType; }
    void setButtonType(Tulbutton::ButtonTypes type);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool Enabled() const { return m_enabled; }
    void setEnabledProperty(bool enabled);
    QFont Font() const { return font(); }
    void setFontProperty(const QFont &font);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool bold);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool italic);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool underline);
    qint16 FontSize() const;
    void setFontSize(qint16 points);
    QString FontName() const { return font().family(); }
    void setFontName(const QString &name);
    Tulbutton::ColorTypes ColorScheme() const { return m_colorScheme; }
    void setColorScheme(Tulbutton::ColorTypes scheme);
    bool ShowFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool show);
    qint16 MousePointer() const { return m_windowPointer; }
    void setMousePointer(qint16 code);
    QPixmap MouseIcon() const { return m_windowIcon; }
    void setMouseIcon(const QPixmap &icon);
    bool HandPointer() const { return m_handPointer; }
    void setHandPointer(bool hand);
    // The handle of the native window that holds the button. Reading it never turns the button
    // into a native window of its own: 0 until its top-level window exists.
    quintptr hWnd() const { return quintptr(effectiveWinId()); }
    bool SoftBevel() const { return m_softBevel; }
    void setSoftBevel(bool soft);
    QPixmap PictureNormal() const { return m_pictureNormalPixmap; }
    void setPictureNormal(const QPixmap &picture);
    QPixmap PictureOver() const { return m_pictureOverPixmap; }
    void setPictureOver(const QPixmap &picture);
    Tulbutton::PicPositions PicturePosition() const { return m_picturePosition; }
    void setPicturePosition(Tulbutton::PicPositions position);
    bool UseMaskColor() const { return m_useMaskColor; }
    void setUseMaskColor(bool use);
    bool UseGreyscale() const { return m_useGreyscale; }
    void setUseGreyscale(bool use);
    Tulbutton::fx SpecialEffect() const { return m_specialEffect; }
    void setSpecialEffect(Tulbutton::fx effect);
    bool CheckBoxBehaviour() const { return m_checkBoxBehaviour; }
    void setCheckBoxBehaviour(bool on);
    bool Value() const { return m_value; }
    void setValue(bool value);
    QString Version() const { return QString::fromLatin1(ControlVersion); }

    // ---- the host's ambient state ----
    bool ambientUserMode() const { return m_userMode; }
    void setAmbientUserMode(bool userMode) { m_userMode = userMode; }
    bool ambientDisplayAsDefault() const { return m_displayAsDefault; }
    void setAmbientDisplayAsDefault(bool isDefault);

    // ---- persistence ----
    void InitProperties();
    void ReadProperties(const Tulbutton::PropertyBag &bag);
    Tulbutton::PropertyBag WriteProperties() const;

    // ---- what the paint routine and the input handling read, for hosts and tests ----
    const QImage &surface() const { return m_surface; }
    const Tulbutton::SchemeColors &scheme() const { return m_scheme; }
    const Tulbutton::CaptionGeometry &captionGeometry() const { return m_geometry; }
    const Tulbutton::EdgeRect &innerRect() const { return m_innerRect; }
    QSize pictureSize() const { return {m_pictureWidth, m_pictureHeight}; }
    std::optional<QChar> accessKey() const { return m_accessKey; }
    bool isHovering() const { return m_isHovering; }
    bool hasFocusState() const { return m_hasFocus; }
    int lastState() const { return m_lastState; }
    bool paintingOn() const { return m_paintingOn; }
    quint64 paintCount() const { return m_paintCount; }
    // Paints a look (state 0 up, 2 pressed; hovering; focused) onto a new image of the control's size,
    // leaving the control and its surface as they are: for previews and galleries.
    // The image has the device pixel ratio of the screen the control is on, or `ratio`.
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
    void initialize();
    Tulbutton::SchemeInputs schemeInputs() const;
    void ComputeScheme();
    Tulbutton::PaintContext paintContext(bool hovering, bool focused) const;
    void LayoutCaption();
    Tulbutton::CaptionGeometry layoutFor(const QFont &font) const;
    void MeasurePicture();
    void UpdateAccessKey();
    void PaintButton(int state, bool force);
    void paintSurface();
    // Makes the drawing surface for the control's size at the screen's device pixel ratio, unless it
    // has them already; true when it was made anew.
    bool makeSurface();
    void BuildRegion();
    void CaptureBackground();
    bool IsMouseOver() const;
    void AmbientChanged();
    void UserControl_Resize();
    void UserControl_MouseDown(qint16 button, qint16 shift, float x, float y);
    void UserControl_Click();
    void OverTimer_Timer();
    void applyFont(const QFont &font);
    void applyWindowCursor();
    void setWindowEnabled(bool enabled);
    void notify(const char *key) { emit PropertyChanged(QString::fromLatin1(key)); }
    void repaintLast() { PaintButton(m_lastState, true); }
    bool designTime() const { return !m_userMode; }
    bool releasedOverControl(const QPointF &position) const;

    // properties
    Tulbutton::ButtonTypes m_buttonType = Tulbutton::Windows32Bit;
    Tulbutton::ColorTypes m_colorScheme = Tulbutton::UseWindows;
    Tulbutton::PicPositions m_picturePosition = Tulbutton::cbLeft;
    Tulbutton::fx m_specialEffect = Tulbutton::cbNone;
    Tulbutton::OleColor m_backColor = 0;
    Tulbutton::OleColor m_backOver = 0;
    Tulbutton::OleColor m_foreColor = 0;
    Tulbutton::OleColor m_foreOver = 0;
    Tulbutton::OleColor m_maskColor = 0xC0C0C0;
    bool m_useMaskColor = true;
    bool m_useGreyscale = false;
    bool m_handPointer = false;
    QPixmap m_pictureNormalPixmap;
    QPixmap m_pictureOverPixmap;
    QImage m_pictureNormal; // prepared for drawing
    QImage m_pictureOver;
    QString m_caption;
    bool m_enabled = true;
    bool m_softBevel = false;
    bool m_showFocusRect = true;
    bool m_checkBoxBehaviour = false;
    bool m_value = false;
    // the control's window: its pointer code and icon
    qint16 m_windowPointer = Tulbutton::PointerDefault;
    QPixmap m_windowIcon;

    // layout and painting state
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    Tulbutton::SchemeColors m_scheme;
    Tulbutton::CaptionGeometry m_geometry;
    Tulbutton::EdgeRect m_innerRect;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    QImage m_surface;
    QImage m_background; // the captured background of the `Transparent` style
    mutable Tulbutton::CaptionMaskCache m_captions;
    qint32 m_captionMode = 0;
    Tulbutton::RgbValue m_textColor = 0;
    int m_lastState = 0;
    QString m_lastCaption;
    bool m_paintingOn = true;
    bool m_capturingBackground = false;
    quint64 m_paintCount = 0;

    // input state
    quint8 m_lastButton = 0;
    quint8 m_lastKey = 0;
    bool m_hasFocus = false;
    bool m_isHovering = false;
    bool m_releaseEndsDoubleClick = false;
    QTimer m_overTimer;
    std::optional<QChar> m_accessKey;
    int m_shortcutId = 0;

    // ambient
    bool m_userMode = true;
    bool m_displayAsDefault = false;
    bool m_applyingFont = false;
};
