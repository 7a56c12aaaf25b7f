#include "engine/device/BitmapRes.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

#include "platform/box/ErrorBox.h"
#include "engine/device/PictureDecode.h"
#include "platform/jpeg/JpegLayer.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"

namespace {

// The pixel buffer of the last picture unloaded, kept for the next load. A
// texture is made by loading its picture, uploading it and unloading it at
// once, so picture after picture lands in pages already touched instead of
// fresh ones. Pictures up to this many pixels are kept.
constexpr std::size_t kSparePixels = 1024 * 1024;

class SpareBuffer {
public:
    std::vector<std::uint32_t> Take() {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<std::uint32_t> out;
        out.swap(m_buffer);
        return out;
    }
    // Keeps the larger of the two buffers; v is left empty either way. The
    // kept one keeps its pixels: the decoders write every pixel anyway, and a
    // next picture no larger is then sized without clearing its buffer first.
    void Give(std::vector<std::uint32_t>& v) {
        if (v.capacity() <= kSparePixels) {
            std::lock_guard<std::mutex> guard(m_lock);
            if (v.capacity() > m_buffer.capacity()) m_buffer.swap(v);
        }
        v.clear();
        v.shrink_to_fit();
    }

private:
    std::mutex m_lock;
    std::vector<std::uint32_t> m_buffer;
};

// Never destroyed: resources are still reset while static objects go away.
SpareBuffer& Spare() {
    static SpareBuffer* spare = new SpareBuffer;
    return *spare;
}

bool SameText(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

const char* kResultText[] = {"ok", "bad signature", "bad bit count", "bad size", "truncated"};

void TraceRefusal(const char* name, PictureResult result) {
    Trace("picture %s refused: %s\n", name ? name : "", kResultText[static_cast<int>(result)]);
}

}  // namespace

bool CBitmapRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) return false;
    const bool ok = LoadFromMemory(path, file.GetBuffer(), file.GetSize());
    file.Close();
    return ok;
}

bool CBitmapRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    const char* dot = name ? std::strrchr(name, '.') : nullptr;
    if (!dot) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!bytes) size = 0;
    PictureResult r;
    if (SameText(dot, ".bmp")) r = LoadBmp(bytes, size);
    else if (SameText(dot, ".tga")) r = LoadTga(bytes, size);
    else if (SameText(dot, ".jpg")) r = LoadJpeg(bytes, size);
    else {
        ErrorMsg("Unsupport fileformat!");
        return false;
    }
    if (r != PictureResult::Ok) TraceRefusal(name, r);
    return r == PictureResult::Ok;
}

void CBitmapRes::Reset() {
    Spare().Give(m_pixels);
    m_shade.clear();
    m_shade.shrink_to_fit();
    m_width = m_height = 0;
}

PictureResult CBitmapRes::Adopt(PictureResult result, DecodedPicture& pic, int hasAlpha) {
    if (result != PictureResult::Ok) {
        Spare().Give(pic.pixels);
        return result;
    }
    m_width = pic.width;
    m_height = pic.height;
    m_pixels = std::move(pic.pixels);
    // A small picture that stays loaded does not keep a large spare buffer.
    if (m_pixels.capacity() > 2 * m_pixels.size() + 4096) {
        std::vector<std::uint32_t> fitted(m_pixels.begin(), m_pixels.end());
        Spare().Give(m_pixels);
        m_pixels.swap(fitted);
    }
    m_hasAlpha = hasAlpha;
    return result;
}

PictureResult CBitmapRes::LoadBmp(const std::uint8_t* data, std::size_t size) {
    Reset();
    DecodedPicture pic;
    pic.pixels = Spare().Take();
    const PictureResult r = DecodeBmp(data, size, pic);
    if (r == PictureResult::BadBitCount) ErrorMsg("Only 16M or 8bit color format supported");
    return Adopt(r, pic, 0);
}

PictureResult CBitmapRes::LoadTga(const std::uint8_t* data, std::size_t size) {
    Reset();
    DecodedPicture pic;
    pic.pixels = Spare().Take();
    return Adopt(DecodeTga(data, size, pic), pic, 1);
}

PictureResult CBitmapRes::LoadJpeg(const std::uint8_t* data, std::size_t size) {
    Reset();
    int w = 0, h = 0;
    const PictureResult r = ReadJpegSize(data, size, w, h);
    if (r != PictureResult::Ok) return r;
    std::vector<std::uint8_t> bgr;
    // Even a flat picture costs some bits per 8x8 block: a frame far larger
    // than its data is refused before the decoder allocates for it.
    const std::uint64_t plausible = std::min<std::uint64_t>(kMaxPicturePixels, static_cast<std::uint64_t>(size) * 1024);
    if (static_cast<std::uint64_t>(w) * h > plausible) return PictureResult::BadSize;
    if (!JpegDecodeBgr(data, size, plausible, w, h, bgr) || !PictureSizeAllowed(w, h))
        return PictureResult::Truncated;
    m_pixels = Spare().Take();
    m_pixels.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const std::uint32_t b = bgr[i * 3], g = bgr[i * 3 + 1], red = bgr[i * 3 + 2];
        m_pixels[i] = (red >= 254 && g <= 3 && b >= 254) ? 0x000A0A0Au : (0xFF000000u | red << 16 | g << 8 | b);
    }
    m_width = w;
    m_height = h;
    m_hasAlpha = 0;
    return PictureResult::Ok;
}

std::uint32_t CBitmapRes::GetColor(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return 0xFF0000;
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

bool CBitmapRes::MakeShade(int type) {
    if (m_pixels.empty() || !m_shade.empty()) return false;
    m_shade.resize(m_pixels.size());
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const std::uint32_t p = m_pixels[i];
        const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (r == 255 && g == 0 && b == 255) {
            m_shade[i] = p;
            continue;
        }
        const std::uint32_t v = std::max<std::uint32_t>((r + g + b) / 3, 100);
        std::uint32_t sr = v, sg = v, sb = v;
        if (type == 1) sr = 200;
        else if (type == 2) sg = 200;
        else if (type == 3) sb = 200;
        m_shade[i] = (p & 0xFF000000u) | sr << 16 | sg << 8 | sb;
    }
    return true;
}

void CBitmapRes::KeepTopLeft(int width, int height) {
    if (width <= 0 || height <= 0 || (m_width <= width && m_height <= height)) return;
    const int w = m_width < width ? m_width : width, h = m_height < height ? m_height : height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m_pixels[static_cast<std::size_t>(y) * w + x] = m_pixels[static_cast<std::size_t>(y) * m_width + x];
    m_pixels.resize(static_cast<std::size_t>(w) * h);
    m_shade.clear();
    m_width = w;
    m_height = h;
}

void CBitmapRes::MakeBlank(int width, int height) {
    Reset();
    if (!PictureSizeAllowed(width, height)) return;
    m_width = width;
    m_height = height;
    m_pixels.assign(static_cast<std::size_t>(width) * height, 0xFFFFFFFFu);
    m_hasAlpha = 0;
}
