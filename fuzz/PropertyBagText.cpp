// The text form of Tulbutton's property sets, as read from a window design file. What is read
// must be written back in a form that reads back to the same set.
#include "FuzzCheck.h"
#include "PropertyBag.h"

#include <QString>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartFuzzGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    QString error;
    const std::optional<Tulbutton::PropertyBag> bag =
        Tulbutton::PropertyBag::fromText(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())), &error);
    if (!bag) {
        FuzzCheck(!error.isEmpty(), "a text that cannot be read says which line");
        return 0;
    }
    const QString written = bag->toText();
    const std::optional<Tulbutton::PropertyBag> reread = Tulbutton::PropertyBag::fromText(written);
    FuzzCheck(reread.has_value(), "a written set reads back");
    FuzzCheck(reread->size() == bag->size(), "a written set reads back with every key");
    FuzzCheck(reread->toText() == written, "a written set reads back the same");
    return 0;
}
