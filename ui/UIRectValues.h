// The values of the "\UIRectInfo" key in the order they are read and written:
// the manager's options, then every persisted placement record's x, y, w, h
// and extra fields.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class UIWindowMgr;

enum class UIRectMissing { kKept, kSet };

struct UIRectValue {
    std::string name;  // "M_ISDRAGALL", "ITEMWNDINFO.CURTAB", "ITEMSTOREWNDINFO_3.X", ...
    std::int32_t* value;  // exactly one of the three is set
    std::uint8_t* flag;   // stored widened to 32 bits, loaded as the low byte
    float* real;          // stored as the float's bits
    UIRectMissing missing;
    std::uint32_t whenMissing;  // with kSet: what a missing value loads as
};

std::vector<UIRectValue> GetUIRectValues(UIWindowMgr& mgr);
// 1 to 4; 4 for a value that is no number.
float ClampMinimapZoom(float zoom);
// The settings key's "\ShortcutItem\<server>" path (servers named with "Vaskel" share one).
std::string ShortcutItemKeyPath();
