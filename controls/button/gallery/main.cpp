#include "GallerySheet.h"

#include <QApplication>
#include <QTextStream>

// ostrel_gallery [output.png]: writes the sheet of every style and look (default ostrel-gallery.png).
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString output = args.size() > 1 ? args.at(1) : QStringLiteral("ostrel-gallery.png");
    if (!GallerySheet().render().save(output)) {
        QTextStream(stderr) << "cannot write " << output << '\n';
        return 1;
    }
    return 0;
}
