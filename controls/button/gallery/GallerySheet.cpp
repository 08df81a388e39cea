/*
 * Builds one reference image of Ostrel buttons, drawn cell by cell onto a sheet for checking by
 * eye. A Sheet owns the target image, a painter that stays active on it from construction until
 * finish(), and a shown host widget that parents every button made here. Each section creates
 * buttons one at a time, sets and shows them, then asks the Sheet to paint renderLook images at
 * computed positions, optionally clipped to the button's mask. The sheet height is fixed up front
 * from the row counts, so adding a row or section means adjusting that sum too.
 */
#include "GallerySheet.h"

#include "Ostrel.h"

#include <QGuiApplication>
#include <QPainter>

#include <cmath>

using namespace Tulbutton;

namespace {

constexpr int kCellWidth = 100;
constexpr int kCellHeight = 30;
constexpr int kGap = 6;
constexpr int kLabelWidth = 110;
constexpr int kHeaderHeight = 40;
// 36 logical pixels per row: a 30-pixel cell plus a 6-pixel gap.
constexpr int kRowHeight = kCellHeight + kGap;
const QColor kSheetColour(0xF4, 0xF0, 0xE8);

struct Look
{
    const char *name;
    int state;
    bool hovering;
    bool focused;
    bool enabled;
};

// Order matters: later sections pick looks by index (0 up, 1 hover, 2 pressed), and state 2 is the
// pressed state renderLook takes.
constexpr Look kLooks[] = {
    {"up", 0, false, false, true},     {"hover", 0, true, false, true},
    {"pressed", 2, true, false, true}, {"disabled", 0, false, false, false},
    {"focused", 0, false, true, true},
};
constexpr int kLookCount = int(std::size(kLooks));

// 10 is not among the ButtonTypes enumerators, so ButtonTypeName gives an empty name for it and
// its row is labelled "(none)".
constexpr qint32 kStyles[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 10};
constexpr int kStyleCount = int(std::size(kStyles));
constexpr ColorTypes kSchemes[] = {UseWindows, Custom, ForceStandard, UseContainer};
// One scheme section: 5 looks of 106 pixels plus a closing gap, 536 pixels; the sheet is 110 + 4 ×
// 536 = 2254 wide.
constexpr int kSectionWidth = kLookCount * (kCellWidth + kGap) + kGap;

// A small picture on the mask colour, so that masking shows.
QPixmap SamplePicture()
{
    QImage image(16, 16, QImage::Format_RGB32);
    // The ellipse is inset by one pixel and is round, so the corners and rim keep this fill
    // colour.
    image.fill(qRgb(0xC0, 0xC0, 0xC0));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x60, 0xC0));
    p.drawEllipse(1, 1, 14, 14);
    p.setBrush(QColor(0xF0, 0xD0, 0x40));
    p.drawRect(5, 5, 6, 6);
    return QPixmap::fromImage(image);
}

// A button set as Korvel's windows set theirs: Flat Highlight, custom scheme, soft bevel, shadowed.
void MakeKorvelButton(Ostrel &button, OleColor back, OleColor over)
{
    button.setButtonType(FlatHighlight);
    button.setColorScheme(Custom);
    button.setBackColor(back);
    button.setBackOver(over);
    button.setForeColor(0xFFFFFF);
    button.setForeOver(0xFFFFFF);
    button.setSoftBevel(true);
    button.setSpecialEffect(cbShadowed);
    button.setShowFocusRect(false);
}

// m_ratio must stay declared before m_image, because m_image's size is computed from it in the
// initialiser list.
class Sheet
{
public:
    // The image is allocated in device pixels, e.g. 2254 wide at ratio 1.5 becomes 3381, while the
    // device pixel ratio keeps the painter's coordinates logical.
    Sheet(int width, int height)
        : m_ratio(qApp->devicePixelRatio()),
          m_image(int(std::lround(width * m_ratio)), int(std::lround(height * m_ratio)), QImage::Format_RGB32)
    {
        m_image.setDevicePixelRatio(m_ratio);
        m_image.fill(kSheetColour);
        m_painter.begin(&m_image);
        // Buttons are made as children of this shown window, so they are real, shown widgets when
        // rendered.
        m_host.setFixedSize(400, 200);
        QPalette hostPalette = m_host.palette();
        hostPalette.setColor(QPalette::Window, kSheetColour);
        m_host.setPalette(hostPalette);
        m_host.setAutoFillBackground(true);
        m_host.show();
    }

    QWidget &host() { return m_host; }
    QPainter &painter() { return m_painter; }

    void label(int x, int y, const QString &text) { m_painter.drawText(x, y, text); }

    // One look of `button`, as the screen shows it: cut to the button's window shape when `masked`.
    void cell(Ostrel &button, const Look &look, QPoint at, bool masked = false)
    {
        // Pending events are processed before the look is set and rendered, so work a button
        // queued after show() has run.
        settle();
        button.setEnabledProperty(look.enabled);
        const QImage image = button.renderLook(look.state, look.hovering, look.focused);
        m_painter.save();
        // An empty mask means the style has no window shape, so the whole image is drawn
        // unclipped.
        if (masked && !button.mask().isEmpty())
            m_painter.setClipRegion(button.mask().translated(at));
        m_painter.drawImage(at, image);
        m_painter.restore();
    }

    // The same look enlarged `zoom` times pixel by pixel, cut to the shape, so cut corners and the
    // oval's rim can be checked pixel by pixel.
    void zoomedCell(Ostrel &button, const Look &look, QPoint at, int zoom)
    {
        settle();
        button.setEnabledProperty(look.enabled);
        QImage image = button.renderLook(look.state, look.hovering, look.focused);
        // Fast transformation copies pixels without smoothing, so each source pixel becomes a zoom
        // × zoom block.
        image = image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        m_painter.save();
        // Without a mask the clip is the full button rectangle, so the enlarged cell is never left
        // unclipped.
        QRegion shape = button.mask().isEmpty() ? QRegion(button.rect()) : button.mask();
        QRegion zoomed;
        // Each mask rectangle is scaled the same way as the image: at zoom 4, a rectangle at (2,0)
        // of 20×15 becomes (8,0) of 80×60.
        for (const QRect &r : shape)
            zoomed += QRect(r.topLeft() * zoom, r.size() * zoom);
        m_painter.setClipRegion(zoomed.translated(at));
        m_painter.drawImage(at, image);
        m_painter.restore();
    }

    // The look drawn at twice the sheet's resolution, taking twice the room.
    void doubleCell(Ostrel &button, const Look &look, QPoint at)
    {
        settle();
        button.setEnabledProperty(look.enabled);
        // Rendering at twice the ratio but labelling it with the sheet's own ratio makes the image
        // twice as large logically: a 100×30 button fills 200×60.
        QImage image = button.renderLook(look.state, look.hovering, look.focused, 2 * m_ratio);
        image.setDevicePixelRatio(m_ratio);
        m_painter.drawImage(at, image);
    }

    QImage finish()
    {
        // The painter must end before the image is returned, since it is still active on m_image.
        m_painter.end();
        return m_image;
    }

private:
    // Lets the buttons finish what they do from the event loop, such as the `Transparent` style's
    // grab of its background after it is shown.
    static void settle() { QCoreApplication::processEvents(); }

    qreal m_ratio;
    QImage m_image;
    QPainter m_painter;
    QWidget m_host;
};

} // namespace

// Height: kExtraRows is 14, so 40 + (14 + 2 + 14) × 36 + 330 + 40 = 1490 logical pixels.
QImage GallerySheet::render()
{
    constexpr int kPersianRows = 3;
    constexpr int kExtraRows = 1 + kPersianRows + 1 + 1 + 1 + 4 + 1 + 2;
    const int height = kHeaderHeight + (kStyleCount + 2 + kExtraRows) * kRowHeight + 3 * 110 + kHeaderHeight;
    Sheet sheet(kLabelWidth + int(std::size(kSchemes)) * kSectionWidth, height);
    const QPixmap picture = SamplePicture();

    // Every style in every look under the four schemes.
    for (int s = 0; s < int(std::size(kSchemes)); ++s) {
        // Section s starts at 110 + s × 536, e.g. 646 for the second scheme.
        const int sectionLeft = kLabelWidth + s * kSectionWidth;
        sheet.label(sectionLeft + kGap, 14, QStringLiteral("Scheme: ") + ColorTypeName(kSchemes[s]));
        for (int l = 0; l < kLookCount; ++l)
            sheet.label(sectionLeft + kGap + l * (kCellWidth + kGap), 32,
                        QString::fromLatin1(kLooks[l].name));
        for (int r = 0; r < kStyleCount; ++r) {
            const int y = kHeaderHeight + r * kRowHeight;
            // Rows are shared by all sections, so the style labels are written only once, beside
            // the first.
            if (s == 0) {
                const QString name = ButtonTypeName(kStyles[r]);
                sheet.label(4, y + 19,
                            QStringLiteral("%1 %2")
                                .arg(kStyles[r])
                                .arg(name.isEmpty() ? QStringLiteral("(none)") : name));
            }
            // A fresh button per style and scheme, destroyed at the end of the iteration; only its
            // rendered images remain.
            Ostrel button(&sheet.host());
            button.setGeometry(20, 20, kCellWidth, kCellHeight);
            button.setButtonType(Tulbutton::ButtonTypes(kStyles[r]));
            button.setColorScheme(kSchemes[s]);
            button.setBackColor(0xE0E0E0);
            button.setBackOver(0xD77800);
            button.setForeColor(0x000000);
            button.setForeOver(0xFFFFFF);
            button.setCaption(QStringLiteral("&Save"));
            button.setPictureNormal(picture);
            button.show();
            // The same button is rendered in every look; cell() sets the enabled state each time,
            // so a disabled look does not carry over.
            for (int l = 0; l < kLookCount; ++l)
                sheet.cell(button, kLooks[l], {sectionLeft + kGap + l * (kCellWidth + kGap), y});
        }
    }

    // Korvel's own buttons: Flat Highlight, custom scheme, soft bevel, shadowed caption and picture.
    int y = kHeaderHeight + (kStyleCount + 1) * kRowHeight;
    sheet.label(4, y + 19, QStringLiteral("Korvel (8, custom)"));
    // The fourth entry's back colour has the high bit set, so it is an OLE system colour rather
    // than a plain RGB value.
    const struct
    {
        OleColor back;
        OleColor over;
        bool withPicture;
        PicPositions position;
    } korvel[] = {{0xC26103, 0xD77800, true, cbLeft},
                  {0xE0E0E0, 0xD77800, false, cbLeft},
                  {0x8080FF, 0xFF, true, cbRight},
                  {0x80000002, 0xD77800, true, cbLeft}};
    for (int k = 0; k < int(std::size(korvel)); ++k) {
        Ostrel button(&sheet.host());
        button.setGeometry(20, 20, kCellWidth, kCellHeight);
        MakeKorvelButton(button, korvel[k].back, korvel[k].over);
        button.setPicturePosition(korvel[k].position);
        if (korvel[k].withPicture)
            button.setPictureNormal(picture);
        button.setCaption(QStringLiteral("ذخیره"));
        button.show();
        // These buttons borrow the scheme sections only for their horizontal position; all of them
        // use the custom scheme.
        const int sectionLeft = kLabelWidth + k * kSectionWidth;
        for (int l = 0; l < kLookCount; ++l)
            sheet.cell(button, kLooks[l], {sectionLeft + kGap + l * (kCellWidth + kGap), y});
    }

    // A Persian caption in every style, up, hovered and pressed, cut to the window shape.
    y += 2 * kRowHeight;
    // l selects the first three looks (up, hover, pressed) and also moves y down one row per look.
    for (int l = 0; l < kPersianRows; ++l, y += kRowHeight) {
        sheet.label(4, y + 19, QStringLiteral("Persian, ") + QString::fromLatin1(kLooks[l].name));
        for (int r = 0; r < kStyleCount; ++r) {
            // Style numbers are written once, just above the first row of cells.
            if (l == 0)
                sheet.label(kLabelWidth + kGap + r * (kCellWidth + kGap), y - 4, QString::number(kStyles[r]));
            Ostrel button(&sheet.host());
            button.setGeometry(20, 20, kCellWidth, kCellHeight);
            button.setButtonType(Tulbutton::ButtonTypes(kStyles[r]));
            button.setColorScheme(ForceStandard);
            button.setCaption(QStringLiteral("ذخیرهٔ نشانی"));
            button.show();
            sheet.cell(button, kLooks[l], {kLabelWidth + kGap + r * (kCellWidth + kGap), y}, true);
        }
    }

    // Right-to-left hosts: Korvel's buttons in a window laid out right to left.
    y += kRowHeight;
    sheet.label(4, y + 19, QStringLiteral("right-to-left host"));
    {
        // A child of the host laid out right to left; buttons made inside it take that direction.
        // The block scope destroys it before the next section.
        QWidget rtlHost(&sheet.host());
        rtlHost.setLayoutDirection(Qt::RightToLeft);
        rtlHost.setGeometry(0, 0, 300, 100);
        rtlHost.show();
        const struct
        {
            const char *caption;
            PicPositions position;
            bool withPicture;
        } rtl[] = {{"ذخیره", cbLeft, true},           {"حذف", cbRight, true},
                   {"&Save ذخیره", cbLeft, false},    {"بازگشت", cbTop, true},
                   {"ورود به سامانه", cbLeft, false}, {"...", cbLeft, false}};
        for (int k = 0; k < int(std::size(rtl)); ++k) {
            Ostrel button(&rtlHost);
            // The button with the picture on top (k == 3) is made 54 pixels tall to leave room for
            // picture and caption; all are 120 wide, so cells step by 126.
            button.setGeometry(20, 20, kCellWidth + 20, k == 3 ? 2 * kCellHeight - kGap : kCellHeight);
            MakeKorvelButton(button, 0xC26103, 0xD77800);
            button.setPicturePosition(rtl[k].position);
            if (rtl[k].withPicture)
                button.setPictureNormal(picture);
            button.setCaption(QString::fromUtf8(rtl[k].caption));
            button.show();
            // k % 2 alternates between the up and hover looks.
            sheet.cell(button, kLooks[k % 2], {kLabelWidth + kGap + k * (kCellWidth + 20 + kGap), y});
        }
    }

    // The window shapes: masked cells at several sizes, then enlarged four times.
    y += 2 * kRowHeight;
    sheet.label(4, y + 19, QStringLiteral("shapes (masked)"));
    constexpr qint32 kShaped[] = {1, 3, 4, 5, 13, 14};
    const QSize shapeSizes[] = {{kCellWidth, kCellHeight}, {30, 30}, {60, 20}, {24, 15}};
    int x = kLabelWidth + kGap;
    for (const qint32 style : kShaped)
        for (const QSize &size : shapeSizes) {
            Ostrel button(&sheet.host());
            button.setGeometry(20, 20, size.width(), size.height());
            button.setButtonType(Tulbutton::ButtonTypes(style));
            button.setColorScheme(ForceStandard);
            // Only the 100- and 60-wide sizes get a caption; the smaller ones show the bare shape.
            button.setCaption(size.width() > 50 ? QStringLiteral("شکل") : QString());
            button.show();
            // Every shape is shown pressed; x advances by each size's width plus a gap, 238 pixels
            // per style.
            sheet.cell(button, kLooks[2], {x, y}, true);
            x += size.width() + kGap;
        }
    y += kRowHeight;
    sheet.label(4, y + 19, QStringLiteral("shapes, 4 x"));
    x = kLabelWidth + kGap;
    for (const qint32 style : kShaped) {
        Ostrel button(&sheet.host());
        // The smallest shape size is used, so each enlargement is 96×60 logical pixels.
        button.setGeometry(20, 20, 24, 15);
        button.setButtonType(Tulbutton::ButtonTypes(style));
        button.setColorScheme(ForceStandard);
        button.setCaption(QString());
        button.show();
        sheet.zoomedCell(button, kLooks[2], {x, y}, 4);
        // 96 pixels of enlarged cell plus four gaps, 120 per style.
        x += 4 * 24 + 4 * kGap;
    }

    // At twice the resolution: lines stay one logical pixel, text and pictures are sharp.
    y += 4 * 15 + 2 * kGap;
    // y has moved past the enlarged row, 60 pixels tall, plus two gaps.
    sheet.label(4, y + 19, QStringLiteral("2 x"));
    x = kLabelWidth + kGap;
    // Style 8 is set up through MakeKorvelButton with its custom colours and shown in the hover
    // look; the others are shown up with their default scheme.
    for (const qint32 style : {3, 4, 8, 13, 14}) {
        Ostrel button(&sheet.host());
        button.setGeometry(20, 20, kCellWidth, kCellHeight);
        if (style == 8)
            MakeKorvelButton(button, 0xC26103, 0xD77800);
        else
            button.setButtonType(Tulbutton::ButtonTypes(style));
        button.setCaption(QStringLiteral("ذخیره Save"));
        button.setPictureNormal(picture);
        button.show();
        sheet.doubleCell(button, kLooks[style == 8 ? 1 : 0], {x, y});
        // Each double cell is 200 logical pixels wide, so x steps by 206.
        x += 2 * kCellWidth + kGap;
    }
    // All buttons are already destroyed here; finish ends the painter and hands back the finished
    // sheet.
    return sheet.finish();
}
