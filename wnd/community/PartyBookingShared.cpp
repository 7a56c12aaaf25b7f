/*
 * Supplies the common parts of the party-booking windows: job captions, script lists, request
 * packets, small input helpers and the link to the session's booking list. A window builds a
 * packet with one of the request functions and passes it to Send, which checks its size against
 * the packet-length table before queuing it. LoadRegionMaps fills the region and map lists from
 * the script, regions first, because their number bounds the map queries.
 * ConnectPartyBookingWindows gives the session callbacks that look up the list window at each
 * call.
 */
#include "wnd/community/PartyBookingShared.h"

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "session/PartyBooking.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIComboBox.h"
#include "wnd/community/UIPartyBookingListWnd.h"

std::map<std::int16_t, std::int32_t> g_recruitJobs;

namespace booking {

namespace {

// The groups cover the job words 1 to 63 without gaps: each base is the previous base plus its
// count, as in 11 + 13 = 24. A change to one count shifts the bases after it.
const JobGroup kGroups[kGroupCount] = {
    {1755, 1, 4, 1712},   {1756, 5, 6, 1629},   {1757, 11, 13, 1635}, {1758, 24, 6, 1648},
    {1759, 30, 7, 1654},  {1760, 37, 6, 1661},  {1761, 43, 13, 1667}, {1762, 56, 8, 1680},
};
// More regions or maps than a booking script lists: a script that never says
// "no name" cannot keep a window in its loop.
constexpr int kMaxListEntries = 1000;
constexpr int kResultsWanted = 10;
constexpr int kMaxLevelDigits = 9;

// Low byte first: 0x0804 is stored as 04 08, and -1 as FF FF. The buffer must already reach at +
// 1, since nothing is appended.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t value) {
    // Shifting the unsigned copy keeps the bytes of a negative id well defined.
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

const JobGroup& Group(int number) { return kGroups[number >= 1 && number <= kGroupCount ? number - 1 : 0]; }

const char* JobWordName(int word) {
    if (word < 1 || word > 63) word = 1;
    // Word 4 gives message 1715 and word 5 gives 1629. The captions must stay in step with
    // firstText in kGroups.
    return GetMsgString(word < 5 ? 1711 + word : 1624 + word);
}

void LoadRegionMaps(int firstRegion, std::vector<std::string>* regions, std::map<int, MapList>* maps) {
    CScriptMgr* scripts = g_session.GetScriptMgr();
    if (!scripts) return;
    // Stays at firstRegion when the script has no region query, so the map loop below does not run
    // at all.
    int end = firstRegion;
    if (scripts->HasFunction("queryRegionInfo")) {
        for (int r = firstRegion; r < firstRegion + kMaxListEntries; ++r) {
            int unused = 0;
            const char* name = nullptr;
            if (!scripts->Call("queryRegionInfo", "d>ds", r, &unused, &name) || !name || !*name) break;
            // Names are appended, so a list that already holds entries keeps them.
            regions->emplace_back(name);
            end = r + 1;
        }
    }
    const bool hasMaps = scripts->HasFunction("queryMapInfo");
    // Runs over the regions that were named: starting at 1 with three names, end is 4. Without a
    // map query each of them still gets an empty list, so a lookup by region number finds an
    // entry.
    for (int r = firstRegion; r < end; ++r) {
        MapList list;
        for (int m = 1; hasMaps && m <= kMaxListEntries; ++m) {
            int a = 0, b = 0, c1 = 0, c2 = 0, c3 = 0;
            const char* name = nullptr;
            if (!scripts->Call("queryMapInfo", "dd>ddsddd", r, m, &a, &b, &name, &c1, &c2, &c3) || !name || !*name)
                break;
            // Packs one byte of each value, c1 lowest: 255, 128 and 0 give 0x0080FF.
            list.emplace_back(name, (c3 & 0xFF) << 16 | (c2 & 0xFF) << 8 | (c1 & 0xFF));
        }
        (*maps)[r] = list;
    }
}

std::vector<std::uint8_t> SearchRequest(std::int16_t level, std::int16_t mapWord, std::int16_t jobWord,
                                        std::int32_t resumeId) {
    // The vector is created at its full size, which the Put calls need and which Send later
    // compares with the table.
    std::vector<std::uint8_t> out(kSearchSize);
    Put16(out, 0, 0x0804);
    Put16(out, 2, level);
    Put16(out, 4, mapWord);
    Put16(out, 6, jobWord);
    Put32(out, 8, resumeId);
    Put16(out, 12, kResultsWanted);
    return out;
}

std::vector<std::uint8_t> RegisterRequest(std::int16_t level, std::int16_t mapWord, const std::int16_t (&jobs)[6]) {
    std::vector<std::uint8_t> out(kRegisterSize);
    Put16(out, 0, 0x0802);
    Put16(out, 2, level);
    Put16(out, 4, mapWord);
    // The sixth job lands on bytes 16 and 17 and so fills the packet exactly.
    for (std::size_t k = 0; k < 6; ++k) Put16(out, 6 + 2 * k, jobs[k]);
    return out;
}

std::vector<std::uint8_t> WithdrawRequest() {
    std::vector<std::uint8_t> out(kWithdrawSize);
    Put16(out, 0, 0x0806);
    return out;
}

std::vector<std::uint8_t> UpdateRequest(const std::int16_t (&jobs)[6]) {
    std::vector<std::uint8_t> out(kUpdateSize);
    Put16(out, 0, 0x0808);
    for (std::size_t k = 0; k < 6; ++k) Put16(out, 2 + 2 * k, jobs[k]);
    return out;
}

void Send(const std::vector<std::uint8_t>& packet) {
    if (packet.size() < 2) return;
    // Reads the id back in the byte order Put16 wrote it. Packets under two bytes have none and
    // were turned away above.
    const int id = packet[0] | packet[1] << 8;
    const int length = GetPacketSize(id);
    // A mismatch drops the packet without telling the caller.
    if (length != static_cast<int>(packet.size())) return;
    CConnection::GetInstance()->Send(length, packet.data());
}

UIComboBox* AddCombo(UIWindow* parent, int x, int y, int w) {
    auto* combo = new UIComboBox;
    combo->m_listHeight = 80;
    SetRgb(combo->m_fillColor, 232, 232, 232);
    SetRgb(combo->m_frameColor, 100, 100, 100);
    combo->Create(w, 18);
    combo->Move(x, y);
    parent->AddChild(combo);
    return combo;
}

int LeadingNumber(const std::string& text) {
    int value = 0, digits = 0;
    for (char c : text) {
        // Nine digits at most, so the value stays within 999999999 and cannot overflow an int.
        // "99x" gives 99, and a tenth digit is ignored.
        if (c < '0' || c > '9' || digits == kMaxLevelDigits) break;
        value = value * 10 + (c - '0');
        ++digits;
    }
    return value;
}

// An empty text passes, and LeadingNumber reads it as 0.
bool AllDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

void OkBox(const char* text) { windowMgr.ErrorMsg(text, 0, 1, 0, 0, "message"); }

}  // namespace booking

void ConnectPartyBookingWindows() {
    PartyBookingLink link;
    // The callbacks hold no window pointer, because the list window can be closed between two
    // calls. Without it the filter matches nothing, the notice does nothing and a name comes back
    // uncut.
    link.isListWindowOpen = [] { return windowMgr.GetWindow(WID_PARTYBOOKINGLIST) != nullptr; };
    link.windowFilter = [](const PartyBookingAd& ad) {
        auto* list = dynamic_cast<UIPartyBookingListWnd*>(windowMgr.GetWindow(WID_PARTYBOOKINGLIST));
        return list && list->MatchesFilter(ad);
    };
    link.notifyNewEntry = [] {
        if (auto* list = dynamic_cast<UIPartyBookingListWnd*>(windowMgr.GetWindow(WID_PARTYBOOKINGLIST)))
            list->NotifyNewEntry();
    };
    link.cutToRowWidth = [](const std::string& name) {
        auto* list = dynamic_cast<UIPartyBookingListWnd*>(windowMgr.GetWindow(WID_PARTYBOOKINGLIST));
        return list ? list->CutName(name) : name;
    };
    SetPartyBookingLink(link);
}
