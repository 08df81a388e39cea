// The text form of Tulbutton's property sets, as read from a window design file. What is read (the
// lines that can be read; the others are named and left out) must be written back in a form that
// reads back whole to the same set.
#include "FuzzCheck.h"
#include "PropertyBag.h"

#include <QString>
#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartFuzzGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    QStringList dropped;
    const Tulbutton::PropertyBag bag =
        Tulbutton::PropertyBag::fromText(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())), &dropped);
    for (const QString &line : dropped)
        FuzzCheck(line.startsWith(QStringLiteral("line ")), "a line that cannot be read is named");
    const QString written = bag.toText();
    QStringList droppedAgain;
    const Tulbutton::PropertyBag reread = Tulbutton::PropertyBag::fromText(written, &droppedAgain);
    FuzzCheck(droppedAgain.isEmpty(), "a written set reads back whole");
    FuzzCheck(reread.size() == bag.size(), "a written set reads back with every key");
    FuzzCheck(reread.toText() == written, "a written set reads back the same");
    return 0;
}
