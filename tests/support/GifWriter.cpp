/*
 * Encodes an image as a GIF89a file with one global 256-entry colour table, building the palette
 * in the order pixels are met. Each pixel's palette index is written as its own 9-bit LZW code, so
 * the data is never compressed, and a clear code every PixelsPerClear pixels keeps the decoder's
 * table below the size at which codes would widen. BitPacker turns the code sequence into bytes,
 * which are then cut into the length-prefixed sub-blocks the format needs.
 */
#include "GifWriter.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QList>

namespace {

// With a minimum code size of 8, each index 0 to 255 is a literal code and the clear and end codes
// take the next two values.
constexpr int MinimumCodeSize = 8;
constexpr int ClearCode = 256;
constexpr int EndCode = 257;
// Codes stay 9 bits wide when the table is cleared before it grows to 512 entries.
constexpr int PixelsPerClear = 250;

void appendLittleEndian16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

class BitPacker
{
public:
    void add(int code)
    {
        // Codes are packed least significant bit first; at most 7 leftover bits plus 9 new ones
        // are ever held, so the 32-bit buffer cannot overflow.
        m_buffer |= quint32(code) << m_bits;
        m_bits += MinimumCodeSize + 1;
        while (m_bits >= 8) {
            m_bytes.append(char(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        // The last partial byte keeps the remaining bits in its low end, zero-padded above.
        if (m_bits > 0)
            m_bytes.append(char(m_buffer & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

} // namespace

bool WriteGif(const QImage &picture, const QString &path)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> palette;
    QHash<QRgb, int> indexOf;
    BitPacker packer;
    packer.add(ClearCode);
    int sinceClear = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y) | 0xFF000000;
            auto found = indexOf.constFind(colour);
            if (found == indexOf.cend()) {
                // A 257th distinct colour fails the whole write, before any file is opened.
                if (palette.size() == 256)
                    return false;
                found = indexOf.insert(colour, int(palette.size()));
                palette.append(colour);
            }
            // The clear goes before the pixel, so every run after the first starts with a clear
            // and holds at most 250 pixel codes.
            if (sinceClear == PixelsPerClear) {
                packer.add(ClearCode);
                sinceClear = 0;
            }
            packer.add(*found);
            ++sinceClear;
        }
    }
    packer.add(EndCode);
    const QByteArray data = packer.finish();

    QByteArray gif("GIF89a");
    appendLittleEndian16(gif, image.width());
    appendLittleEndian16(gif, image.height());
    // The low three bits, 7, give a table of 2^(7+1) = 256 entries.
    gif.append(char(0xF7)); // a global table of 256 colours
    // Background colour index 0 and no pixel aspect ratio.
    gif.append(char(0));
    gif.append(char(0));
    for (int i = 0; i < 256; ++i) {
        // Entries past the colours found are padded with black.
        const QRgb colour = palette.value(i, 0);
        gif.append(char(qRed(colour)));
        gif.append(char(qGreen(colour)));
        gif.append(char(qBlue(colour)));
    }
    // Image descriptor: the whole picture at 0,0, followed by a 0 flags byte, meaning no local
    // table and no interlace.
    gif.append(char(0x2C));
    appendLittleEndian16(gif, 0);
    appendLittleEndian16(gif, 0);
    appendLittleEndian16(gif, image.width());
    appendLittleEndian16(gif, image.height());
    gif.append(char(0));
    gif.append(char(MinimumCodeSize));
    // Sub-blocks hold at most 255 bytes, each preceded by its length; 600 data bytes become blocks
    // of 255, 255 and 90.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    // A zero-length block ends the image data, and 0x3B ends the file.
    gif.append(char(0));
    gif.append(char(0x3B));

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size();
}
