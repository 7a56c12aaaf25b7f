// The window manager's registry values: "\UIRectInfo" (the options and the
// placement records, in one fixed order), the shortcut names and levels of a
// character slot, and the skill use levels. Nothing here shows a message: a
// key that cannot be opened or created leaves everything as it is.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/script/ScriptMgr.h"
#include "platform/file/Registry.h"
#include "session/MemorialDunInfo.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "ui/UIRectValues.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"

namespace {

constexpr std::uint32_t kMinimapSeeThrough = 0xAAFFFFFF;
constexpr std::uint32_t kMinimapOpaque = 0xFFFFFFFF;
constexpr std::size_t kShortcutNameBytes = 32;
constexpr char kNoSkillName[] = "Zero Skill";  // the id name of a skill the script does not know

// The skill ids whose use levels are kept: player, homunculus, mercenary.
constexpr struct {
    int first, last;
    void (CSession::*set)(int, int);
    int (CSession::*get)(int) const;
} kSkillRanges[] = {
    {1, 2536, &CSession::SetSkillUseLevel, &CSession::GetSkillUseLevel},
    {8000, 8022, &CSession::SetHomunSkillUseLevel, &CSession::GetHomunSkillUseLevel},
    {8200, 8442, &CSession::SetMerSkillUseLevel, &CSession::GetMerSkillUseLevel},
};

class Key {
public:
    Key(const std::string& path, bool create)
        : m_key(OpenRegistryKey(RegistryRoot::kLocalMachine, path.c_str(),
                                create ? RegistryAccess::kAll : RegistryAccess::kRead, create)) {}
    ~Key() { CloseRegistryKey(m_key); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    explicit operator bool() const { return m_key != nullptr; }

    // False when the value is missing, of another type or larger than the
    // room: such a value counts as missing. The size read goes to *size.
    bool Read(const char* name, std::uint32_t wantedType, void* data, std::uint32_t room,
              std::uint32_t* size = nullptr) const {
        std::uint32_t type = 0, got = room;
        if (QueryRegistryValue(m_key, name, &type, data, &got) != RegistryStatus::kOk || type != wantedType)
            return false;
        if (size) *size = got;
        return true;
    }
    // Only a whole 32-bit value is taken.
    bool ReadDword(const char* name, std::uint32_t* value) const {
        std::uint32_t read = 0, size = 0;
        if (!Read(name, kRegistryDword, &read, sizeof read, &size) || size != sizeof read) return false;
        *value = read;
        return true;
    }
    void WriteDword(const char* name, std::uint32_t value) const {
        SetRegistryValue(m_key, name, kRegistryDword, &value, sizeof value);
    }
    void WriteBytes(const char* name, std::uint32_t type, const void* data, std::uint32_t size) const {
        SetRegistryValue(m_key, name, type, data, size);
    }

private:
    void* m_key;
};

std::string SubKey(const char* name) { return g_settingsKey + name; }

// "<prefix><entry><service><slot>", the numbers in decimal.
std::string Numbered(const char* prefix, int a, int b, int c) {
    return prefix + std::to_string(a) + std::to_string(b) + std::to_string(c);
}

}  // namespace

std::vector<UIRectValue> GetUIRectValues(UIWindowMgr& mgr) {
    std::vector<UIRectValue> values;
    const auto i32 = [&values](std::string name, std::int32_t* field, UIRectMissing missing = UIRectMissing::kKept,
                               std::uint32_t set = 0) {
        values.push_back({std::move(name), field, nullptr, nullptr, missing, set});
    };
    const auto flag = [&values](std::string name, std::uint8_t* field) {
        values.push_back({std::move(name), nullptr, field, nullptr, UIRectMissing::kKept, 0});
    };
    values.push_back({"m_minimapZoomWnd", nullptr, nullptr, &mgr.m_minimapZoomWnd, UIRectMissing::kKept, 0});
    i32("M_ISDRAGALL", &mgr.M_ISDRAGALL, UIRectMissing::kSet, 1);
    i32("M_ISDRAWCOMPASS", &mgr.M_ISDRAWCOMPASS, UIRectMissing::kSet, 0);
    // The colour is unsigned; its bits are read and written as they are.
    i32("M_MINIMAPARGB", reinterpret_cast<std::int32_t*>(&mgr.M_MINIMAPARGB), UIRectMissing::kSet, kMinimapSeeThrough);
    i32("M_CHATWNDSTATUS", &mgr.M_CHATWNDSTATUS);
    i32("M_CHATWNDHEIGHT", &mgr.M_CHATWNDHEIGHT);
    i32("M_CHATWNDX", &mgr.M_CHATWNDX);
    i32("M_CHATWNDY", &mgr.M_CHATWNDY);
    i32("M_CHATWNDSHOW", &mgr.m_chatWndShow);

    int count = 0;
    const WndInfoInstance* instances = GetWndInfoInstances(&count);
    const WndInfoField* storeFind = nullptr;  // the storage record's flag follows its sub-window records
    std::string storeName;
    for (int n = 0; n < count; ++n) {
        const WndInfoInstance& instance = instances[n];
        if (!instance.persisted) continue;
        if (storeFind && instance.kind != WndInfoKind::ItemStoreSub) {
            flag(storeName + "." + storeFind->name, storeFind->flag);
            storeFind = nullptr;
        }
        if (instance.record == &QUICKSLOTWNDINFO) {
            flag("CHATWNDSTICKON", &mgr.CHATWNDSTICKON);
            flag("ONSTSUBCHAT", &mgr.ONSTSUBCHAT);
            flag("ONBTSUBCHAT", &mgr.ONBTSUBCHAT);
            i32("MEMORIALDUNWND.X", &g_memorialDunInfo.x);
            i32("MEMORIALDUNWND.Y", &g_memorialDunInfo.y);
        }
        const std::string name = instance.name;
        WndInfo* record = instance.record;
        i32(name + ".X", &record->x);
        i32(name + ".Y", &record->y);
        i32(name + ".W", &record->w);
        i32(name + ".H", &record->h);
        for (int f = 0; f < instance.fieldCount; ++f) {
            const WndInfoField& field = instance.fields[f];
            if (instance.kind == WndInfoKind::ItemStore && std::strcmp(field.name, "findWnd") == 0) {
                storeFind = &field;
                storeName = name;
                continue;
            }
            if (field.flag) {
                flag(name + "." + field.name, field.flag);
                continue;
            }
            // The open flags of the folding, shortcut, messenger and list windows
            // are off when missing; the messenger's tab is the second.
            const bool resetShow = std::strcmp(field.name, "SHOW") == 0 && instance.kind != WndInfoKind::Item &&
                                   instance.kind != WndInfoKind::Quest;
            if (resetShow)
                i32(name + "." + field.name, field.value, UIRectMissing::kSet, 0);
            else if (std::strcmp(field.name, "RADIO") == 0)
                i32(name + "." + field.name, field.value, UIRectMissing::kSet, 1);
            else
                i32(name + "." + field.name, field.value);
        }
    }
    return values;
}

float ClampMinimapZoom(float zoom) {
    if (std::isnan(zoom)) return 4.0f;
    return zoom < 1.0f ? 1.0f : zoom > 4.0f ? 4.0f : zoom;
}

void UIWindowMgr::LoadUIRectInfo() {
    const Key key(SubKey("\\UIRectInfo"), false);
    if (!key) {
        ResetWndInfo();
        return;
    }
    for (const UIRectValue& value : GetUIRectValues(*this)) {
        std::uint32_t read = 0;
        if (!key.ReadDword(value.name.c_str(), &read)) {
            if (value.missing == UIRectMissing::kSet) *value.value = static_cast<std::int32_t>(value.whenMissing);
            continue;
        }
        if (value.value)
            *value.value = static_cast<std::int32_t>(read);
        else if (value.flag)
            *value.flag = static_cast<std::uint8_t>(read & 0xFF);
        else
            std::memcpy(value.real, &read, sizeof read);
    }
    M_ISDRAGALL = M_ISDRAGALL ? 1 : 0;
    if (M_MINIMAPARGB != kMinimapOpaque) M_MINIMAPARGB = kMinimapSeeThrough;
    // A stored zoom is float bits from anywhere: the minimap only knows 1 to 4.
    m_minimapZoomWnd = ClampMinimapZoom(m_minimapZoomWnd);
}

void UIWindowMgr::SaveUIRectInfo() {
    const Key key(SubKey("\\UIRectInfo"), true);
    if (!key) return;
    for (const UIRectValue& value : GetUIRectValues(*this)) {
        std::uint32_t bits = 0;
        if (value.value)
            bits = static_cast<std::uint32_t>(*value.value);
        else if (value.flag)
            bits = *value.flag;
        else
            std::memcpy(&bits, value.real, sizeof bits);
        key.WriteDword(value.name.c_str(), bits);
    }
}

std::string ShortcutItemKeyPath() {
    const std::string& server = g_session.m_serverName;
    const char* part = server.find("Vaskel") != std::string::npos ? "Vaskel" : server.c_str();
    return SubKey("\\ShortcutItem\\") + part;
}

void UIWindowMgr::LoadShortcutItems() {
    const Key key(ShortcutItemKeyPath(), false);
    if (key) {
        g_session.ResetShortcutNames();
        g_session.ClearShortcutSkillLevels();
        for (int i = 0; i < CSession::kShortcutSlots; ++i) {
            g_session.m_shortcutPage = i / 9;
            // One zero byte more than the value may hold: a full 32-byte name is taken whole.
            char text[kShortcutNameBytes + 1] = {};
            const std::string nameValue = Numbered("SITEM", i, g_serviceType, g_session.m_charSlotNo);
            const bool read = key.Read(nameValue.c_str(), kRegistryString, text, kShortcutNameBytes);
            const bool withLevel = read && text[0] == '#';
            if (!read)
                g_session.SetShortcutName("nothing", i);
            else if (!withLevel)
                g_session.SetShortcutName(text, i);
            std::uint32_t level = 0;
            const std::string levelValue =
                Numbered("S_SKILL_USE_LEVEL", i, g_serviceType, g_session.m_charSlotNo);
            if (!key.ReadDword(levelValue.c_str(), &level)) level = 0;
            g_session.SetShortcutSkillLevel(static_cast<int>(level), i);
            if (withLevel) g_session.SetShortcutNameLevel(text, static_cast<int>(level), i);
        }
    }
    g_session.m_shortcutPage = 0;
}

void UIWindowMgr::SaveShortcutItems() {
    const Key key(ShortcutItemKeyPath(), true);
    if (!key) return;
    for (int i = 0; i < CSession::kShortcutSlots; ++i) {
        char text[kShortcutNameBytes] = {};
        const char* name = g_session.GetShortcutName(i);
        std::memcpy(text, name, strnlen(name, kShortcutNameBytes));
        key.WriteBytes(Numbered("SITEM", i, g_serviceType, g_session.m_charSlotNo).c_str(), kRegistryString, text,
                       kShortcutNameBytes);
        key.WriteDword(Numbered("S_SKILL_USE_LEVEL", i, g_serviceType, g_session.m_charSlotNo).c_str(),
                       static_cast<std::uint32_t>(g_session.GetShortcutSkillLevel(i)));
    }
}

// Skills the script cannot name would all share one value name: they are
// neither read nor written. A script without the lookups names none and
// allows no level (asked per skill, each failed call would show its box).
void UIWindowMgr::LoadSkillUseLevels() {
    const Key key(SubKey("\\SkillUseLevelInfo"), false);
    CScriptMgr* script = g_session.GetScriptMgr();
    if (!key || !script->HasFunction("GetSkillIdName")) return;
    const bool levelRule = script->HasFunction("IsLevelUseSkill");
    for (const auto& range : kSkillRanges)
        for (int id = range.first; id <= range.last; ++id) {
            const std::string idName = GetSkillIdNameFromScript(id);
            if (idName == kNoSkillName) continue;
            std::uint32_t level = 0;
            const std::string value = idName + std::to_string(g_session.m_charSlotNo);
            if (!key.ReadDword(value.c_str(), &level) || !levelRule || !IsLevelUseSkillFromScript(id)) level = 0;
            (g_session.*range.set)(id, static_cast<int>(level));
        }
}

void UIWindowMgr::SaveSkillUseLevels() {
    if (!g_session.GetScriptMgr()->HasFunction("GetSkillIdName")) return;
    const Key key(SubKey("\\SkillUseLevelInfo"), true);
    if (!key) return;
    for (const auto& range : kSkillRanges)
        for (int id = range.first; id <= range.last; ++id) {
            const std::string idName = GetSkillIdNameFromScript(id);
            if (idName == kNoSkillName) continue;
            const std::string value = idName + std::to_string(g_session.m_charSlotNo);
            key.WriteDword(value.c_str(), static_cast<std::uint32_t>((g_session.*range.get)(id)));
        }
}
