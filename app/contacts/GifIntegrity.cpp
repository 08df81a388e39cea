#include "GifIntegrity.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct Source
{
    const QByteArray *bytes;
    qsizetype at;
};

// Hands the decoder what is left of the bytes, at most `length` of them: fewer than it asks
// for tells it that the data ends there.
int readFrom(GifFileType *decoder, GifByteType *into, int length)
{
    auto *source = static_cast<Source *>(decoder->UserData);
    const qsizetype given = std::clamp<qsizetype>(source->bytes->size() - source->at, 0, length);
    std::memcpy(into, source->bytes->constData() + source->at, size_t(given));
    source->at += given;
    return int(given);
}

// Reads past the extensions that come before the first picture; false when the data ends or
// fails first.
bool skipExtension(GifFileType *decoder)
{
    int code = 0;
    GifByteType *block = nullptr;
    if (DGifGetExtension(decoder, &code, &block) == GIF_ERROR)
        return false;
    while (block) {
        if (DGifGetExtensionNext(decoder, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

bool firstPictureIsWhole(GifFileType *decoder)
{
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(decoder, &record) == GIF_ERROR)
            return false;
        if (record == EXTENSION_RECORD_TYPE) {
            if (!skipExtension(decoder))
                return false;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(decoder) == GIF_ERROR)
            return false; // no picture at all
        const int width = decoder->Image.Width;
        const int height = decoder->Image.Height;
        if (width <= 0 || height <= 0)
            return false;
        // Line by line: the last one also reads through to the end of the picture's data.
        std::vector<GifPixelType> line(static_cast<size_t>(width));
        for (int y = 0; y < height; ++y) {
            if (DGifGetLine(decoder, line.data(), width) == GIF_ERROR)
                return false;
        }
        return true;
    }
}

} // namespace

bool LooksLikeGif(const QByteArray &bytes)
{
    return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
}

bool GifIsIntact(const QByteArray &bytes)
{
    Source source{&bytes, 0};
    int error = 0;
    GifFileType *decoder = DGifOpen(&source, readFrom, &error);
    if (!decoder)
        return false;
    const bool whole = firstPictureIsWhole(decoder);
    DGifCloseFile(decoder, &error);
    return whole;
}
