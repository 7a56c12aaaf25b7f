// The resource of a guild emblem file (".ebm"): a zlib-compressed BMP of at
// most 24 x 24 pixels kept in the emblem cache folder. A file that does not
// inflate to a BMP gives an opaque white 24 x 24 emblem.
#pragma once
#include <cstdint>

#include "engine/device/BitmapRes.h"
#include "res/core/Res.h"

class CEmblemRes : public CRes {
public:
    CRes* Clone() override { return new CEmblemRes; }
    // False only when the file cannot be opened.
    bool Load(const char* path) override;
    void Reset() override { m_picture.Reset(); }
    // A missing emblem is not reported.
    void OnLoadError(const char*) override {}

    // The file's bytes as Load reads them; always succeeds.
    void LoadBytes(const std::uint8_t* data, std::size_t size);

    // At most 24 x 24 after a load.
    const CBitmapRes& GetPicture() const { return m_picture; }

private:
    CBitmapRes m_picture;
};
