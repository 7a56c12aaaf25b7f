// What the party-booking windows share: the job words and their groups, the
// region and map lists read from the booking script, the requests the
// windows build and queue on the connection themselves, and the wanted jobs
// of the user's own advertisement.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CScriptMgr;
class UIComboBox;
class UIWindow;

namespace booking {

// A job word: 1-63 in eight groups; negative means no job.
struct JobGroup {
    int nameText;   // message of the group's name
    int base;       // job word of its first job
    int count;      // jobs in the group
    int firstText;  // caption message of its first job
};
constexpr int kGroupCount = 8;
const JobGroup& Group(int number);  // 1..8; anything else gives group 1
// Message 1711 + w below 5, else 1624 + w; a word outside 1..63 gives the first role's name.
const char* JobWordName(int word);

using MapList = std::vector<std::pair<std::string, std::int32_t>>;
// Names of the script's regions from the given number on, and under each
// region number its maps (name, packed value); both loops stop at the first
// failed call or missing name, and after a bound no script exceeds.
void LoadRegionMaps(int firstRegion, std::vector<std::string>* regions, std::map<int, MapList>* maps);

constexpr std::size_t kSearchSize = 14, kRegisterSize = 18, kWithdrawSize = 2, kUpdateSize = 14;
// [0..1] 0x0804 [2..3] level [4..5] map word [6..7] job word [8..11] resume id [12..13] 10
std::vector<std::uint8_t> SearchRequest(std::int16_t level, std::int16_t mapWord, std::int16_t jobWord,
                                        std::int32_t resumeId);
// [0..1] 0x0802 [2..3] level [4..5] map word [6..17] six job words
std::vector<std::uint8_t> RegisterRequest(std::int16_t level, std::int16_t mapWord, const std::int16_t (&jobs)[6]);
std::vector<std::uint8_t> WithdrawRequest();
// [0..1] 0x0808 [2..13] six job words
std::vector<std::uint8_t> UpdateRequest(const std::int16_t (&jobs)[6]);
// Queued on the connection with the length of the packet-length table; a
// request whose length the table does not give is not sent.
void Send(const std::vector<std::uint8_t>& packet);

// A combo box 18 high with the booking windows' colours and an 80-pixel list.
UIComboBox* AddCombo(UIWindow* parent, int x, int y, int w);
// The level text's leading decimal digits (0 without any), bounded.
int LeadingNumber(const std::string& text);
bool AllDigits(const std::string& text);
// The OK box of a message text.
void OkBox(const char* text);

}  // namespace booking

// The wanted jobs of the user's own advertisement: job word -> recruiting flag (1 or 0); at most six.
extern std::map<std::int16_t, std::int32_t> g_recruitJobs;

// Connects the session's booking list to the list window (open, filter, new-entry notice, name cut).
void ConnectPartyBookingWindows();
