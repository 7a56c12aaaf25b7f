// The party-booking advertisements as rows of text for the booking list
// window, with the regions and maps the booking windows offer. The window's
// own services (open or not, its filter, its new-entry notice, the name cut
// to the row width) reach the list through PartyBookingLink.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CScriptMgr;

// The 48-byte advertisement of packets 0x0805 and 0x0809.
struct PartyBookingAd {
    std::int32_t id = 0;
    std::string leader;          // read within its 24 bytes
    std::uint32_t postTime = 0;  // seconds since 1970-01-01 UTC
    std::int16_t level = 0;
    std::uint16_t place = 0;     // region << 8 | map index
    std::int16_t wanted[6] = {-1, -1, -1, -1, -1, -1};

    static constexpr std::size_t kSize = 48;
    // [0..3] id [4..27] leader [28..31] time [32..33] level [34..35] place
    // [36..47] six wanted words; false when fewer than 48 bytes are there.
    static bool Read(const std::uint8_t* bytes, std::size_t size, PartyBookingAd& out);
};

struct PartyBookingRow {
    std::string postTime;
    std::string shownLeader;  // cut to the row width
    std::string levelRange;
    std::string place;
    std::string wantedJobs;
    std::string leader;
    std::uint8_t isMoreRow = 0;
};

// What the booking list asks of its window: start-up connects every entry
// (ConnectGameHooks); an unset one fails loudly (platform/log/HookEntry.h).
struct PartyBookingLink {
    bool (*isListWindowOpen)() = nullptr;
    bool (*windowFilter)(const PartyBookingAd& ad) = nullptr;  // the window's own filter
    void (*notifyNewEntry)() = nullptr;
    std::string (*cutToRowWidth)(const std::string& name) = nullptr;
};
void SetPartyBookingLink(const PartyBookingLink& link);
const PartyBookingLink& GetPartyBookingLink();

class CPartyBookingList {
public:
    // Reads the regions and their maps through the script's "queryRegionInfo"
    // and "queryMapInfo"; each loop ends at the first call that fails or
    // gives no name.
    void LoadMapList(CScriptMgr& scripts);
    void SetSearchResults(const std::vector<PartyBookingAd>& ads, std::uint8_t more);
    void OnNewAd(const PartyBookingAd& ad);
    void UpdateAdJobs(int adId, const std::int16_t (&words)[6]);
    void RemoveAd(int adId);
    // Up to eleven waiting rows into the shown rows; true while rows still wait.
    bool MoveNextPage();
    void RemoveShown(int adId) { m_shownAds.erase(adId); }
    void Clear();
    void SetSearchConditions(int level, int place, int job);
    bool MatchesSavedConditions(const PartyBookingAd& ad) const;
    void Reset();
    // The row of an advertisement; false (no row) for a place the map list
    // does not know.
    bool MakeRow(const PartyBookingAd& ad, PartyBookingRow& row) const;
    // "공격,소드맨": the message texts of the wanted words, negative ones skipped.
    static std::string WantedJobsText(const std::int16_t (&words)[6]);

    std::int32_t m_number = 0;
    std::uint8_t m_alarmOn = 1;
    std::uint8_t m_searched = 0;
    std::vector<std::string> m_regionNames;  // index 0: script region 2
    std::map<int, std::vector<std::pair<std::string, std::uint32_t>>> m_regionMaps;
    std::map<int, PartyBookingRow> m_shownAds;
    std::map<int, PartyBookingRow> m_waitingAds;
    std::uint8_t m_moreResults = 1;
    std::int32_t m_lastAdId = -1;
    std::int32_t m_condLevel = -1;
    std::int32_t m_condPlace = -1;
    std::int32_t m_condJob = -1;
};
