// Build-time generator of the placeholder contact photo: the outline of a person on a soft
// background, written as a JPEG.
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

// Pixel size of the photo; the shapes below are placed in these coordinates, mirrored about Width
// / 2.
constexpr int Width = 240;
constexpr int Height = 280;

QImage drawPlaceholder()
{
    // RGB32 has no alpha, so the gradient fill must cover every pixel before the figure is drawn.
    QImage picture(Width, Height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A vertical gradient, light at the top (y 0) and darker at the bottom (y Height).
    QLinearGradient background(0, 0, 0, Height);
    background.setColorAt(0, QColor(0xe9, 0xef, 0xf6));
    background.setColorAt(1, QColor(0xc9, 0xd6, 0xe6));
    painter.fillRect(picture.rect(), background);

    const QColor figure(0x8a, 0xa0, 0xbb);
    painter.setPen(Qt::NoPen);
    painter.setBrush(figure);
    // The head is centred at x 120, y 105 with radii 48 and 52, so it spans y 53 to 157.
    painter.drawEllipse(QPointF(Width / 2.0, 105), 48, 52);
    QPainterPath shoulders;
    // The shoulders start bottom-left at (28, 280), curve up to the neck point (120, 170) and down
    // symmetrically to (212, 280); closeSubpath joins them along the bottom edge.
    shoulders.moveTo(28, Height);
    shoulders.cubicTo(28, 190, 70, 170, Width / 2.0, 170);
    shoulders.cubicTo(Width - 70, 170, Width - 28, 190, Width - 28, Height);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    return picture;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: picture-make OUTPUT.jpg\n";
        return 2;
    }
    // The format is forced to JPEG whatever the output name's suffix.
    QImageWriter writer(args.at(1), "jpeg");
    writer.setQuality(90);
    // Exits 1 with the writer's reason when encoding or writing fails, keeping 2 for wrong usage.
    if (!writer.write(drawPlaceholder())) {
        QTextStream(stderr) << "cannot write " << args.at(1) << ": " << writer.errorString() << '\n';
        return 1;
    }
    return 0;
}
