// Message texts used as formats. The texts come from data files and servers,
// so they may ask for more, fewer or other values than the caller has: none
// is handed to printf or strftime. One reader of '%' sequences serves every
// filler here. Platform-free.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

// One value for a conversion: a text or a number.
struct MsgArg {
    MsgArg(const char* t) : isText(true), text(t ? t : "") {}  // NOLINT: texts and numbers mix in one list
    MsgArg(const std::string& t) : isText(true), text(t) {}    // NOLINT
    MsgArg(long long n) : number(n) {}                         // NOLINT
    MsgArg(int n) : number(n) {}                               // NOLINT
    MsgArg(unsigned n) : number(n) {}                          // NOLINT
    bool isText = false;
    std::string text;
    long long number = 0;
};

using LeadByteTest = bool (*)(std::uint8_t byte);

// One '%' sequence: "%%", or %[flags][width][.precision][length]letter as
// printf writes it (flags "-+ 0#", length "hh" "h" "ll" "l" "L" "I64"). A width
// or precision of more than three digits, a '*' and a sequence that ends in
// no letter are no sequence: the '%' stands for itself.
struct PercentSequence {
    enum Kind : std::uint8_t { kNone, kPercent, kConversion };
    Kind kind = kNone;
    bool left = false, zero = false, plus = false, space = false;
    bool plain = true;   // nothing between the '%' and the letter
    int width = 0;
    int precision = -1;  // -1: none given
    char letter = 0;
    std::size_t size = 1;  // bytes from the '%' on
};
PercentSequence ReadPercentSequence(const char* p);

// How values meet conversions. In neither rule does "%n" or an unknown letter
// take a value: it stays as written.
enum class FillRule {
    // Each value fills the next conversion whatever its letter (a text that
    // reads as an integer is one for %d %i %u); a conversion left without a
    // value comes out empty; values left over are dropped.
    kInOrder,
    // %s takes only a text, %d %i %u only a number; any other conversion, and
    // one whose next value is not of its kind, stays as written and takes none.
    kByKind,
};

// The format with its conversions filled by the rule: widths, the '-', '0',
// '+' and ' ' flags and precisions as printf applies them (%u of a negative
// number gives its 32-bit word); "%%" gives '%'. With
// a lead-byte test the second byte of a double-byte character is never read
// as a '%', and a precision never cuts such a character.
std::string FormatArgs(const char* format, const MsgArg* args, std::size_t count, FillRule rule,
                       LeadByteTest isLead = nullptr);
std::string FormatArgs(const char* format, std::initializer_list<MsgArg> args, FillRule rule,
                       LeadByteTest isLead = nullptr);

// The text with its conversions filled in order by kind (FillRule::kByKind):
// "%s" takes a text argument, an integer conversion a number; "%%" gives '%'.
// A conversion without an argument of its kind, and every other conversion,
// stays as it stands.
std::string FillFormat(const char* format, std::initializer_list<MsgArg> args, LeadByteTest isLead = nullptr);

// The values in order (FillRule::kInOrder), all given as texts.
std::string FormatMsgText(const char* format, const std::vector<std::string>& values);

// The format's %Y %y %m %d %H %M %S (four or two digits) and "%%" filled from
// the time; any other sequence, flags and widths included, stays as written.
// Null: every field 0.
std::string FormatDate(const char* format, const std::tm* when);
// FormatDate of the local time.
std::string FormatLocalTime(const char* format, std::time_t when);

// The conversions of a text ("%%" is none), stepping over the second byte of
// each double-byte character when a lead-byte test is given.
struct Conversions {
    int texts = 0;     // "%s"
    int integers = 0;  // "%d", "%i", "%u" (flags, width and precision allowed)
    int others = 0;    // any other conversion, a lone '%' included
    int Total() const { return texts + integers + others; }
};
Conversions CountConversions(const char* format, LeadByteTest isLead = nullptr);
