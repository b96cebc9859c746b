#include "platform/desktop/desktop.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace platform::desktop {

namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Decodes into the rows allocate() hands out once the size is known: the whole picture, or
// the part of it in clip when that is valid. Nothing here has a destructor for the jump out
// of libjpeg to skip.
bool decodeJpegRows(std::FILE* in, const QRect& clip,
                    uchar* (*allocate)(void* to, int width, int height, qsizetype* stride), void* to)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
    error.manager.output_message = [](j_common_ptr) {};
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    // Colour JPEGs as the app's own are; the rest (grey, CMYK) are left to Qt's reader.
    bool ok = info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB);
    if (ok) {
        // Straight into QImage's 32-bit layout: 0xffRRGGBB in native byte order.
        info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        jpeg_start_decompress(&info);
        const QRect whole(0, 0, int(info.output_width), int(info.output_height));
        const QRect part = clip.isValid() ? clip.intersected(whole) : whole;
        qsizetype stride = 0;
        uchar* rows = part.isEmpty() ? nullptr : allocate(to, part.width(), part.height(), &stride);
        ok = rows != nullptr;
        // A part is cut from whole rows as they are decoded, down to its last one, as Qt's
        // reader cuts it.
        JSAMPROW scratch = nullptr;
        if (ok && part != whole)
            scratch = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                JDIMENSION(whole.width()) * 4, 1)[0];
        while (ok && int(info.output_scanline) <= part.bottom()) {
            const int y = int(info.output_scanline);
            JSAMPROW row = scratch ? scratch : rows + stride * qsizetype(y);
            ok = jpeg_read_scanlines(&info, &row, 1) == 1;
            if (ok && scratch && y >= part.top())
                std::memcpy(rows + stride * qsizetype(y - part.top()), scratch + 4 * part.left(),
                            size_t(4 * part.width()));
        }
        if (ok && info.output_scanline == info.output_height)
            jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return ok;
}

// The pixels Qt's JPEG plugin gives for the same file and clip (the same libjpeg, at its
// defaults), without Qt's image plugins: they are not safe to load before its application
// object exists, and loading the JPEG plugin costs more than the JPEGs of a first screen take
// to decode. Null where it cannot read the file.
QImage decodeJpegFile(const std::string& path, const QRect& clip)
{
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return QImage();
    QImage image;
    const bool ok = decodeJpegRows(
        in, clip,
        [](void* to, int width, int height, qsizetype* stride) -> uchar* {
            auto& image = *static_cast<QImage*>(to);
            image = QImage(width, height, QImage::Format_RGB32);
            *stride = image.bytesPerLine();
            return image.isNull() ? nullptr : image.bits();
        },
        &image);
    std::fclose(in);
    return ok ? image : QImage();
}

} // namespace

QImage decodeJpeg(const QString& file, const QRect& clip)
{
    if (!trickOn("jpeg"))
        return QImage();
    return decodeJpegFile(QFile::encodeName(file).toStdString(), clip);
}

} // namespace platform::desktop
