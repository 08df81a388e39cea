// Paint cost of one Ostrel look against a QPushButton of the same size painted by Qt's own style;
// the repaint of a button showing a large picture at 1x and 2x; setCaption with a very long caption.
// Run: bench_ostrel_paint (uses the offscreen platform unless QT_QPA_PLATFORM says otherwise; with
// QT_SCALE_FACTOR=2 the screen, and so setCaption's paint, is at 2x).
#include "Ostrel.h"
#include "ProcessMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr QSize kSize(100, 30);

QPixmap Picture()
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(qRgb(0xC0, 0xC0, 0xC0));
    QPainter p(&image);
    p.setBrush(QColor(0x20, 0x60, 0xC0));
    p.drawEllipse(2, 2, 20, 20);
    return QPixmap::fromImage(image);
}

// A push button that paints itself into an image exactly as its paint event would.
class MeasuredPushButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    QImage paintOnce() const
    {
        QImage image(kSize, QImage::Format_RGB32);
        QPainter painter(&image);
        QStyleOptionButton option;
        initStyleOption(&option);
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        return image;
    }
};

void BM_OstrelPaint(benchmark::State &state)
{
    QWidget host;
    Ostrel button(&host);
    button.setButtonType(Tulbutton::ButtonTypes(state.range(0)));
    button.setColorScheme(Tulbutton::Custom);
    button.setCaption(QStringLiteral("ذخیره"));
    if (state.range(1) != 0)
        button.setPictureNormal(Picture());
    button.setGeometry(QRect(QPoint(0, 0), kSize));
    host.show();
    for (auto _ : state)
        benchmark::DoNotOptimize(button.renderLook(0, false, false));
}

void BM_QPushButtonPaint(benchmark::State &state)
{
    QWidget host;
    MeasuredPushButton button(QStringLiteral("ذخیره"), &host);
    if (state.range(0) != 0) {
        button.setIcon(QIcon(Picture()));
        button.setIconSize(QSize(24, 24));
    }
    button.setGeometry(QRect(QPoint(0, 0), kSize));
    host.show();
    for (auto _ : state)
        benchmark::DoNotOptimize(button.paintOnce());
}

// A side x side picture: opaque, or with a transparent border and an area of the mask colour.
QPixmap LargePicture(int side, bool transparent)
{
    QImage image(side, side, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, ((x + y) * 5) & 0xFF);
    }
    if (transparent) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(0, 0, side, side / 8, Qt::transparent);
        p.fillRect(side / 3, side / 3, side / 3, side / 3, QColor(0xC0, 0xC0, 0xC0));
    }
    return QPixmap::fromImage(image);
}

// One repaint of a 100 x 30 button showing a large picture (embossed: three blits), at 1x and 2x.
// The picture is scaled for a ratio once, and only where it lands on the button, so a repaint at
// 2x costs about four times one at 1x (four times the pixels), whatever the picture's size.
// first_paint_ms is the paint that scales it.
void BM_OstrelPictureRepaint(benchmark::State &state)
{
    const int side = int(state.range(0));
    const qreal ratio = qreal(state.range(1));
    QWidget host;
    Ostrel button(&host);
    button.setButtonType(Tulbutton::FlatHighlight);
    button.setColorScheme(Tulbutton::Custom);
    button.setSpecialEffect(Tulbutton::cbEmbossed);
    button.setCaption(QStringLiteral("ذخیره"));
    button.setPictureNormal(LargePicture(side, state.range(2) != 0));
    button.setGeometry(QRect(QPoint(0, 0), kSize));
    host.show();
    QElapsedTimer first;
    first.start();
    benchmark::DoNotOptimize(button.renderLook(0, false, false, ratio));
    state.counters["first_paint_ms"] = double(first.nsecsElapsed()) / 1e6;
    for (auto _ : state)
        benchmark::DoNotOptimize(button.renderLook(0, false, false, ratio));
}

// setCaption with a caption of that many words in a font of that many points on a 100 x 30
// button: it lays the caption out and paints the button at the screen's ratio. Eight captions take
// turns, more than the button keeps drawn, so that every call draws its caption anew.
void BM_OstrelLongCaption(benchmark::State &state)
{
    constexpr int kCaptions = 8;
    QString captions[kCaptions];
    for (int c = 0; c < kCaptions; ++c) {
        captions[c] = QString::number(c) + u' ';
        for (int i = 0; i < state.range(0); ++i)
            captions[c] += i % 2 ? QStringLiteral("ذخیره ") : QStringLiteral("Save ");
    }
    QWidget host;
    Ostrel button(&host);
    button.setButtonType(Tulbutton::FlatHighlight);
    QFont font = button.Font();
    font.setPointSize(int(state.range(1)));
    button.setFontProperty(font);
    button.setGeometry(QRect(QPoint(0, 0), kSize));
    host.show();
    const double restingMiB = residentMiB();
    double peakMiB = restingMiB;
    int turn = 0;
    for (auto _ : state) {
        button.setCaption(captions[turn++ % kCaptions]);
        peakMiB = std::max(peakMiB, residentMiB());
    }
    state.counters["screen_ratio"] = button.devicePixelRatioF();
    state.counters["extra_MiB"] = peakMiB - restingMiB;
}

BENCHMARK(BM_OstrelPaint)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14}, {0, 1}})
    ->ArgNames({"style", "picture"});
BENCHMARK(BM_QPushButtonPaint)->Arg(0)->Arg(1)->ArgName("picture");
BENCHMARK(BM_OstrelPictureRepaint)
    ->ArgsProduct({{512, 2000, 5000}, {1, 2}, {0, 1}})
    ->ArgNames({"side", "ratio", "transparent"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OstrelLongCaption)
    ->Args({2000, 9})
    ->Args({200000, 9})
    ->Args({2, 1000})
    ->ArgNames({"words", "points"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
