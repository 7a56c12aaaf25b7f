// The RMA model descriptor: a text of "#keyword value..." lines naming RSX
// models and numbered actions. Platform-free: lines come in as tokens (the
// resource splits them with CTokenizer), each applied in turn.
//
//   #rsxname <name>                       next RSX number (from 0)
//   #action <n> <third> <defined> <second> [further...]
//   #interiorzoom <f>  #interioroffsetx <i>  #interioroffsety <i>
//   #interiorframes <i> <i>  #shadowzoom <f>
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Action numbers run from 0 to kRmaMaxAction; the table grows to the largest.
constexpr std::int32_t kRmaMaxAction = 1023;

struct RmaAction {
    std::int32_t definedValue = -1;  // -1: not defined
    std::int32_t secondValue = -1;
    std::int32_t thirdValue = 4;
    std::vector<std::int32_t> furtherValues;
};

struct RmaData {
    std::vector<RmaAction> actions;           // by action number
    std::vector<std::string> rsxNames;        // by RSX number
    std::vector<std::int32_t> actionRsx;      // per action: the RSX number then current
    std::int32_t rsxCounter = -1;             // the last "#rsxname" line's number
    float interiorZoom = 1.0f, shadowZoom = 1.0f;
    std::int32_t interiorOffsetX = 0, interiorOffsetY = 0;
    std::int32_t interiorFrames[2] = {};
};

enum class RmaLine {
    Applied,
    Skipped,         // no tokens, or an empty first token
    SyntaxError,     // unknown keyword: ignored
    Duplicate,       // an action defined again: overwritten
    BadActionNumber  // negative or above kRmaMaxAction: ignored
};

// Token i of the line; past the end it must give an empty text (and may
// report it).
using RmaToken = std::function<const std::string&(int)>;

// Told of an action defined again, before the line's other tokens are read.
using RmaDuplicate = std::function<void()>;

// Applies one line of count tokens to data.
RmaLine ApplyRmaLine(RmaData& data, int count, const RmaToken& token, const RmaDuplicate& duplicate = {});

// The number at the start of a token: blanks, a sign and decimal digits;
// 0 without digits, held to the i32 range.
std::int32_t RmaInt(const std::string& token);
// The same for a float, with a fraction and an exponent; no other notation
// ("0x10" and "nan" give 0).
float RmaFloat(const std::string& token);
