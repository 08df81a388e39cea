#include "JpegIntegrity.h"

#include <csetjmp>
#include <cstdio> // before jpeglib.h, which needs it

#include <jpeglib.h>

#include <jerror.h> // after jpeglib.h, which it needs

namespace {

// The decoder's own limit for its working memory, as Qt's image reader keeps to by default.
constexpr long DecoderMemoryLimit = 256L * 1024 * 1024;

struct CheckingErrors
{
    jpeg_error_mgr manager; // first: the decoder's pointer to it is a pointer to this
    std::jmp_buf escape;
    bool damaged;
};

CheckingErrors &errorsOf(j_common_ptr decoder)
{
    return *reinterpret_cast<CheckingErrors *>(decoder->err);
}

// A fatal error: no picture at all.
[[noreturn]] void stop(j_common_ptr decoder)
{
    std::longjmp(errorsOf(decoder).escape, 1);
}

// Warnings (level -1) about the data itself mark the picture as damaged; warnings about
// unusual but readable headers, and trace messages, do not.
void note(j_common_ptr decoder, int level)
{
    if (level != -1)
        return;
    switch (decoder->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
        errorsOf(decoder).damaged = true;
        break;
    default:
        break;
    }
}

} // namespace

bool LooksLikeJpeg(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xD8\xFF");
}

bool JpegIsIntact(const QByteArray &bytes)
{
    jpeg_decompress_struct decoder{};
    CheckingErrors errors{};
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = stop;
    errors.manager.emit_message = note;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    decoder.mem->max_memory_to_use = DecoderMemoryLimit;
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    // Every byte is decoded, at an eighth of the size: the check needs no full picture.
    decoder.scale_num = 1;
    decoder.scale_denom = 8;
    decoder.dct_method = JDCT_IFAST;
    decoder.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&decoder);
    JSAMPARRAY line =
        (*decoder.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE,
                                     decoder.output_width * JDIMENSION(decoder.output_components), 1);
    while (decoder.output_scanline < decoder.output_height)
        jpeg_read_scanlines(&decoder, line, 1);
    jpeg_finish_decompress(&decoder);
    const bool intact = !errors.damaged;
    jpeg_destroy_decompress(&decoder);
    return intact;
}
