/*
 * Stateless helpers that turn short picture names into paths under one interface folder and read
 * single fields out of raw mail records by byte offset. The field readers check the offset against
 * the record's size first, so the windows can paint from a short or empty record.
 */
#include "wnd/social/UIMailParts.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "res/core/ByteReader.h"
#include "session/ItemInfo.h"
#include "ui/controls/UIButton.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/social/SocialText.h"

namespace mail_wnd {

namespace {

const char kBasic[] = "유저인터페이스\\basic_interface\\";

// The reader over the record's bytes from `at` on (none when it starts past the end).
ByteReader At(const std::vector<std::uint8_t>& record, std::size_t at) {
    if (at >= record.size()) return ByteReader();
    return ByteReader(record.data() + at, record.size() - at);
}

}  // namespace

std::string Picture(const char* name) { return std::string(kBasic) + name; }

UIBitmapButton* AddButton(UIWindow* parent, const char* name, int x, int y, int id) {
    const std::string base = std::string(kBasic) + name;
    return MakeBitmapButton(parent, base + ".bmp", base + "_a.bmp", base + "_a.bmp", x, y, id);
}

void DrawCaption(UIWindow* window, const char* caption) {
    // White goes first and black over it, one pixel up and to the left, which leaves a white edge
    // at the lower right of the letters.
    window->TextOut(26, 4, caption, 0, 0, 12, 0xFFFFFF);
    window->TextOut(25, 3, caption, 0, 0, 12, 0);
}

std::string FieldText(const std::vector<std::uint8_t>& record, std::size_t at, std::size_t n) {
    if (at >= record.size()) return std::string();
    // The test above keeps this subtraction from wrapping. In a 50-byte record, 24 bytes asked for
    // at 45 become 5.
    if (n > record.size() - at) n = record.size() - at;
    return BoundedText(reinterpret_cast<const char*>(record.data() + at), n);
}

std::uint32_t FieldU32(const std::vector<std::uint8_t>& record, std::size_t at) {
    ByteReader r = At(record, at);
    const std::uint32_t value = r.U32();
    // Failed is asked only after the read, because the read is what can fail.
    return r.Failed() ? 0 : value;
}

std::uint16_t FieldU16(const std::vector<std::uint8_t>& record, std::size_t at) {
    ByteReader r = At(record, at);
    const std::uint16_t value = r.U16();
    return r.Failed() ? 0 : value;
}

std::uint8_t FieldU8(const std::vector<std::uint8_t>& record, std::size_t at) { return At(record, at).U8(); }

void ShowItemBalloon(UIWindow* window, const ItemInfo& item, int x, int y, std::uint32_t colour) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode) return;
    const std::string text = item_wnd::MsgText(183, {item.GetDisplayName(), item.m_num});
    // Converts the window point in place; x and y are copies, so the caller's values stay.
    window->GetGlobalCoor(&x, &y);
    mode->ShowBalloon(text.c_str(), x, y, colour);
}

}  // namespace mail_wnd
