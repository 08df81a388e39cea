/*
 * Implements a self-painted push-button widget whose look, colours, pictures and caption are
 * properties that can be saved to a property bag and restored from one. Each setter stores its
 * value in the private data and recomputes what depends on it (colour scheme, caption layout,
 * access key). It then repaints through PaintButton and emits PropertyChanged with the stored key.
 * PaintButton paints into an off-screen image sized to the client at the device pixel ratio, and
 * paintEvent only copies that image to the screen. Mouse, keyboard and shortcut events drive the
 * pressed, up and hover looks and emit host-style events such as Click, MouseOver and KeyDown.
 */
#include "Ostrel.h"

#include "OstrelPrivate.h"

#include "AccessKey.h"
#include "ButtonPainter.h"
#include "ColorArithmetic.h"
#include "FrmAbout.h"
#include "KeyCodes.h"
#include "OvalShape.h"
#include "PictureBlitter.h"
#include "StoredValues.h"
#include "VisibleCaption.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <algorithm>
#include <cmath>
#include <limits>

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

// This mask colour is used when the bag holds none, and by InitProperties.
constexpr OleColor kDefaultMaskColor = 0xC0C0C0;
// These indices are passed to SystemColor when the bag stores no back or fore colour; a lookup
// that gives nothing yields 0.
constexpr quint32 kButtonFaceIndex = 15;
constexpr quint32 kButtonTextIndex = 18;
// These state codes go to PaintButton and on to ButtonPainter: 0 paints the button up, 2 paints it
// pressed.
constexpr int kUpState = 0;
constexpr int kPressedState = 2;
// These are the button codes that MouseButtonCode reports: 1 for left, 2 for right.
constexpr qint16 kLeft = 1;
constexpr qint16 kRight = 2;
constexpr qint16 kSpace = 32;

// Packs a key event into the form that KeyCode maps to a platform key code.
KeyStroke KeyStrokeOf(const QKeyEvent &event)
{
    return {event.key(), event.modifiers(), event.nativeVirtualKey(), event.nativeScanCode()};
}

QString Key(const char *key)
{
    return QString::fromLatin1(key);
}

// The ratios renderLook paints at: those of real screens, with room to spare.
constexpr qreal kLargestRenderRatio = 16;

// The client rectangle inset as the style insets it: the focus rectangle.
EdgeRect InnerRect(qint32 buttonType, const QSize &client)
{
    // Flat types from SimpleFlat to OvalFlat inset by 3 pixels, KDE2 by 5 and every other type by
    // 4.
    const int inset = (buttonType >= SimpleFlat && buttonType <= OvalFlat) ? 3 : (buttonType == KDE2 ? 5 : 4);
    const EdgeRect inner = EdgeRect{0, 0, client.width(), client.height()}.inset(inset);
    // For KDE2 the inner rectangle is also moved one pixel right and one pixel down.
    return buttonType == KDE2 ? inner.moved(1, 1) : inner;
}

// A null pixmap gives a null image rather than being converted, so an absent picture stays absent
// through PreparePicture and the bag.
QImage ToImage(const QPixmap &pixmap)
{
    return pixmap.isNull() ? QImage() : pixmap.toImage();
}

} // namespace

// Default construction: InitProperties supplies fresh defaults.
Ostrel::Ostrel(QWidget *parent) : QWidget(parent), d(std::make_unique<OstrelPrivate>())
{
    initialize();
    InitProperties();
}

// Construction from a saved bag: ReadProperties supplies the properties instead of InitProperties,
// and the list of dropped keys it returns is discarded here.
Ostrel::Ostrel(const PropertyBag &bag, QWidget *parent)
    : QWidget(parent), d(std::make_unique<OstrelPrivate>())
{
    initialize();
    ReadProperties(bag);
}

Ostrel::~Ostrel()
{
    // Painting is switched off and the hover timer is stopped, so nothing paints or polls while
    // the widget is torn down.
    d->m_paintingOn = false;
    d->m_overTimer.stop();
}

void Ostrel::initialize()
{
    // Mouse tracking lets hover be seen with no button held. WA_OpaquePaintEvent tells Qt that
    // paintEvent covers every pixel, since it draws the whole surface.
    d->m_paintingOn = true;
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Every 3 ms the hover timer checks whether the pointer has left; see OverTimer_Timer.
    d->m_overTimer.setInterval(3);
    connect(&d->m_overTimer, &QTimer::timeout, this, &Ostrel::OverTimer_Timer);
    // A single-shot timer with a zero interval defers the background grab until the event loop
    // runs again.
    d->m_captureTimer.setSingleShot(true);
    d->m_captureTimer.setInterval(0);
    connect(&d->m_captureTimer, &QTimer::timeout, this, &Ostrel::grabBackground);
}

// ---- persistence -------------------------------------------------------------------------------

void Ostrel::InitProperties()
{
    d->m_enabled = true;
    d->m_showFocusRect = true;
    d->m_useMaskColor = true;
    // The caption starts as the object name at construction time. That name is empty until
    // setObjectName is called, and FrmAbout calls it only after constructing.
    d->m_caption = objectName();
    // The button takes its parent's font when it has a parent. applyFont keeps the resulting
    // FontChange from laying out again.
    if (parentWidget())
        applyFont(parentWidget()->font());
    d->m_buttonType = Windows32Bit;
    d->m_colorScheme = UseWindows;
    // The scheme is computed before the colours are set, so that the default back and fore colours
    // can be copied from its face and text.
    ComputeScheme();
    d->m_backColor = d->m_backOver = d->m_scheme.face;
    d->m_foreColor = d->m_foreOver = d->m_scheme.text;
    d->m_maskColor = kDefaultMaskColor;
    LayoutCaption();
}

QStringList Ostrel::ReadProperties(const PropertyBag &bag)
{
    StoredValues stored(bag);
    // Each read falls back to the given default when its key is missing from the bag.
    d->m_buttonType = Tulbutton::ButtonTypes(stored.integer(kButtonType, Windows32Bit));
    d->m_caption = stored.text(kCaption, QString());
    d->m_enabled = stored.boolean(kEnabled, true);
    // The current font is the fallback, so a bag without FONT keeps whatever font the widget
    // already has.
    applyFont(stored.font(kFont, font()));
    d->m_colorScheme = Tulbutton::ColorTypes(stored.integer(kColorScheme, UseWindows));
    d->m_showFocusRect = stored.boolean(kFocusRect, true);
    const QPalette systemPalette = palette();
    // A stored colour falls back to a system colour from the widget's palette, or to 0 when
    // SystemColor gives none. The hover colours fall back to the normal colours just read.
    d->m_backColor = stored.colour(kBackColor, SystemColor(kButtonFaceIndex, systemPalette).value_or(0));
    d->m_backOver = stored.colour(kBackOver, d->m_backColor);
    d->m_foreColor = stored.colour(kForeColor, SystemColor(kButtonTextIndex, systemPalette).value_or(0));
    d->m_foreOver = stored.colour(kForeOver, d->m_foreColor);
    d->m_maskColor = stored.colour(kMaskColor, kDefaultMaskColor);
    d->m_windowPointer = stored.shortInteger(kMousePointer, PointerDefault);
    d->m_windowIcon = stored.picture(kMouseIcon);
    d->m_pictureNormalPixmap = stored.picture(kPictureNormal);
    // Each picture is kept twice: the pixmap as given, for the getter and for saving, and a
    // prepared image for painting.
    d->m_pictureNormal = PreparePicture(ToImage(d->m_pictureNormalPixmap));
    d->m_pictureOverPixmap = stored.picture(kPictureOver);
    d->m_pictureOver = PreparePicture(ToImage(d->m_pictureOverPixmap));
    d->m_useMaskColor = stored.boolean(kUseMaskColor, true);
    d->m_softBevel = stored.boolean(kSoftBevel, false);
    d->m_picturePosition = Tulbutton::PicPositions(stored.integer(kPicturePosition, cbLeft));
    d->m_useGreyscale = stored.boolean(kGreyscale, false);
    d->m_specialEffect = Tulbutton::fx(stored.integer(kSpecialEffect, cbNone));
    setHandPointer(stored.boolean(kHandPointer, false));
    d->m_checkBoxBehaviour = stored.boolean(kCheckBox, false);
    d->m_value = stored.boolean(kValue, false);

    // These steps run once every field is read. The window's enabled state follows the property
    // first. Then the picture size, the caption layout and the access key are derived in that
    // order, since the layout needs the picture size.
    setWindowEnabled(d->m_enabled);
    MeasurePicture();
    LayoutCaption();
    UpdateAccessKey();
    // Returns the keys that the StoredValues reader reports as dropped.
    return stored.dropped();
}

PropertyBag Ostrel::WriteProperties() const
{
    // Writes every key that ReadProperties reads. The pointer goes in as a QVariant of a 16-bit
    // integer, and pictures go in as images, which are null when a picture is absent.
    PropertyBag bag;
    bag.write(Key(kButtonType), qint32(d->m_buttonType));
    bag.write(Key(kCaption), d->m_caption);
    bag.write(Key(kEnabled), d->m_enabled);
    bag.write(Key(kFont), font());
    bag.write(Key(kColorScheme), qint32(d->m_colorScheme));
    bag.write(Key(kFocusRect), d->m_showFocusRect);
    bag.write(Key(kBackColor), d->m_backColor);
    bag.write(Key(kBackOver), d->m_backOver);
    bag.write(Key(kForeColor), d->m_foreColor);
    bag.write(Key(kForeOver), d->m_foreOver);
    bag.write(Key(kMaskColor), d->m_maskColor);
    bag.write(Key(kMousePointer), QVariant::fromValue(d->m_windowPointer));
    bag.write(Key(kMouseIcon), ToImage(d->m_windowIcon));
    bag.write(Key(kPictureNormal), ToImage(d->m_pictureNormalPixmap));
    bag.write(Key(kPictureOver), ToImage(d->m_pictureOverPixmap));
    bag.write(Key(kUseMaskColor), d->m_useMaskColor);
    bag.write(Key(kSoftBevel), d->m_softBevel);
    bag.write(Key(kPicturePosition), qint32(d->m_picturePosition));
    bag.write(Key(kGreyscale), d->m_useGreyscale);
    bag.write(Key(kSpecialEffect), qint32(d->m_specialEffect));
    bag.write(Key(kHandPointer), d->m_handPointer);
    bag.write(Key(kCheckBox), d->m_checkBoxBehaviour);
    bag.write(Key(kValue), d->m_value);
    return bag;
}

// ---- property getters --------------------------------------------------------------------------

uint Ostrel::BackColor() const
{
    return d->m_backColor;
}

uint Ostrel::BackOver() const
{
    return d->m_backOver;
}

uint Ostrel::ForeColor() const
{
    return d->m_foreColor;
}

uint Ostrel::ForeOver() const
{
    return d->m_foreOver;
}

uint Ostrel::MaskColor() const
{
    return d->m_maskColor;
}

Tulbutton::ButtonTypes Ostrel::ButtonType() const
{
    return d->m_buttonType;
}

QString Ostrel::Caption() const
{
    return d->m_caption;
}

bool Ostrel::Enabled() const
{
    return d->m_enabled;
}

QFont Ostrel::Font() const
{
    // The font properties read the widget's own QWidget font.
    return font();
}

bool Ostrel::FontBold() const
{
    return font().bold();
}

bool Ostrel::FontItalic() const
{
    return font().italic();
}

bool Ostrel::FontUnderline() const
{
    return font().underline();
}

QString Ostrel::FontName() const
{
    return font().family();
}

Tulbutton::ColorTypes Ostrel::ColorScheme() const
{
    return d->m_colorScheme;
}

bool Ostrel::ShowFocusRect() const
{
    return d->m_showFocusRect;
}

qint16 Ostrel::MousePointer() const
{
    return d->m_windowPointer;
}

QPixmap Ostrel::MouseIcon() const
{
    return d->m_windowIcon;
}

bool Ostrel::HandPointer() const
{
    return d->m_handPointer;
}

quintptr Ostrel::hWnd() const
{
    // Gives the native window id of the widget, or of its nearest native ancestor, as
    // QWidget::effectiveWinId defines it.
    return quintptr(effectiveWinId());
}

bool Ostrel::SoftBevel() const
{
    return d->m_softBevel;
}

QPixmap Ostrel::PictureNormal() const
{
    return d->m_pictureNormalPixmap;
}

QPixmap Ostrel::PictureOver() const
{
    return d->m_pictureOverPixmap;
}

Tulbutton::PicPositions Ostrel::PicturePosition() const
{
    return d->m_picturePosition;
}

bool Ostrel::UseMaskColor() const
{
    return d->m_useMaskColor;
}

bool Ostrel::UseGreyscale() const
{
    return d->m_useGreyscale;
}

Tulbutton::fx Ostrel::SpecialEffect() const
{
    return d->m_specialEffect;
}

bool Ostrel::CheckBoxBehaviour() const
{
    return d->m_checkBoxBehaviour;
}

bool Ostrel::Value() const
{
    return d->m_value;
}

QString Ostrel::Version() const
{
    return QString::fromLatin1(ControlVersion);
}

bool Ostrel::ambientUserMode() const
{
    return d->m_userMode;
}

bool Ostrel::ambientDisplayAsDefault() const
{
    return d->m_displayAsDefault;
}

void Ostrel::setAmbientUserMode(bool userMode)
{
    // A host calls this to switch between design and run behaviour; designTime is its negation.
    d->m_userMode = userMode;
}

const QImage &Ostrel::surface() const
{
    return d->m_surface;
}

void Ostrel::notify(const char *key)
{
    // Every setter ends here, so that listeners learn which stored key changed.
    emit PropertyChanged(QString::fromLatin1(key));
}

void Ostrel::repaintLast()
{
    // Repaints the last painted state, forced. It serves changes that alter neither the pressed
    // nor the up state.
    PaintButton(d->m_lastState, true);
}

bool Ostrel::designTime() const
{
    return !d->m_userMode;
}

// ---- property setters --------------------------------------------------------------------------

void Ostrel::setBackColor(uint colour)
{
    d->m_backColor = colour;
    // At design time the hover colour follows the normal colour and both keys are announced. At
    // run time only the normal colour changes.
    if (designTime())
        d->m_backOver = colour;
    // The scheme depends on the colours, so it is recomputed before the repaint.
    ComputeScheme();
    repaintLast();
    notify(kBackColor);
    if (designTime())
        notify(kBackOver); // the design keeps the coupled colour too
}

void Ostrel::setBackOver(uint colour)
{
    d->m_backOver = colour;
    ComputeScheme();
    repaintLast();
    notify(kBackOver);
}

void Ostrel::setForeColor(uint colour)
{
    d->m_foreColor = colour;
    if (designTime())
        d->m_foreOver = colour;
    ComputeScheme();
    repaintLast();
    notify(kForeColor);
    if (designTime())
        notify(kForeOver);
}

void Ostrel::setForeOver(uint colour)
{
    d->m_foreOver = colour;
    ComputeScheme();
    repaintLast();
    notify(kForeOver);
}

void Ostrel::setMaskColor(uint colour)
{
    d->m_maskColor = colour;
    ComputeScheme();
    repaintLast();
    notify(kMaskColor);
}

void Ostrel::setButtonType(Tulbutton::ButtonTypes type)
{
    d->m_buttonType = type;
    // At design time, choosing JavaMetal also makes the font bold. The font change is then
    // announced after the type.
    if (designTime() && type == JavaMetal)
        setFontBold(true);
    else if (type == Transparent && d->m_paintingOn)
        CaptureBackground();
    // Resize handling lays out the caption again, rebuilds the surface and the shape mask, and
    // repaints. Every type change needs this, since insets and corner cuts differ by type.
    UserControl_Resize();
    notify(kButtonType);
    if (designTime() && type == JavaMetal)
        notify(kFont);
}

void Ostrel::setCaption(const QString &caption)
{
    d->m_caption = caption;
    // The access key is derived again first, so that a new mnemonic is grabbed before the forced
    // up-state paint.
    UpdateAccessKey();
    LayoutCaption();
    PaintButton(kUpState, true);
    notify(kCaption);
}

void Ostrel::setEnabledProperty(bool enabled)
{
    // The flag is stored before the window is enabled. The EnabledChange that setEnabled sends
    // then finds own equal to m_enabled and does not paint a second time.
    d->m_enabled = enabled;
    PaintButton(kUpState, true);
    setWindowEnabled(enabled);
    notify(kEnabled);
}

void Ostrel::setWindowEnabled(bool enabled)
{
    // Calls the base setEnabled directly; changeEvent keeps m_enabled in step with it.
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
    // The flag tells changeEvent that this FontChange comes from a setter, which lays out and
    // paints by itself.
    d->m_applyingFont = true;
    setFont(newFont);
    d->m_applyingFont = false;
}

void Ostrel::setFontBold(bool bold)
{
    // Each font-attribute setter copies the font, changes one attribute and applies the copy, then
    // lays out and paints. setButtonType announces the font change itself after calling this one.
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
    // A font larger than a 16-bit size reads as the largest one.
    const double points = std::nearbyint(font().pointSizeF());
    return qint16(std::clamp(points, double(std::numeric_limits<qint16>::min()),
                             double(std::numeric_limits<qint16>::max())));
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
    d->m_colorScheme = scheme;
    ComputeScheme();
    PaintButton(kUpState, true);
    notify(kColorScheme);
}

void Ostrel::setShowFocusRect(bool show)
{
    d->m_showFocusRect = show;
    repaintLast();
    notify(kFocusRect);
}

void Ostrel::setMousePointer(qint16 code)
{
    // The icon is kept as it is; the code decides whether CursorForPointer uses it.
    d->m_windowPointer = code;
    applyWindowCursor();
    notify(kMousePointer);
}

void Ostrel::setMouseIcon(const QPixmap &icon)
{
    // A refused picture leaves both the stored icon and the cursor as they were.
    if (!acceptsPicture(icon, "MouseIcon"))
        return;
    d->m_windowIcon = icon;
    applyWindowCursor();
    notify(kMouseIcon);
}

void Ostrel::applyWindowCursor()
{
    // An empty optional means unset, so the cursor then comes from the parent.
    if (const auto cursor = CursorForPointer(d->m_windowPointer, d->m_windowIcon))
        setCursor(*cursor);
    else
        unsetCursor();
}

void Ostrel::setHandPointer(bool hand)
{
    d->m_handPointer = hand;
    // Turning the hand on replaces both the pointer code and the icon. Turning it off clears the
    // icon and sets PointerArrow, so an earlier custom icon is gone in either case.
    if (hand) {
        d->m_windowIcon = HandCursorPixmap();
        d->m_windowPointer = PointerCustom;
    } else {
        d->m_windowIcon = QPixmap();
        d->m_windowPointer = PointerArrow;
    }
    applyWindowCursor();
    notify(kHandPointer);
}

void Ostrel::setSoftBevel(bool soft)
{
    d->m_softBevel = soft;
    ComputeScheme();
    repaintLast();
    notify(kSoftBevel);
}

void Ostrel::setPictureNormal(const QPixmap &picture)
{
    if (!acceptsPicture(picture, "PictureNormal"))
        return;
    d->m_pictureNormalPixmap = picture;
    // The prepared image feeds painting, and its logical size drives the picture measurements and
    // the caption layout.
    d->m_pictureNormal = PreparePicture(ToImage(picture));
    MeasurePicture();
    LayoutCaption();
    repaintLast();
    notify(kPictureNormal);
}

void Ostrel::setPictureOver(const QPixmap &picture)
{
    if (!acceptsPicture(picture, "PictureOver"))
        return;
    d->m_pictureOverPixmap = picture;
    d->m_pictureOver = PreparePicture(ToImage(picture));
    // Only the hover look shows this picture, so it is repainted only while the pointer hovers.
    if (d->m_isHovering)
        repaintLast();
    notify(kPictureOverNotice);
}

bool Ostrel::acceptsPicture(const QPixmap &picture, const char *property) const
{
    // A picture that the stored set could not hold and read back, or that has no sensible size
    // (a device pixel ratio of 0, below 0, not a number, infinite or far from any screen's), is
    // refused as a whole: the property keeps the picture it had.
    if (PropertyBag::canHold(picture))
        return true;
    // The warning reports the limits that PropertyBag enforces. Shifting right by 20 bits shows
    // the byte limit in MiB.
    qWarning("Ostrel: %s refused: a picture of %dx%d pixels at a device pixel ratio of %g; a button takes "
             "ratios from 1/16 to 16, at most %d pixels a side and %lld MiB",
             property, picture.width(), picture.height(), picture.devicePixelRatio(),
             PropertyBag::LargestPictureSide, PropertyBag::LargestPictureBytes >> 20);
    return false;
}

void Ostrel::setPicturePosition(Tulbutton::PicPositions position)
{
    d->m_picturePosition = position;
    LayoutCaption();
    repaintLast();
    notify(kPicturePosition);
}

void Ostrel::setUseMaskColor(bool use)
{
    d->m_useMaskColor = use;
    if (!d->m_pictureNormal.isNull())
        repaintLast();
    notify(kUseMaskColor);
}

void Ostrel::setUseGreyscale(bool use)
{
    d->m_useGreyscale = use;
    if (!d->m_pictureNormal.isNull())
        repaintLast();
    notify(kGreyscale);
}

void Ostrel::setSpecialEffect(Tulbutton::fx effect)
{
    d->m_specialEffect = effect;
    repaintLast();
    notify(kSpecialEffect);
}

void Ostrel::setCheckBoxBehaviour(bool on)
{
    d->m_checkBoxBehaviour = on;
    repaintLast();
    notify(kCheckBox);
}

void Ostrel::setValue(bool value)
{
    d->m_value = value;
    // Value shows in the look only when the button acts as a check box; PaintButton then paints
    // pressed instead of up while the value is true.
    if (d->m_checkBoxBehaviour)
        PaintButton(kUpState, true);
    notify(kValue);
}

void Ostrel::setAmbientDisplayAsDefault(bool isDefault)
{
    d->m_displayAsDefault = isDefault;
    // AmbientChanged leaves a Custom scheme alone, so then only the flag changes until the next
    // paint reads it.
    AmbientChanged();
}

// ---- methods -----------------------------------------------------------------------------------

void Ostrel::DisableRefresh()
{
    // Stops PaintButton from painting until Refresh or a show turns painting back on; the surface
    // keeps its last content meanwhile.
    d->m_paintingOn = false;
}

void Ostrel::Refresh()
{
    // Redoes everything that a host change may have made stale. The background is grabbed again
    // (deferred), then the scheme and layout are rebuilt, and finally the last state is painted,
    // forced.
    if (d->m_buttonType == Transparent)
        CaptureBackground();
    ComputeScheme();
    LayoutCaption();
    d->m_paintingOn = true;
    repaintLast();
}

void Ostrel::About()
{
    // The dialog is modal; this returns once its Back button closes it.
    FrmAbout about(this);
    about.exec();
}

// ---- scheme, layout, access key ----------------------------------------------------------------

SchemeInputs Ostrel::schemeInputs() const
{
    SchemeInputs in;
    in.colorScheme = d->m_colorScheme;
    in.buttonType = d->m_buttonType;
    in.backColor = d->m_backColor;
    in.foreColor = d->m_foreColor;
    in.foreOver = d->m_foreOver;
    in.maskColor = d->m_maskColor;
    in.softBevel = d->m_softBevel;
    in.palette = palette();
    // Only the container scheme reads the parent's colours, through its background and foreground
    // roles. Without a parent it reads the button's own window colours instead.
    if (d->m_colorScheme == UseContainer) {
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
    d->m_scheme = Tulbutton::ComputeScheme(schemeInputs());
}

CaptionGeometry Ostrel::layoutFor(const QFont &captionFont, const QSize &client) const
{
    CaptionLayoutInputs in;
    in.width = client.width();
    in.height = client.height();
    in.picturePosition = d->m_picturePosition;
    in.pictureWidth = d->m_pictureWidth;
    in.pictureHeight = d->m_pictureHeight;
    in.hasPicture = !d->m_pictureNormal.isNull() || !d->m_pictureOver.isNull();
    in.caption = d->m_caption;
    const QFontMetrics metrics(captionFont);
    const QString &caption = d->m_caption;
    // Only the lines that fill the caption's room are measured (and later drawn).
    qsizetype shown = 0;
    // The generic layout calls back with the rectangle left for text. The callback records how
    // many characters fit there and returns the wrapped text's bounds, anchored at that
    // rectangle's top-left.
    const auto measure = [&](const EdgeRect &work) {
        shown = VisibleCaptionLength(caption, captionFont, work.width(), work.height());
        // Nothing fits, so an empty rectangle sits at the work area's corner.
        if (shown == 0)
            return EdgeRect{work.left, work.top, work.left, work.top};
        // A height of 1 << 20 pixels lets wrapping run without a vertical limit at the given
        // width, which is at least 1. Mnemonic ampersands are measured as Qt shows them.
        const QRect bounds =
            metrics.boundingRect(QRect(0, 0, std::max(work.width(), 1), 1 << 20),
                                 Qt::TextWordWrap | Qt::TextShowMnemonic, caption.first(shown));
        return EdgeRect{work.left, work.top, work.left + bounds.width(), work.top + bounds.height()};
    };
    // The previous geometry is passed in too. The count of shown characters goes into the result,
    // so the painter draws the same prefix that was measured.
    CaptionGeometry g = Tulbutton::LayoutCaption(in, measure, d->m_geometry);
    g.captionLength = shown;
    return g;
}

void Ostrel::LayoutCaption()
{
    d->m_geometry = layoutFor(font(), QSize(d->m_clientWidth, d->m_clientHeight));
}

void Ostrel::MeasurePicture()
{
    // Only the normal picture sets the picture size, so a button with only a hover picture
    // measures 0 x 0.
    const QSize size = d->m_pictureNormal.isNull() ? QSize(0, 0) : LogicalSize(d->m_pictureNormal);
    d->m_pictureWidth = size.width();
    d->m_pictureHeight = size.height();
}

void Ostrel::UpdateAccessKey()
{
    // The old shortcut is released first, so a caption change never leaves two Alt shortcuts
    // grabbed. Id 0 means none is held.
    if (d->m_shortcutId != 0) {
        releaseShortcut(d->m_shortcutId);
        d->m_shortcutId = 0;
    }
    d->m_accessKey = DeriveAccessKey(d->m_caption);
    if (d->m_accessKey)
        d->m_shortcutId = grabShortcut(QKeySequence(QStringLiteral("Alt+") + *d->m_accessKey));
}

void Ostrel::AmbientChanged()
{
    // A custom scheme ignores palette and ambient changes.
    if (d->m_colorScheme == Custom)
        return;
    ComputeScheme();
    repaintLast();
}

// ---- painting ----------------------------------------------------------------------------------

void Ostrel::PaintButton(int state, bool force)
{
    // A checked check-box button always paints pressed, whatever state was asked for.
    if (d->m_checkBoxBehaviour && d->m_value)
        state = kPressedState;
    // Paints only when forced or when the caption or state changed since the last paint, and only
    // when the client has height and painting is on. For example, a second mouse move asking for
    // the same pressed state without force does nothing.
    if (!((force || d->m_caption != d->m_lastCaption || state != d->m_lastState) && d->m_clientHeight != 0 &&
          d->m_paintingOn))
        return;
    // The state and caption are recorded even when there is no surface yet, so a later repaintLast
    // repeats this state.
    d->m_lastState = state;
    d->m_lastCaption = d->m_caption;
    ++d->m_paintCount;
    if (d->m_surface.isNull())
        return;
    paintSurface();
    update();
}

void Ostrel::paintSurface()
{
    // Hover and focus come from the widget's own flags. The painter writes back the caption mode
    // and text colour it chose, and these are kept for the next context.
    PaintContext c = paintContext(d->m_isHovering, d->m_hasFocus, QSize(d->m_clientWidth, d->m_clientHeight));
    ButtonPainter(d->m_surface, c).paint(d->m_lastState);
    d->m_captionMode = c.captionMode;
    d->m_textColor = c.textColor;
}

bool Ostrel::makeSurface()
{
    // Returns true when the surface was replaced or cleared, and false when it already matched.
    // For example, a 75 x 25 client at ratio 1.5 needs a 113 x 38 image: 112.5 rounds to 113 and
    // 37.5 rounds to 38.
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize(int(std::lround(d->m_clientWidth * ratio)),
                           int(std::lround(d->m_clientHeight * ratio)));
    if (!d->m_surface.isNull() && d->m_surface.size() == deviceSize &&
        d->m_surface.devicePixelRatio() == ratio)
        return false;
    // An empty client gives a null surface, so PaintButton and paintEvent draw nothing.
    if (d->m_clientWidth <= 0 || d->m_clientHeight <= 0) {
        d->m_surface = QImage();
        return true;
    }
    d->m_surface = QImage(deviceSize, QImage::Format_RGB32);
    d->m_surface.setDevicePixelRatio(ratio);
    // Filled at once: while painting is off nothing paints it, and the screen shows it as it is.
    d->m_surface.fill(ToQRgb(Tulbutton::ComputeScheme(schemeInputs()).face));
    return true;
}

PaintContext Ostrel::paintContext(bool hovering, bool focused, const QSize &client) const
{
    // Laid out anew for a size the resize handling has not seen (a button resized while hidden).
    const bool laidOut = client == QSize(d->m_clientWidth, d->m_clientHeight);
    PaintContext c;
    c.buttonType = d->m_buttonType;
    c.colorScheme = d->m_colorScheme;
    c.specialEffect = d->m_specialEffect;
    c.picturePosition = d->m_picturePosition;
    c.scheme = d->m_scheme;
    if (hovering && d->m_colorScheme == Custom) {
        // The hover face stands in for the face, and every colour derived from it follows.
        SchemeInputs in = schemeInputs();
        in.backColor = d->m_backOver;
        c.scheme = Tulbutton::ComputeScheme(in);
    }
    c.softBevel = d->m_softBevel;
    c.enabled = d->m_enabled;
    c.hovering = hovering;
    c.hasFocus = focused;
    c.showFocusRect = d->m_showFocusRect;
    c.displayAsDefault = d->m_displayAsDefault;
    c.useMaskColor = d->m_useMaskColor;
    c.useGreyscale = d->m_useGreyscale;
    c.caption = d->m_caption;
    c.font = font();
    // The cached geometry and inner rectangle are used only for the size they were made for.
    c.geometry = laidOut ? d->m_geometry : layoutFor(font(), client);
    // KDE2 draws its default button's caption bold, so a second layout is made with the bold font.
    if (d->m_buttonType == KDE2 && d->m_displayAsDefault) {
        c.boldFont = font();
        c.boldFont.setBold(true);
        c.boldGeometry = layoutFor(c.boldFont, client);
    }
    c.innerRect = laidOut ? d->m_innerRect : InnerRect(d->m_buttonType, client);
    c.pictureWidth = d->m_pictureWidth;
    c.pictureHeight = d->m_pictureHeight;
    c.pictureNormal = d->m_pictureNormal;
    c.pictureOver = d->m_pictureOver;
    c.background = d->m_background;
    // The caches of rendered captions and pictures are shared by pointer, so entries the painter
    // fills carry over to later paints.
    c.captions = &d->m_captions;
    c.pictures = &d->m_pictures;
    c.captionMode = d->m_captionMode;
    c.textColor = d->m_textColor;
    return c;
}

QImage Ostrel::renderLook(int state, bool hovering, bool focused) const
{
    return renderLook(state, hovering, focused, devicePixelRatioF());
}

QImage Ostrel::renderLook(int state, bool hovering, bool focused, qreal ratio) const
{
    // The button as it is now, even when it was never shown or was resized while hidden.
    const QSize client = size();
    // An empty size, or a ratio outside 1/16 to 16, gives a null image. NaN fails both comparisons
    // and is refused the same way.
    if (client.isEmpty() || !(ratio >= 1 / kLargestRenderRatio && ratio <= kLargestRenderRatio))
        return {};
    QImage image(int(std::lround(client.width() * ratio)), int(std::lround(client.height() * ratio)),
                 QImage::Format_RGB32);
    // A size that QImage cannot allocate also gives a null image.
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(ratio);
    PaintContext c = paintContext(hovering, focused, client);
    // Paints only into the returned image; the widget's surface and last state stay as they are.
    ButtonPainter(image, c).paint(d->m_checkBoxBehaviour && d->m_value ? kPressedState : state);
    return image;
}

void Ostrel::paintEvent(QPaintEvent *)
{
    // On another screen the ratio of device to logical pixels may differ: the surface is made anew at
    // the new ratio and the look painted last is painted on it again.
    if (makeSurface() && !d->m_surface.isNull() && d->m_paintingOn)
        paintSurface();
    QPainter painter(this);
    if (!d->m_surface.isNull())
        painter.drawImage(0, 0, d->m_surface);
}

void Ostrel::BuildRegion()
{
    const int w = d->m_clientWidth;
    const int h = d->m_clientHeight;
    QRegion region(0, 0, w, h);
    const auto cut = [&region](std::initializer_list<QPoint> points) {
        for (const QPoint &p : points)
            region -= QRegion(p.x(), p.y(), 1, 1);
    };
    // The mask starts as the full client, and single corner pixels are removed by type. The
    // two-pixel cuts take three pixels from each corner, which rounds it.
    switch (d->m_buttonType) {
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
        // The oval type replaces the rectangle with the shape that OvalRegion gives.
        region = OvalRegion(w, h);
        break;
    default:
        break;
    }
    // The same mask limits where releasedOverControl counts a release as a click.
    setMask(region);
}

void Ostrel::UserControl_Resize()
{
    // Skipped while grabBackground shrinks the button to height 0, so the temporary sizes neither
    // lay out nor repaint it.
    if (d->m_capturingBackground)
        return;
    d->m_clientWidth = width();
    d->m_clientHeight = height();
    // The order matters: the client size and inner rectangle come first, then the surface, then
    // the layout (which reads the client size), then the mask.
    d->m_innerRect = InnerRect(d->m_buttonType, size());
    makeSurface();
    LayoutCaption();
    BuildRegion();
    if (d->m_clientHeight != 0)
        PaintButton(kUpState, true);
}

void Ostrel::CaptureBackground()
{
    // Grabbed once the events queued now are handled, so that the host has finished laying out the
    // window around the button, and without a nested event loop inside a setter or a show.
    d->m_captureTimer.start();
}

void Ostrel::grabBackground()
{
    QWidget *container = parentWidget();
    if (d->m_buttonType != Transparent || !container || width() <= 0 || height() <= 0)
        return;
    // The container is rendered with the button at a height of 0, so that only what lies under it
    // is grabbed; the size changes meanwhile neither lay out nor repaint the button.
    d->m_capturingBackground = true;
    const QRect place = geometry();
    resize(place.width(), 0);
    // grab renders the container's area at the button's place, and the result is kept as a 32-bit
    // RGB image for the painter.
    d->m_background = container->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    resize(place.size());
    d->m_capturingBackground = false;
    // The last state is repainted now that the background is available.
    repaintLast();
}

void Ostrel::resizeEvent(QResizeEvent *)
{
    UserControl_Resize();
}

void Ostrel::showEvent(QShowEvent *)
{
    // Showing turns painting back on after hideEvent stopped it. It also recomputes the scheme
    // from the current palette and forces an up-state paint.
    if (d->m_buttonType == Transparent)
        CaptureBackground();
    d->m_paintingOn = true;
    ComputeScheme();
    PaintButton(kUpState, true);
}

void Ostrel::hideEvent(QHideEvent *)
{
    d->m_paintingOn = false;
}

bool Ostrel::event(QEvent *e)
{
    // Only the shortcut this button grabbed counts. It acts as a left click, so the left-button
    // check in UserControl_Click passes.
    if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent *>(e)->shortcutId() == d->m_shortcutId &&
        d->m_shortcutId != 0) {
        d->m_lastButton = kLeft;
        UserControl_Click();
        return true;
    }
    return QWidget::event(e);
}

void Ostrel::changeEvent(QEvent *e)
{
    switch (e->type()) {
    case QEvent::PaletteChange:
        // A palette change recomputes the scheme unless the scheme is custom.
        AmbientChanged();
        break;
    case QEvent::FontChange:
        // A FontChange from anything other than applyFont, such as a parent's font passing down,
        // lays out again and paints. Changes from applyFont are left to the setter.
        if (!d->m_applyingFont) {
            LayoutCaption();
            PaintButton(kUpState, true);
        }
        break;
    case QEvent::EnabledChange: {
        // A host that disables the window directly changes `Enabled` as the property would; a
        // disabled container leaves the control's own setting alone.
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (own != d->m_enabled) {
            d->m_enabled = own;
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
    // Compares the topmost widget under the cursor, so a child or an overlapping window counts as
    // not over the button.
    return QApplication::widgetAt(QCursor::pos()) == this;
}

bool Ostrel::releasedOverControl(const QPointF &position) const
{
    const QPoint p = position.toPoint();
    // A release counts only inside the widget, and also inside the shape mask when one is set. For
    // example, the cut corner pixel (0, 0) of a rounded type does not click.
    return rect().contains(p) && (mask().isEmpty() || mask().contains(p));
}

void Ostrel::UserControl_MouseDown(qint16 button, qint16 shift, float x, float y)
{
    // The event is emitted first, and the button is then remembered for UserControl_Click. A right
    // press never paints pressed.
    emit MouseDown(button, shift, x, y);
    d->m_lastButton = quint8(button);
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
    // The release that ends a double-click is swallowed, so a double-click yields only the Click
    // from its first release.
    if (d->m_releaseEndsDoubleClick) {
        d->m_releaseEndsDoubleClick = false;
        return;
    }
    if (releasedOverControl(e->position()))
        UserControl_Click();
}

void Ostrel::mouseDoubleClickEvent(QMouseEvent *)
{
    // Only a left double-click counts. It is reported as a MouseDown at (0, 0) with no modifiers.
    if (d->m_lastButton != kLeft)
        return;
    UserControl_MouseDown(kLeft, 0, 0.0f, 0.0f);
    d->m_releaseEndsDoubleClick = true; // the mouse stays captured: the release comes back here
}

void Ostrel::mouseMoveEvent(QMouseEvent *e)
{
    const qint16 buttons = MouseButtonCode(e->buttons());
    emit MouseMove(buttons, ShiftState(e->modifiers()), float(e->position().x()), float(e->position().y()));
    // Any combination that holds right or middle (code 2 or more) skips hover and press tracking;
    // left alone is 1.
    if (buttons >= 2)
        return;
    // Outside the control the look goes back up. Entering with no button starts the hover timer,
    // paints the hover look and emits MouseOver once. Dragging inside with left held paints
    // pressed, with hovering set only for that paint.
    if (!IsMouseOver()) {
        PaintButton(kUpState, false);
    } else if (buttons == 0 && !d->m_isHovering) {
        d->m_overTimer.start();
        d->m_isHovering = true;
        PaintButton(kUpState, true);
        emit MouseOver();
    } else if (buttons == kLeft) {
        d->m_isHovering = true;
        PaintButton(kPressedState, false);
        d->m_isHovering = false;
    }
}

void Ostrel::OverTimer_Timer()
{
    // While the pointer stays over the button nothing happens. Once it leaves, polling stops, the
    // hover look is removed and MouseOut is emitted.
    if (IsMouseOver())
        return;
    d->m_overTimer.stop();
    d->m_isHovering = false;
    PaintButton(kUpState, true);
    emit MouseOut();
}

void Ostrel::UserControl_Click()
{
    // A click needs the last button to be left and the control to be enabled. A check-box button
    // toggles its value first. repaint paints at once, before any Click handler runs.
    if (d->m_lastButton != kLeft || !d->m_enabled)
        return;
    if (d->m_checkBoxBehaviour)
        d->m_value = !d->m_value;
    PaintButton(kUpState, true);
    repaint();
    emit Click();
}

void Ostrel::keyPressEvent(QKeyEvent *e)
{
    // The key is mapped to a platform key code, from the native codes when the platform gives
    // them.
    const qint16 code = KeyCode(KeyStrokeOf(*e), PlatformNativeKeys());
    emit KeyDown(code, ShiftState(e->modifiers()));
    // Only the low 8 bits are kept, which is enough to compare with the space code on release.
    d->m_lastKey = quint8(code);
    switch (code) {
    case kSpace:
        PaintButton(kPressedState, false);
        break;
    // KeyCodes gives codes 37 and 38 to the Left and Up arrows, which move focus back; 39 and 40,
    // Right and Down, move it forward.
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
    // KeyPress carries the first UTF-16 unit of the typed text.
    const QString text = e->text();
    if (!text.isEmpty())
        emit KeyPress(qint16(text.at(0).unicode()));
}

void Ostrel::keyReleaseEvent(QKeyEvent *e)
{
    // Auto-repeat releases are ignored, so holding Space clicks once, on the real release.
    if (e->isAutoRepeat())
        return;
    const qint16 code = KeyCode(KeyStrokeOf(*e), PlatformNativeKeys());
    emit KeyUp(code, ShiftState(e->modifiers()));
    // A click needs both the last key pressed and this release to be Space, so any other key
    // pressed while Space is held cancels it.
    if (d->m_lastKey == kSpace && code == kSpace) {
        if (d->m_checkBoxBehaviour)
            d->m_value = !d->m_value;
        PaintButton(kUpState, false);
        repaint();
        emit Click();
    }
}

void Ostrel::focusInEvent(QFocusEvent *)
{
    // Focus changes only repaint the last state; the paint context reads m_hasFocus for the focus
    // rectangle.
    d->m_hasFocus = true;
    repaintLast();
}

void Ostrel::focusOutEvent(QFocusEvent *)
{
    d->m_hasFocus = false;
    repaintLast();
}

QSize Ostrel::sizeHint() const
{
    // A caption longer than any screen is wide is measured no further: what lies beyond would not
    // change the hint, only make it take seconds.
    const QFontMetrics metrics(font());
    // For example, a caption 100 pixels wide gives 124. The result is never narrower than 75 and
    // never lower than 25.
    int width =
        metrics.horizontalAdvance(d->m_caption.first(std::min<qsizetype>(d->m_caption.size(), 1000))) + 24;
    int height = qMax(25, metrics.height() + 10);
    // A picture above or below adds its height plus 4 and widens the hint to the picture's width
    // plus 12. A picture beside the caption adds its width plus 4. A background picture changes
    // nothing.
    if (!d->m_pictureNormalPixmap.isNull()) {
        const QSize picture = d->m_pictureNormalPixmap.deviceIndependentSize().toSize();
        if (d->m_picturePosition == Tulbutton::cbTop || d->m_picturePosition == Tulbutton::cbBottom) {
            width = qMax(width, picture.width() + 12);
            height += picture.height() + 4;
        } else if (d->m_picturePosition != Tulbutton::cbBackground) {
            width += picture.width() + 4;
            height = qMax(height, picture.height() + 8);
        }
    }
    return {qMax(75, width), height};
}

QSize Ostrel::minimumSizeHint() const
{
    // The minimum is never wider than 24 pixels and is always 20 high.
    return {qMin(sizeHint().width(), 24), 20};
}
