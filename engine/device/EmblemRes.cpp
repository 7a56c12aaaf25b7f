/*
 * Inflates emblem bytes into a fixed stack buffer, reads the result as a bitmap and cuts it to the
 * emblem size, with a blank picture put in place when either step fails.
 */
#include "engine/device/EmblemRes.h"

#include "platform/log/Trace.h"
#include "res/file/File.h"
#include "res/format/EmblemFormat.h"

bool CEmblemRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) return false;
    LoadBytes(file.GetBuffer(), file.GetSize());
    file.Close();
    return true;
}

void CEmblemRes::LoadBytes(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[kEmblemMaxBytes];
    std::size_t length = 0;
    const EmblemInflate r = InflateEmblem(data, size, bytes, length);
    if (r == EmblemInflate::Failed) Trace("Failed - Emblem Uncompress!");
    else Trace("Emblem Uncomp Success!");
    // The inflate result is tested first, so the bitmap reader sees the buffer only after Ok.
    if (r != EmblemInflate::Ok ||
        !m_picture.LoadFromMemory("_emblem.bmp", bytes, static_cast<std::uint32_t>(length))) {
        m_picture.MakeBlank(kEmblemSide, kEmblemSide);
        return;
    }
    m_picture.KeepTopLeft(kEmblemSide, kEmblemSide);
}
