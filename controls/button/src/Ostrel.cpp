#include "Ostrel.h"

#include "AccessKey.h"
#include "ButtonPainter.h"
#include "ColorArithmetic.h"
#include "FrmAbout.h"
#include "KeyCodes.h"
#include "OvalShape.h"
#include "PictureBlitter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <cmath>

using namespace Tulbutton;

namespace {

// Stored property keys.
constexpr const char *kButtonType = "BTYPE";
constexpr const char *kCaption = "TX";
constexpr const char *kEnabled = "ENAB";
constexpr const char *kFont = "FONT";
constexpr const char *kColorScheme = "COLTYPE";
constexpr const char *kFocusRect = "FOCUSR";
constexpr const char *kBackColor = "BCOL";
constexpr const char *kBackOver = "BCOLO";
constexpr const char *kForeColor = "FCOL";
constexpr const char *kForeOver = "FCOLO";
constexpr const char *kMaskColor = "MCOL";
constexpr const char *kMousePointer = "MPTR";
constexpr const char *kMouseIcon = "MICON";
constexpr const char *kPictureNormal = "PICN";
constexpr const char *kPictureOver = "PICH";
constexpr const char *kUseMaskColor = "UMCOL";
constexpr const char *kSoftBevel = "SOFT";
constexpr const char *kPicturePosition = "PICPOS";
constexpr const char *kGreyscale = "NGREY";
constexpr const char *kSpecialEffect = "FX";
constexpr const char *kHandPointer = "HAND";
constexpr const char *kCheckBox = "CHECK";
constexpr const char *kValue = "VALUE";
// The notice of the PictureOver setter names this key (not the stored "PICH").
constexpr const char *kPictureOverNotice = "PICO";

constexpr OleColor kDefaultMaskColor = 0xC0C0C0;
constexpr quint32 kButtonFaceIndex = 15;
constexpr quint32 kButtonTextIndex = 18;
constexpr int kUpState = 0;
constexpr int kPressedState = 2;
constexpr qint16 kLeft = 1;
constexpr qint16 kRight = 2;
constexpr qint16 kSpace = 32;

KeyStroke KeyStrokeOf(const QKeyEvent &event)
{
    return {event.key(), event.modifiers(), event.nativeVirtualKey(), event.nativeScanCode()};
}

QString Key(const char *key)
{
    return QString::fromLatin1(key);
}

QImage ToImage(const QPixmap &pixmap)
{
    return pixmap.isNull() ? QImage() : pixmap.toImage();
}

QPixmap ToPixmap(const QVariant &value)
{
    if (value.typeId() == QMetaType::QPixmap)
        return value.value<QPixmap>();
    const QImage image = value.value<QImage>();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace

Ostrel::Ostrel(QWidget *parent) : QWidget(parent)
{
    initialize();
    InitProperties();
}

Ostrel::Ostrel(const PropertyBag &bag, QWidget *parent) : QWidget(parent)
{
    initialize();
    ReadProperties(bag);
}

Ostrel::~Ostrel()
{
    m_paintingOn = false;
    m_overTimer.stop();
}

void Ostrel::initialize()
{
    m_paintingOn = true;
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_overTimer.setInterval(3);
    connect(&m_overTimer, &QTimer::timeout, this, &Ostrel::OverTimer_Timer);
}

// ---- persistence -------------------------------------------------------------------------------

void Ostrel::InitProperties()
{
    m_enabled = true;
    m_showFocusRect = true;
    m_useMaskColor = true;
    m_caption = objectName();
    if (parentWidget())
        applyFont(parentWidget()->font());
    m_buttonType = Windows32Bit;
    m_colorScheme = UseWindows;
    ComputeScheme();
    m_backColor = m_backOver = m_scheme.face;
    m_foreColor = m_foreOver = m_scheme.text;
    m_maskColor = kDefaultMaskColor;
    LayoutCaption();
}

void Ostrel::ReadProperties(const PropertyBag &bag)
{
    const auto readBool = [&bag](const char *key, bool def) { return bag.read(Key(key), def).toBool(); };
    const auto readInt = [&bag](const char *key, qint32 def) { return bag.read(Key(key), def).toInt(); };
    const auto readColor = [&bag](const char *key, OleColor def) { return bag.read(Key(key), def).toUInt(); };

    m_buttonType = Tulbutton::ButtonTypes(readInt(kButtonType, Windows32Bit));
    m_caption = bag.read(Key(kCaption), QString()).toString();
    m_enabled = readBool(kEnabled, true);
    applyFont(bag.read(Key(kFont), font()).value<QFont>());
    m_colorScheme = Tulbutton::ColorTypes(readInt(kColorScheme, UseWindows));
    m_showFocusRect = readBool(kFocusRect, true);
    const QPalette systemPalette = palette();
    m_backColor = readColor(kBackColor, SystemColor(kButtonFaceIndex, systemPalette).value_or(0));
    m_backOver = readColor(kBackOver, m_backColor);
    m_foreColor = readColor(kForeColor, SystemColor(kButtonTextIndex, systemPalette).value_or(0));
    m_foreOver = readColor(kForeOver, m_foreColor);
    m_maskColor = readColor(kMaskColor, kDefaultMaskColor);
    m_windowPointer = qint16(readInt(kMousePointer, PointerDefault));
    m_windowIcon = ToPixmap(bag.read(Key(kMouseIcon), QPixmap()));
    m_pictureNormalPixmap = ToPixmap(bag.read(Key(kPictureNormal), QPixmap()));
    m_pictureNormal = PreparePicture(ToImage(m_pictureNormalPixmap));
    m_pictureOverPixmap = ToPixmap(bag.read(Key(kPictureOver), QPixmap()));
    m_pictureOver = PreparePicture(ToImage(m_pictureOverPixmap));
    m_useMaskColor = readBool(kUseMaskColor, true);
    m_softBevel = readBool(kSoftBevel, false);
    m_picturePosition = Tulbutton::PicPositions(readInt(kPicturePosition, cbLeft));
    m_useGreyscale = readBool(kGreyscale, false);
    m_specialEffect = Tulbutton::fx(readInt(kSpecialEffect, cbNone));
    setHandPointer(readBool(kHandPointer, false));
    m_checkBoxBehaviour = readBool(kCheckBox, false);
    m_value = readBool(kValue, false);

    setWindowEnabled(m_enabled);
    MeasurePicture();
    LayoutCaption();
    UpdateAccessKey();
}

PropertyBag Ostrel::WriteProperties() const
{
    PropertyBag bag;
    bag.write(Key(kButtonType), qint32(m_buttonType));
    bag.write(Key(kCaption), m_caption);
    bag.write(Key(kEnabled), m_enabled);
    bag.write(Key(kFont), font());
    bag.write(Key(kColorScheme), qint32(m_colorScheme));
    bag.write(Key(kFocusRect), m_showFocusRect);
    bag.write(Key(kBackColor), m_backColor);
    bag.write(Key(kBackOver), m_backOver);
    bag.write(Key(kForeColor), m_foreColor);
    bag.write(Key(kForeOver), m_foreOver);
    bag.write(Key(kMaskColor), m_maskColor);
    bag.write(Key(kMousePointer), QVariant::fromValue(m_windowPointer));
    bag.write(Key(kMouseIcon), ToImage(m_windowIcon));
    bag.write(Key(kPictureNormal), ToImage(m_pictureNormalPixmap));
    bag.write(Key(kPictureOver), ToImage(m_pictureOverPixmap));
    bag.write(Key(kUseMaskColor), m_useMaskColor);
    bag.write(Key(kSoftBevel), m_softBevel);
    bag.write(Key(kPicturePosition), qint32(m_picturePosition));
    bag.write(Key(kGreyscale), m_useGreyscale);
    bag.write(Key(kSpecialEffect), qint32(m_specialEffect));
    bag.write(Key(kHandPointer), m_handPointer);
    bag.write(Key(kCheckBox), m_checkBoxBehaviour);
    bag.write(Key(kValue), m_value);
    return bag;
}

// ---- property setters --------------------------------------------------------------------------

void Ostrel::setBackColor(uint colour)
{
    m_backColor = colour;
    if (designTime())
        m_backOver = colour;
    ComputeScheme();
    repaintLast();
    notify(kBackColor);
    if (designTime())
        notify(kBackOver); // the design keeps the coupled colour too
}

void Ostrel::setBackOver(uint colour)
{
    m_backOver = colour;
    ComputeScheme();
    repaintLast();
    notify(kBackOver);
}

void Ostrel::setForeColor(uint colour)
{
    m_foreColor = colour;
    if (designTime())
        m_foreOver = colour;
    ComputeScheme();
    repaintLast();
    notify(kForeColor);
    if (designTime())
        notify(kForeOver);
}

void Ostrel::setForeOver(uint colour)
{
    m_foreOver = colour;
    ComputeScheme();
    repaintLast();
    notify(kForeOver);
}

void Ostrel::setMaskColor(uint colour)
{
    m_maskColor = colour;
    ComputeScheme();
    repaintLast();
    notify(kMaskColor);
}

void Ostrel::setButtonType(Tulbutton::ButtonTypes type)
{
    m_buttonType = type;
    if (designTime() && type == JavaMetal)
        setFontBold(true);
    else if (type == Transparent && m_paintingOn)
        CaptureBackground();
    UserControl_Resize();
    notify(kButtonType);
    if (designTime() && type == JavaMetal)
        notify(kFont);
}

void Ostrel::setCaption(const QString &caption)
{
    m_caption = caption;
    UpdateAccessKey();
    LayoutCaption();
    PaintButton(kUpState, true);
    notify(kCaption);
}

void Ostrel::setEnabledProperty(bool enabled)
{
    m_enabled = enabled;
    PaintButton(kUpState, true);
    setWindowEnabled(enabled);
    notify(kEnabled);
}

void Ostrel::setWindowEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
}

void Ostrel::setFontProperty(const QFont &newFont)
{
    applyFont(newFont);
    LayoutCaption();
    PaintButton(kUpState, true);
    notify(kFont);
}

void Ostrel::applyFont(const QFont &newFont)
{
    m_applyingFont = true;
    setFont(newFont);
    m_applyingFont = false;
}

void Ostrel::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    applyFont(f);
    LayoutCaption();
    PaintButton(kUpState, true);
}

void Ostrel::setFontItalic(bool italic)
{
    QFont f = font();
    f.setItalic(italic);
    applyFont(f);
    LayoutCaption();
    PaintButton(kUpState, true);
}

void Ostrel::setFontUnderline(bool underline)
{
    QFont f = font();
    f.setUnderline(underline);
    applyFont(f);
    LayoutCaption();
    PaintButton(kUpState, true);
}

qint16 Ostrel::FontSize() const
{
    return qint16(std::nearbyint(font().pointSizeF()));
}

void Ostrel::setFontSize(qint16 points)
{
    QFont f = font();
    f.setPointSizeF(points);
    applyFont(f);
    LayoutCaption();
    PaintButton(kUpState, true);
}

void Ostrel::setFontName(const QString &name)
{
    QFont f = font();
    f.setFamily(name);
    applyFont(f);
    LayoutCaption();
    PaintButton(kUpState, true);
}

void Ostrel::setColorScheme(Tulbutton::ColorTypes scheme)
{
    m_colorScheme = scheme;
    ComputeScheme();
    PaintButton(kUpState, true);
    notify(kColorScheme);
}

void Ostrel::setShowFocusRect(bool show)
{
    m_showFocusRect = show;
    repaintLast();
    notify(kFocusRect);
}

void Ostrel::setMousePointer(qint16 code)
{
    m_windowPointer = code;
    applyWindowCursor();
    notify(kMousePointer);
}

void Ostrel::setMouseIcon(const QPixmap &icon)
{
    m_windowIcon = icon;
    applyWindowCursor();
    notify(kMouseIcon);
}

void Ostrel::applyWindowCursor()
{
    if (const auto cursor = CursorForPointer(m_windowPointer, m_windowIcon))
        setCursor(*cursor);
    else
        unsetCursor();
}

void Ostrel::setHandPointer(bool hand)
{
    m_handPointer = hand;
    if (hand) {
        m_windowIcon = HandCursorPixmap();
        m_windowPointer = PointerCustom;
    } else {
        m_windowIcon = QPixmap();
        m_windowPointer = PointerArrow;
    }
    applyWindowCursor();
    notify(kHandPointer);
}

void Ostrel::setSoftBevel(bool soft)
{
    m_softBevel = soft;
    ComputeScheme();
    repaintLast();
    notify(kSoftBevel);
}

void Ostrel::setPictureNormal(const QPixmap &picture)
{
    m_pictureNormalPixmap = picture;
    m_pictureNormal = PreparePicture(ToImage(picture));
    MeasurePicture();
    LayoutCaption();
    repaintLast();
    notify(kPictureNormal);
}

void Ostrel::setPictureOver(const QPixmap &picture)
{
    m_pictureOverPixmap = picture;
    m_pictureOver = PreparePicture(ToImage(picture));
    if (m_isHovering)
        repaintLast();
    notify(kPictureOverNotice);
}

void Ostrel::setPicturePosition(Tulbutton::PicPositions position)
{
    m_picturePosition = position;
    LayoutCaption();
    repaintLast();
    notify(kPicturePosition);
}

void Ostrel::setUseMaskColor(bool use)
{
    m_useMaskColor = use;
    if (!m_pictureNormal.isNull())
        repaintLast();
    notify(kUseMaskColor);
}

void Ostrel::setUseGreyscale(bool use)
{
    m_useGreyscale = use;
    if (!m_pictureNormal.isNull())
        repaintLast();
    notify(kGreyscale);
}

void Ostrel::setSpecialEffect(Tulbutton::fx effect)
{
    m_specialEffect = effect;
    repaintLast();
    notify(kSpecialEffect);
}

void Ostrel::setCheckBoxBehaviour(bool on)
{
    m_checkBoxBehaviour = on;
    repaintLast();
    notify(kCheckBox);
}

void Ostrel::setValue(bool value)
{
    m_value = value;
    if (m_checkBoxBehaviour)
        PaintButton(kUpState, true);
    notify(kValue);
}

void Ostrel::setAmbientDisplayAsDefault(bool isDefault)
{
    m_displayAsDefault = isDefault;
    AmbientChanged();
}

// ---- methods -----------------------------------------------------------------------------------

void Ostrel::DisableRefresh()
{
    m_paintingOn = false;
}

void Ostrel::Refresh()
{
    if (m_buttonType == Transparent)
        CaptureBackground();
    ComputeScheme();
    LayoutCaption();
    m_paintingOn = true;
    repaintLast();
}

void Ostrel::About()
{
    FrmAbout about(this);
    about.exec();
}

// ---- scheme, layout, access key ----------------------------------------------------------------

SchemeInputs Ostrel::schemeInputs() const
{
    SchemeInputs in;
    in.colorScheme = m_colorScheme;
    in.buttonType = m_buttonType;
    in.backColor = m_backColor;
    in.foreColor = m_foreColor;
    in.foreOver = m_foreOver;
    in.maskColor = m_maskColor;
    in.softBevel = m_softBevel;
    in.palette = palette();
    if (m_colorScheme == UseContainer) {
        const QWidget *container = parentWidget();
        const QPalette p = container ? container->palette() : palette();
        in.containerBack = FromQColor(p.color(container ? container->backgroundRole() : QPalette::Window));
        in.containerText =
            FromQColor(p.color(container ? container->foregroundRole() : QPalette::WindowText));
    }
    return in;
}

void Ostrel::ComputeScheme()
{
    m_scheme = Tulbutton::ComputeScheme(schemeInputs());
}

CaptionGeometry Ostrel::layoutFor(const QFont &captionFont) const
{
    CaptionLayoutInputs in;
    in.width = m_clientWidth;
    in.height = m_clientHeight;
    in.picturePosition = m_picturePosition;
    in.pictureWidth = m_pictureWidth;
    in.pictureHeight = m_pictureHeight;
    in.hasPicture = !m_pictureNormal.isNull() || !m_pictureOver.isNull();
    in.caption = m_caption;
    const QFontMetrics metrics(captionFont);
    const QString caption = m_caption;
    const auto measure = [&metrics, &caption](const EdgeRect &work) {
        if (caption.isEmpty())
            return EdgeRect{work.left, work.top, work.left, work.top};
        const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(work.width(), 1), 1 << 20),
                                                  Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
        return EdgeRect{work.left, work.top, work.left + bounds.width(), work.top + bounds.height()};
    };
    return Tulbutton::LayoutCaption(in, measure, m_geometry);
}

void Ostrel::LayoutCaption()
{
    m_geometry = layoutFor(font());
}

void Ostrel::MeasurePicture()
{
    const QSize size = m_pictureNormal.isNull() ? QSize(0, 0) : LogicalSize(m_pictureNormal);
    m_pictureWidth = size.width();
    m_pictureHeight = size.height();
}

void Ostrel::UpdateAccessKey()
{
    if (m_shortcutId != 0) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    m_accessKey = DeriveAccessKey(m_caption);
    if (m_accessKey)
        m_shortcutId = grabShortcut(QKeySequence(QStringLiteral("Alt+") + *m_accessKey));
}

void Ostrel::AmbientChanged()
{
    if (m_colorScheme == Custom)
        return;
    ComputeScheme();
    repaintLast();
}

// ---- painting ----------------------------------------------------------------------------------

void Ostrel::PaintButton(int state, bool force)
{
    if (m_checkBoxBehaviour && m_value)
        state = kPressedState;
    if (!((force || m_caption != m_lastCaption || state != m_lastState) && m_clientHeight != 0 &&
          m_paintingOn))
        return;
    m_lastState = state;
    m_lastCaption = m_caption;
    ++m_paintCount;
    if (m_surface.isNull())
        return;
    paintSurface();
    update();
}

void Ostrel::paintSurface()
{
    PaintContext c = paintContext(m_isHovering, m_hasFocus);
    ButtonPainter(m_surface, c).paint(m_lastState);
    m_captionMode = c.captionMode;
    m_textColor = c.textColor;
}

bool Ostrel::makeSurface()
{
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize(int(std::lround(m_clientWidth * ratio)), int(std::lround(m_clientHeight * ratio)));
    if (!m_surface.isNull() && m_surface.size() == deviceSize && m_surface.devicePixelRatio() == ratio)
        return false;
    if (m_clientWidth <= 0 || m_clientHeight <= 0) {
        m_surface = QImage();
        return true;
    }
    m_surface = QImage(deviceSize, QImage::Format_RGB32);
    m_surface.setDevicePixelRatio(ratio);
    return true;
}

PaintContext Ostrel::paintContext(bool hovering, bool focused) const
{
    PaintContext c;
    c.buttonType = m_buttonType;
    c.colorScheme = m_colorScheme;
    c.specialEffect = m_specialEffect;
    c.picturePosition = m_picturePosition;
    c.scheme = m_scheme;
    if (hovering && m_colorScheme == Custom) {
        // The hover face stands in for the face, and every colour derived from it follows.
        SchemeInputs in = schemeInputs();
        in.backColor = m_backOver;
        c.scheme = Tulbutton::ComputeScheme(in);
    }
    c.softBevel = m_softBevel;
    c.enabled = m_enabled;
    c.hovering = hovering;
    c.hasFocus = focused;
    c.showFocusRect = m_showFocusRect;
    c.displayAsDefault = m_displayAsDefault;
    c.useMaskColor = m_useMaskColor;
    c.useGreyscale = m_useGreyscale;
    c.caption = m_caption;
    c.font = font();
    c.geometry = m_geometry;
    if (m_buttonType == KDE2 && m_displayAsDefault) {
        c.boldFont = font();
        c.boldFont.setBold(true);
        c.boldGeometry = layoutFor(c.boldFont);
    }
    c.innerRect = m_innerRect;
    c.pictureWidth = m_pictureWidth;
    c.pictureHeight = m_pictureHeight;
    c.pictureNormal = m_pictureNormal;
    c.pictureOver = m_pictureOver;
    c.background = m_background;
    c.captions = &m_captions;
    c.captionMode = m_captionMode;
    c.textColor = m_textColor;
    return c;
}

QImage Ostrel::renderLook(int state, bool hovering, bool focused) const
{
    return renderLook(state, hovering, focused, devicePixelRatioF());
}

QImage Ostrel::renderLook(int state, bool hovering, bool focused, qreal ratio) const
{
    if (m_clientWidth <= 0 || m_clientHeight <= 0 || ratio <= 0)
        return {};
    QImage image(int(std::lround(m_clientWidth * ratio)), int(std::lround(m_clientHeight * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    PaintContext c = paintContext(hovering, focused);
    ButtonPainter(image, c).paint(m_checkBoxBehaviour && m_value ? kPressedState : state);
    return image;
}

void Ostrel::paintEvent(QPaintEvent *)
{
    // On another screen the ratio of device to logical pixels may differ: the surface is made anew at
    // the new ratio and the look painted last is painted on it again.
    if (makeSurface() && !m_surface.isNull() && m_paintingOn)
        paintSurface();
    QPainter painter(this);
    if (!m_surface.isNull())
        painter.drawImage(0, 0, m_surface);
}

void Ostrel::BuildRegion()
{
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    QRegion region(0, 0, w, h);
    const auto cut = [&region](std::initializer_list<QPoint> points) {
        for (const QPoint &p : points)
            region -= QRegion(p.x(), p.y(), 1, 1);
    };
    switch (m_buttonType) {
    case Windows16Bit:
    case KDE2:
        cut({{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}});
        break;
    case JavaMetal:
        cut({{0, h - 1}, {w - 1, 0}});
        break;
    case WindowsXP:
    case Mac:
        cut({{0, 0},
             {1, 0},
             {0, 1},
             {w - 2, 0},
             {w - 1, 0},
             {w - 1, 1},
             {0, h - 1},
             {1, h - 1},
             {0, h - 2},
             {w - 2, h - 1},
             {w - 1, h - 1},
             {w - 1, h - 2}});
        break;
    case OvalFlat:
        region = OvalRegion(w, h);
        break;
    default:
        break;
    }
    setMask(region);
}

void Ostrel::UserControl_Resize()
{
    if (m_capturingBackground)
        return;
    m_clientWidth = width();
    m_clientHeight = height();
    const int inset =
        (m_buttonType >= SimpleFlat && m_buttonType <= OvalFlat) ? 3 : (m_buttonType == KDE2 ? 5 : 4);
    m_innerRect = EdgeRect{0, 0, m_clientWidth, m_clientHeight}.inset(inset);
    if (m_buttonType == KDE2)
        m_innerRect = m_innerRect.moved(1, 1);
    makeSurface();
    LayoutCaption();
    BuildRegion();
    if (m_clientHeight != 0)
        PaintButton(kUpState, true);
}

void Ostrel::CaptureBackground()
{
    QWidget *container = parentWidget();
    if (!container || width() <= 0 || height() <= 0)
        return;
    m_capturingBackground = true;
    const QRect place = geometry();
    resize(place.width(), 0);
    QCoreApplication::processEvents();
    m_background = container->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    resize(place.size());
    m_capturingBackground = false;
}

void Ostrel::resizeEvent(QResizeEvent *)
{
    UserControl_Resize();
}

void Ostrel::showEvent(QShowEvent *)
{
    if (m_buttonType == Transparent)
        CaptureBackground();
    m_paintingOn = true;
    ComputeScheme();
    PaintButton(kUpState, true);
}

void Ostrel::hideEvent(QHideEvent *)
{
    m_paintingOn = false;
}

bool Ostrel::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent *>(e)->shortcutId() == m_shortcutId &&
        m_shortcutId != 0) {
        m_lastButton = kLeft;
        UserControl_Click();
        return true;
    }
    return QWidget::event(e);
}

void Ostrel::changeEvent(QEvent *e)
{
    switch (e->type()) {
    case QEvent::PaletteChange:
        AmbientChanged();
        break;
    case QEvent::FontChange:
        if (!m_applyingFont) {
            LayoutCaption();
            PaintButton(kUpState, true);
        }
        break;
    case QEvent::EnabledChange: {
        // A host that disables the window directly changes `Enabled` as the property would; a
        // disabled container leaves the control's own setting alone.
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (own != m_enabled) {
            m_enabled = own;
            PaintButton(kUpState, true);
        }
        break;
    }
    default:
        break;
    }
    QWidget::changeEvent(e);
}

// ---- input -------------------------------------------------------------------------------------

bool Ostrel::IsMouseOver() const
{
    return QApplication::widgetAt(QCursor::pos()) == this;
}

bool Ostrel::releasedOverControl(const QPointF &position) const
{
    const QPoint p = position.toPoint();
    return rect().contains(p) && (mask().isEmpty() || mask().contains(p));
}

void Ostrel::UserControl_MouseDown(qint16 button, qint16 shift, float x, float y)
{
    emit MouseDown(button, shift, x, y);
    m_lastButton = quint8(button);
    if (button != kRight)
        PaintButton(kPressedState, false);
}

void Ostrel::mousePressEvent(QMouseEvent *e)
{
    UserControl_MouseDown(MouseButtonCode(e->button()), ShiftState(e->modifiers()), float(e->position().x()),
                          float(e->position().y()));
}

void Ostrel::mouseReleaseEvent(QMouseEvent *e)
{
    const qint16 button = MouseButtonCode(e->button());
    emit MouseUp(button, ShiftState(e->modifiers()), float(e->position().x()), float(e->position().y()));
    if (button != kRight)
        PaintButton(kUpState, false);
    if (m_releaseEndsDoubleClick) {
        m_releaseEndsDoubleClick = false;
        return;
    }
    if (releasedOverControl(e->position()))
        UserControl_Click();
}

void Ostrel::mouseDoubleClickEvent(QMouseEvent *)
{
    if (m_lastButton != kLeft)
        return;
    UserControl_MouseDown(kLeft, 0, 0.0f, 0.0f);
    m_releaseEndsDoubleClick = true; // the mouse stays captured: the release comes back here
}

void Ostrel::mouseMoveEvent(QMouseEvent *e)
{
    const qint16 buttons = MouseButtonCode(e->buttons());
    emit MouseMove(buttons, ShiftState(e->modifiers()), float(e->position().x()), float(e->position().y()));
    if (buttons >= 2)
        return;
    if (!IsMouseOver()) {
        PaintButton(kUpState, false);
    } else if (buttons == 0 && !m_isHovering) {
        m_overTimer.start();
        m_isHovering = true;
        PaintButton(kUpState, true);
        emit MouseOver();
    } else if (buttons == kLeft) {
        m_isHovering = true;
        PaintButton(kPressedState, false);
        m_isHovering = false;
    }
}

void Ostrel::OverTimer_Timer()
{
    if (IsMouseOver())
        return;
    m_overTimer.stop();
    m_isHovering = false;
    PaintButton(kUpState, true);
    emit MouseOut();
}

void Ostrel::UserControl_Click()
{
    if (m_lastButton != kLeft || !m_enabled)
        return;
    if (m_checkBoxBehaviour)
        m_value = !m_value;
    PaintButton(kUpState, true);
    repaint();
    emit Click();
}

void Ostrel::keyPressEvent(QKeyEvent *e)
{
    const qint16 code = KeyCode(KeyStrokeOf(*e), PlatformNativeKeys());
    emit KeyDown(code, ShiftState(e->modifiers()));
    m_lastKey = quint8(code);
    switch (code) {
    case kSpace:
        PaintButton(kPressedState, false);
        break;
    case 37:
    case 38:
        focusNextPrevChild(false);
        break;
    case 39:
    case 40:
        focusNextPrevChild(true);
        break;
    default:
        // Not the button's key: its window sees it too (Escape closes a dialog).
        e->ignore();
        break;
    }
    const QString text = e->text();
    if (!text.isEmpty())
        emit KeyPress(qint16(text.at(0).unicode()));
}

void Ostrel::keyReleaseEvent(QKeyEvent *e)
{
    if (e->isAutoRepeat())
        return;
    const qint16 code = KeyCode(KeyStrokeOf(*e), PlatformNativeKeys());
    emit KeyUp(code, ShiftState(e->modifiers()));
    if (m_lastKey == kSpace && code == kSpace) {
        if (m_checkBoxBehaviour)
            m_value = !m_value;
        PaintButton(kUpState, false);
        repaint();
        emit Click();
    }
}

void Ostrel::focusInEvent(QFocusEvent *)
{
    m_hasFocus = true;
    repaintLast();
}

void Ostrel::focusOutEvent(QFocusEvent *)
{
    m_hasFocus = false;
    repaintLast();
}

QSize Ostrel::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(m_caption) + 24;
    int height = qMax(25, metrics.height() + 10);
    if (!m_pictureNormalPixmap.isNull()) {
        const QSize picture = m_pictureNormalPixmap.deviceIndependentSize().toSize();
        if (m_picturePosition == Tulbutton::cbTop || m_picturePosition == Tulbutton::cbBottom) {
            width = qMax(width, picture.width() + 12);
            height += picture.height() + 4;
        } else if (m_picturePosition != Tulbutton::cbBackground) {
            width += picture.width() + 4;
            height = qMax(height, picture.height() + 8);
        }
    }
    return {qMax(75, width), height};
}

QSize Ostrel::minimumSizeHint() const
{
    return {qMin(sizeHint().width(), 24), 20};
}
