#include "login/LoginNameCheck.h"

#include "session/Session.h"
#include "session/tables/WordList.h"
#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kShortest = 4;
constexpr std::size_t kNameField = 24;  // the name must leave room for its terminator

// Names kept for the service's own staff: the word in any letter case, and a
// "[gm" tag in the first three bytes.
bool IsReserved(const char* name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::strstr(name, "Vornetz") || lower.find("vornetz") != std::string::npos) return true;
    const std::size_t tag = lower.find("[gm");
    return tag != std::string::npos && tag <= 2;
}

}  // namespace

NameCheck CheckCharName(const char* name, bool asciiOnly, std::vector<int>* msgs) {
    msgs->clear();
    const char* t = name ? name : "";
    const std::size_t length = std::strlen(t);
    if (length < kShortest) {
        msgs->push_back(21);
        return NameCheck::kRefused;
    }
    const bool listed = !g_mannerWordList.HasNoListedWord(t);
    const bool notAscii = asciiOnly && !CSession::IsAsciiText(t);
    const bool spaced = CSession::IsBlankOrSpaced(t);
    if (listed) msgs->push_back(20);
    if (notAscii) msgs->push_back(190);
    if (spaced) msgs->push_back(199);
    if (!msgs->empty()) return NameCheck::kRefused;
    if (length >= kNameField) {
        msgs->push_back(531);
        return NameCheck::kTooLong;
    }
    return IsReserved(t) ? NameCheck::kReserved : NameCheck::kOk;
}
