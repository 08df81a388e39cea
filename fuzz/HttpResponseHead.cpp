// The head of an HTTP answer as the downloader receives it from any server: collected from
// blocks cut anywhere, then parsed. Input: one byte choosing the block length, then the
// bytes as they arrive on the connection.
#include "update/HttpResponseHead.h"
#include "FuzzCheck.h"
#include "update/ResponseHeadReader.h"

#include <QByteArray>

namespace {

void checkParsed(const std::optional<HttpResponseHead> &head)
{
    if (!head)
        return;
    FuzzCheck(head->status.size() == 3, "a parsed status has three digits");
    for (const char c : head->status)
        FuzzCheck(c >= '0' && c <= '9', "a parsed status has only digits");
    FuzzCheck(!head->contentLength || *head->contentLength >= 0, "a parsed length is never negative");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype blockLength = data[0] % 16 + 1;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    ResponseHeadReader reader;
    qsizetype taken = 0;
    for (qsizetype at = 0; at < stream.size() && reader.state() == ResponseHeadReader::State::Incomplete;
         at += blockLength) {
        reader.add(QByteArrayView(stream).sliced(at, qMin(blockLength, stream.size() - at)));
        taken = qMin(at + blockLength, stream.size());
    }

    // However the blocks were cut, the reader splits the stream where it first has an empty line.
    const qsizetype end = stream.indexOf("\r\n\r\n");
    if (end >= 0 && end <= ResponseHeadReader::MaximumHeadSize) {
        FuzzCheck(reader.state() == ResponseHeadReader::State::Complete,
                  "a head with its empty line is complete");
        FuzzCheck(reader.head() == stream.left(end), "the head is everything before the empty line");
        FuzzCheck(reader.body() == stream.mid(end + 4, taken - end - 4), "the body is what came after it");
    } else {
        FuzzCheck(reader.state() != ResponseHeadReader::State::Complete,
                  "a head without its empty line is not complete");
    }
    checkParsed(HttpResponseHead::parse(reader.head()));
    checkParsed(HttpResponseHead::parse(stream));
    return 0;
}
