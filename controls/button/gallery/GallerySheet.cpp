#include "GallerySheet.h"

#include "Ostrel.h"

#include <QPainter>

using namespace Tulbutton;

namespace {

constexpr int kCellWidth = 100;
constexpr int kCellHeight = 30;
constexpr int kGap = 6;
constexpr int kLabelWidth = 110;
constexpr int kHeaderHeight = 40;

struct Look
{
    const char *name;
    int state;
    bool hovering;
    bool focused;
    bool enabled;
};

constexpr Look kLooks[] = {
    {"up", 0, false, false, true},     {"hover", 0, true, false, true},
    {"pressed", 2, true, false, true}, {"disabled", 0, false, false, false},
    {"focused", 0, false, true, true},
};
constexpr int kLookCount = int(std::size(kLooks));

constexpr qint32 kStyles[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 10};
constexpr ColorTypes kSchemes[] = {UseWindows, Custom, ForceStandard, UseContainer};

// A small picture on the mask colour, so that masking shows.
QPixmap SamplePicture()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(0xC0, 0xC0, 0xC0));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x60, 0xC0));
    p.drawEllipse(1, 1, 14, 14);
    p.setBrush(QColor(0xF0, 0xD0, 0x40));
    p.drawRect(5, 5, 6, 6);
    return QPixmap::fromImage(image);
}

void DrawCell(QPainter &sheet, Ostrel &button, const Look &look, int x, int y)
{
    button.setEnabledProperty(look.enabled);
    sheet.drawImage(x, y, button.renderLook(look.state, look.hovering, look.focused));
}

} // namespace

QImage GallerySheet::render()
{
    const int sectionWidth = kLookCount * (kCellWidth + kGap) + kGap;
    const int rows = int(std::size(kStyles)) + 2;
    QImage sheet(kLabelWidth + int(std::size(kSchemes)) * sectionWidth,
                 kHeaderHeight + rows * (kCellHeight + kGap) + kHeaderHeight, QImage::Format_RGB32);
    sheet.fill(QColor(0xF4, 0xF0, 0xE8));
    QPainter painter(&sheet);

    QWidget host;
    host.setFixedSize(400, 100);
    QPalette hostPalette = host.palette();
    hostPalette.setColor(QPalette::Window, QColor(0xF4, 0xF0, 0xE8));
    host.setPalette(hostPalette);
    host.setAutoFillBackground(true);
    host.show();

    const QPixmap picture = SamplePicture();
    for (int s = 0; s < int(std::size(kSchemes)); ++s) {
        const int sectionLeft = kLabelWidth + s * sectionWidth;
        painter.drawText(sectionLeft + kGap, 14, QStringLiteral("Scheme: ") + ColorTypeName(kSchemes[s]));
        for (int l = 0; l < kLookCount; ++l)
            painter.drawText(sectionLeft + kGap + l * (kCellWidth + kGap), 32,
                             QString::fromLatin1(kLooks[l].name));
        for (int r = 0; r < int(std::size(kStyles)); ++r) {
            const int y = kHeaderHeight + r * (kCellHeight + kGap);
            if (s == 0) {
                const QString name = ButtonTypeName(kStyles[r]);
                painter.drawText(4, y + 19,
                                 QStringLiteral("%1 %2")
                                     .arg(kStyles[r])
                                     .arg(name.isEmpty() ? QStringLiteral("(none)") : name));
            }
            Ostrel button(&host);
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
            for (int l = 0; l < kLookCount; ++l)
                DrawCell(painter, button, kLooks[l], sectionLeft + kGap + l * (kCellWidth + kGap), y);
        }
    }

    // Korvel's own buttons: Flat Highlight, custom scheme, soft bevel, shadowed caption and picture.
    const int korvelY = kHeaderHeight + (int(std::size(kStyles)) + 1) * (kCellHeight + kGap);
    painter.drawText(4, korvelY + 19, QStringLiteral("Korvel (8, custom)"));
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
        Ostrel button(&host);
        button.setGeometry(20, 20, kCellWidth, kCellHeight);
        button.setButtonType(FlatHighlight);
        button.setColorScheme(Custom);
        button.setBackColor(korvel[k].back);
        button.setBackOver(korvel[k].over);
        button.setForeColor(0xFFFFFF);
        button.setForeOver(0xFFFFFF);
        button.setSoftBevel(true);
        button.setSpecialEffect(cbShadowed);
        button.setShowFocusRect(false);
        button.setPicturePosition(korvel[k].position);
        if (korvel[k].withPicture)
            button.setPictureNormal(picture);
        button.setCaption(QStringLiteral("ذخیره"));
        button.show();
        const int sectionLeft = kLabelWidth + k * sectionWidth;
        for (int l = 0; l < kLookCount; ++l)
            DrawCell(painter, button, kLooks[l], sectionLeft + kGap + l * (kCellWidth + kGap), korvelY);
    }
    return sheet;
}
