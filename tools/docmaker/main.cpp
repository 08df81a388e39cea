// Build-time generator of the shipped help documents: lays an HTML text out right to left
// and writes it as a PDF.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>
#include <QTextStream>

// Exits 2 on wrong usage, 1 when the input cannot be read or no PDF exists afterwards, and 0
// otherwise.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: doc-make INPUT.html OUTPUT.pdf\n";
        return 2;
    }
    QFile input(args.at(1));
    if (!input.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args.at(1) << '\n';
        return 1;
    }
    QTextDocument document;
    // The default font and direction are set before setHtml, so text without its own font or
    // direction inherits them.
    document.setDefaultFont(QFont(QStringLiteral("Noto Sans Arabic UI"), 12));
    QTextOption option = document.defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    document.setDefaultTextOption(option);
    document.setHtml(QString::fromUtf8(input.readAll()));

    QPdfWriter writer(args.at(2));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(96);
    // The title comes from the HTML's title element, which is read only after setHtml has parsed
    // it.
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    document.print(&writer);
    // print reports no status, so success is judged only by whether the output file exists.
    return QFile::exists(args.at(2)) ? 0 : 1;
}
