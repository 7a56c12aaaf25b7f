/*
 * Turns party-booking advertisements into text rows, kept by id in two maps: rows shown and rows
 * waiting for a later page. LoadMapList has to run first, because MakeRow refuses a place whose
 * region or map it cannot find. Search results go straight to the shown rows, while a new
 * advertisement waits as long as m_moreResults is non-zero. The list window is reached only
 * through s_link.
 */
#include "session/PartyBooking.h"

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "platform/log/HookEntry.h"
#include "res/core/ByteReader.h"
#include "session/GameLink.h"
#include "session/WindowLink.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

PartyBookingLink s_link;

constexpr std::size_t kPageRows = 11;
constexpr std::uint32_t kNoticeColour = 0xFFFF00;
constexpr int kNoticeKind = 14;
constexpr int kNewAdMessage = 1753;
// More regions or maps than any booking script lists: a script that never
// says "no name" cannot keep start-up in the loop.
constexpr int kMaxListEntries = 1000;

template <class Entry, class... Args>
auto Call(Entry entry, const char* name, Args&&... args) {
    return CallHookEntry(entry, "party booking link", name, std::forward<Args>(args)...);
}

bool ListWindowOpen() { return Call(s_link.isListWindowOpen, "isListWindowOpen"); }

void AnnounceNewAd() {
    PlayListenerWave("party_alarm.wav");
    AddWindowChatLine(GetMsgString(kNewAdMessage), kNoticeColour, kNoticeKind);
}

}  // namespace

void SetPartyBookingLink(const PartyBookingLink& link) { s_link = link; }

const PartyBookingLink& GetPartyBookingLink() { return s_link; }

// The fields add up to 4 + 24 + 4 + 2 + 2 + 6 * 2 = 48 bytes. Failure is asked for once, after the
// last read, and out is assigned only after that, so a short packet leaves the caller's record as
// it was.
bool PartyBookingAd::Read(const std::uint8_t* bytes, std::size_t size, PartyBookingAd& out) {
    ByteReader r(bytes, size);
    PartyBookingAd ad;
    ad.id = r.I32();
    ad.leader = std::string(r.Str(24));
    ad.postTime = r.U32();
    ad.level = r.I16();
    ad.place = r.U16();
    for (std::int16_t& word : ad.wanted) word = r.I16();
    if (r.Failed()) return false;
    out = ad;
    return true;
}

void CPartyBookingList::LoadMapList(CScriptMgr& scripts) {
    scripts.IsTable("map_list");
    scripts.ClearStack();
    // A script without the functions gives empty lists (and no error box).
    const bool hasRegions = scripts.HasFunction("queryRegionInfo");
    const bool hasMaps = scripts.HasFunction("queryMapInfo");
    // Stays 1 when no region is read, so the map pass, which starts at 2, does nothing.
    int lastRegion = 1;
    for (int region = 2; hasRegions && region < 2 + kMaxListEntries; ++region) {
        int unused = 0;
        const char* name = nullptr;
        if (!scripts.Call("queryRegionInfo", "d>ds", region, &unused, &name) || !name) break;
        m_regionNames.emplace_back(name);
        lastRegion = region;
    }
    scripts.IsTable("map_list");
    scripts.ClearStack();
    for (int region = 2; region <= lastRegion; ++region) {
        std::vector<std::pair<std::string, std::uint32_t>> maps;
        for (int map = 1; hasMaps && map <= kMaxListEntries; ++map) {
            int a = 0, b = 0, c1 = 0, c2 = 0, c3 = 0;
            const char* name = nullptr;
            if (!scripts.Call("queryMapInfo", "dd>ddsddd", region, map, &a, &b, &name, &c1, &c2, &c3) || !name) break;
            // c1 lands in the lowest byte and c3 in the third: 0x11, 0x22, 0x33 give 0x332211.
            const std::uint32_t colour = (static_cast<std::uint32_t>(c3) & 0xFF) << 16 |
                                         (static_cast<std::uint32_t>(c2) & 0xFF) << 8 |
                                         (static_cast<std::uint32_t>(c1) & 0xFF);
            maps.emplace_back(name, colour);
        }
        // Stored even when empty; MakeRow then finds the region but refuses every map index in it.
        m_regionMaps[region] = maps;
    }
}

// Words 0 to 4 take messages 1711 to 1715; larger ones take 1624 + word, so 5 takes 1629.
std::string CPartyBookingList::WantedJobsText(const std::int16_t (&words)[6]) {
    std::string text;
    for (std::int16_t word : words) {
        if (word < 0) continue;
        text += GetMsgString(word <= 4 ? 1711 + word : 1624 + word);
        text += ",";
    }
    if (text.size() > 2) text.pop_back();
    return text;
}

// Place 0x0203 is region 2, map index 3: its maps are under script region 3 and its name at index
// 1, since LoadMapList starts at script region 2. Region 0 looks up key 1, which LoadMapList does
// not fill, so it gives no row. On false, row is untouched.
bool CPartyBookingList::MakeRow(const PartyBookingAd& ad, PartyBookingRow& row) const {
    const int region = ad.place >> 8;
    const std::size_t mapIndex = ad.place & 0xFF;
    const std::size_t nameIndex = region == 0 ? 0 : static_cast<std::size_t>(region - 1);
    const auto maps = m_regionMaps.find(region + 1);
    if (maps == m_regionMaps.end() || mapIndex >= maps->second.size() || nameIndex >= m_regionNames.size())
        return false;
    row = PartyBookingRow();
    const std::time_t posted = static_cast<std::time_t>(ad.postTime);
    char text[64];
    const std::tm* local = std::localtime(&posted);
    std::snprintf(text, sizeof text, " %02d : %02d ", local ? local->tm_hour : 0, local ? local->tm_min : 0);
    row.postTime = text;
    row.leader = ad.leader;
    row.shownLeader = Call(s_link.cutToRowWidth, "cutToRowWidth", ad.leader);
    row.wantedJobs = WantedJobsText(ad.wanted);
    // The range spans 15 levels and stops at 150: level 5 shows 05~20, level 140 shows 140~150.
    const int top = ad.level + 15 > 150 ? 150 : ad.level + 15;
    std::snprintf(text, sizeof text, "%02d~%02d", ad.level, top);
    row.levelRange = text;
    row.place = m_regionNames[nameIndex] + " " + maps->second[mapIndex].first;
    return true;
}

// With more at 0, waiting rows are pulled in after each advertisement until MoveNextPage reports
// that some still wait. In that case, or when more is 1, one extra row marked isMoreRow is added.
void CPartyBookingList::SetSearchResults(const std::vector<PartyBookingAd>& ads, std::uint8_t more) {
    m_moreResults = more;
    std::uint8_t localMore = more;
    for (const PartyBookingAd& ad : ads) {
        PartyBookingRow row;
        if (MakeRow(ad, row)) {
            m_shownAds.emplace(ad.id, row);
            m_lastAdId = ad.id;
        }
        if (localMore == 0) localMore = MoveNextPage() ? 1 : 0;
    }
    // Inserted: an advertisement already shown under that id keeps its row.
    if (localMore == 1) {
        // The map sorts by id, so last id + 1 places this row directly behind the last
        // advertisement handled.
        PartyBookingRow moreRow;
        moreRow.isMoreRow = 1;
        m_shownAds.emplace(m_lastAdId + 1, moreRow);
    }
}

// The lowest ids move first. Emptiness is tested before the count, so exactly eleven waiting rows
// give false, while twelve give true with one left.
bool CPartyBookingList::MoveNextPage() {
    std::size_t moved = 0;
    while (!m_waitingAds.empty()) {
        const auto first = m_waitingAds.begin();
        m_shownAds.emplace(first->first, first->second);
        m_waitingAds.erase(first);
        if (m_waitingAds.empty()) return false;
        if (++moved == kPageRows) return true;
    }
    return false;
}

// While the window is closed the advertisement is not stored; it can only sound the alarm, and
// after a search only if it meets the saved conditions.
void CPartyBookingList::OnNewAd(const PartyBookingAd& ad) {
    if (!ListWindowOpen()) {
        if (m_alarmOn && (!m_searched || MatchesSavedConditions(ad))) AnnounceNewAd();
        return;
    }
    if (!Call(s_link.windowFilter, "windowFilter", ad)) return;
    if (m_moreResults) {
        PartyBookingRow row;
        if (MakeRow(ad, row)) m_waitingAds[ad.id] = row;
    } else {
        SetSearchResults({ad}, 0);
    }
    Call(s_link.notifyNewEntry, "notifyNewEntry");
}

void CPartyBookingList::UpdateAdJobs(int adId, const std::int16_t (&words)[6]) {
    auto it = m_shownAds.find(adId);
    if (it == m_shownAds.end()) {
        it = m_waitingAds.find(adId);
        if (it == m_waitingAds.end()) return;
    }
    it->second.wantedJobs = WantedJobsText(words);
}

void CPartyBookingList::RemoveAd(int adId) {
    m_shownAds.erase(adId);
    m_waitingAds.erase(adId);
}

void CPartyBookingList::Clear() {
    m_shownAds.clear();
    m_waitingAds.clear();
}

void CPartyBookingList::SetSearchConditions(int level, int place, int job) {
    m_condLevel = level;
    m_condPlace = place;
    m_condJob = job;
}

// A condition of 0 or less is off. Level 50 accepts advertisements from 50 to 65, the place must
// match exactly, and one equal word among the six is enough for the job.
bool CPartyBookingList::MatchesSavedConditions(const PartyBookingAd& ad) const {
    if (m_condLevel > 0 && (ad.level < m_condLevel || ad.level > m_condLevel + 15)) return false;
    if (m_condPlace > 0 && m_condPlace != ad.place) return false;
    if (m_condJob > 0) {
        for (std::int16_t word : ad.wanted)
            if (word == m_condJob) return true;
        return false;
    }
    return true;
}

// m_moreResults goes back to 1, so new advertisements wait until SetSearchResults stores a 0. The
// alarm switch, search conditions and map list are kept.
void CPartyBookingList::Reset() {
    m_moreResults = 1;
    m_lastAdId = -1;
    m_number = 0;
    Clear();
}
