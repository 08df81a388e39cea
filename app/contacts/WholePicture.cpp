#include "WholePicture.h"

#include "GifIntegrity.h"
#include "JpegIntegrity.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// The bytes of a picture, noting whether a reader asked for more of them than there are.
class WatchedBytes : public QBuffer
{
public:
    explicit WatchedBytes(const QByteArray &bytes)
    {
        setData(bytes);
        // Unbuffered: every read the decoder makes comes here as it made it.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool ranShort() const { return m_ranShort; }
    void forget() { m_ranShort = false; }

protected:
    qint64 readData(char *data, qint64 length) override
    {
        const qint64 given = QBuffer::readData(data, length);
        m_ranShort = m_ranShort || given < length;
        return given;
    }

private:
    bool m_ranShort = false;
};

} // namespace

QImage ReadWholePicture(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    const bool jpeg = LooksLikeJpeg(bytes);
    const bool gif = LooksLikeGif(bytes);
    if ((jpeg && !JpegIsIntact(bytes)) || (gif && !GifIsIntact(bytes)))
        return {};
    WatchedBytes device(bytes);
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    // Telling the format peeks at the start; only the reading of the picture counts.
    device.forget();
    QImage picture = reader.read();
    // Those two decoders read ahead in blocks and were read through above.
    if (!jpeg && !gif && device.ranShort())
        return {};
    return picture;
}
