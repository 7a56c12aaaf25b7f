/*
 * Converts between JPEG streams and blue-green-red rows in memory. Each public function sets up
 * the library struct and error manager in its own frame, then runs the main library calls in a
 * helper that holds the setjmp. A fatal error inside those calls jumps back to the helper, which
 * returns false. The public function then destroys the struct on success and failure alike.
 */
#include "platform/jpeg/JpegLayer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// libjpeg reports fatal errors through error_exit; this one jumps back
// instead of ending the process. No C++ object with a destructor lives
// between the setjmp and the library calls.
struct ErrorJump {
    // Must stay first: OnError casts the library's jpeg_error_mgr pointer back to ErrorJump.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }
// Warnings are dropped, so a damaged stream the library can carry on with still counts as decoded.
void OnMessage(j_common_ptr, int) {}

// Returns false on any library error; rows is sized to the image before decoding.
bool DecodeInto(const std::uint8_t* data, std::size_t size, std::uint64_t maxPixels, jpeg_decompress_struct& info,
                ErrorJump& err, std::vector<std::uint8_t>& rows, int& width, int& height) {
    if (setjmp(err.jump)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    // Checked from the header alone, before row memory is taken: with maxPixels 1000000, a 2000 x
    // 1000 header is refused.
    if (info.image_width == 0 || info.image_height == 0 ||
        static_cast<std::uint64_t>(info.image_width) * info.image_height > maxPixels)
        return false;
    // Set after the header is read, which picks a default, and before decompression starts, which
    // fixes the output format.
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width == 0 || info.output_height == 0) return false;
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    rows.resize(static_cast<std::size_t>(width) * 3 * height);
    while (info.output_scanline < info.output_height) {
        // Rows are packed without padding: at width 4, scanline 2 starts at byte 24.
        JSAMPROW row = rows.data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool EncodeInto(const std::uint8_t* bgr, int width, int height, int quality, jpeg_compress_struct& info,
                ErrorJump& err, unsigned char*& buffer, unsigned long& length) {
    if (setjmp(err.jump)) return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    // The defaults depend on in_color_space, so that is set first; they also set a quality, so
    // ours comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bgr + static_cast<std::size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

bool JpegDecodeBgr(const std::uint8_t* data, std::size_t size, std::uint64_t maxPixels, int& width, int& height,
                   std::vector<std::uint8_t>& bgr) {
    width = height = 0;
    bgr.clear();
    if (!data || size == 0) return false;
    jpeg_decompress_struct info{};
    ErrorJump err{};
    // Installed before DecodeInto because creating the struct can already raise an error.
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;
    const bool ok = DecodeInto(data, size, maxPixels, info, err, bgr, width, height);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        width = height = 0;
        bgr.clear();
    }
    return ok;
}

bool JpegEncodeBgr(const std::uint8_t* bgr, int width, int height, int quality, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!bgr || width <= 0 || height <= 0) return false;
    jpeg_compress_struct info{};
    ErrorJump err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    const bool ok = EncodeInto(bgr, width, height, quality < 1 ? 1 : quality > 100 ? 100 : quality, info, err,
                               buffer, length);
    jpeg_destroy_compress(&info);
    // The library settles the pointer and length in jpeg_finish_compress, so they are read only on
    // success.
    if (ok && buffer) out.assign(buffer, buffer + length);
    std::free(buffer);
    return ok && !out.empty();
}
