// Paint cost of one Ostrel look against a QPushButton of the same size painted by Qt's own style.
// Run: bench_ostrel_paint (uses the offscreen platform unless QT_QPA_PLATFORM says otherwise).
#include "Ostrel.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include <benchmark/benchmark.h>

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

BENCHMARK(BM_OstrelPaint)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14}, {0, 1}})
    ->ArgNames({"style", "picture"});
BENCHMARK(BM_QPushButtonPaint)->Arg(0)->Arg(1)->ArgName("picture");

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
