// Message texts filled with values. A text comes from a data file or from the
// server, so it is never handed to printf: each conversion is filled only with
// a value of its own kind. Standard library only.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace zone {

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

// The conversions of a text ("%%" is none), stepping over the second byte of
// each double-byte character when a lead-byte test is given.
struct Conversions {
    int texts = 0;     // "%s"
    int integers = 0;  // "%d", "%i", "%u" (flags and a width allowed)
    int others = 0;    // any other conversion, a lone '%' at the end included
    int Total() const { return texts + integers + others; }
};
Conversions CountConversions(const char* format, LeadByteTest isLead = nullptr);

// The text with its conversions filled in order: "%s" takes a text argument,
// an integer conversion a number; "%%" gives '%'. A conversion without an
// argument of its kind, and every other conversion, stays as it stands.
std::string FillFormat(const char* format, std::initializer_list<MsgArg> args, LeadByteTest isLead = nullptr);

}  // namespace zone
