/*
 * Fills percent sequences in message texts with values or date fields without handing the text to
 * printf. ReadPercentSequence does the parsing for the filler, the date writer and the counter;
 * each copies or skips ordinary bytes, then moves on by the size it reports. FormatArgs passes
 * each value-taking conversion to Fill, which picks integer or text formatting by letter, argument
 * kind and rule, and both end in Padded. Nothing is kept between calls, so the position in the
 * argument list lives only in FormatArgs.
 */
#include "app/text/MsgFormat.h"

#include <cstring>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A null test makes every byte a single-byte character. The cast matters because char may be
// signed and the test takes a value from 0 to 255.
bool IsLead(LeadByteTest isLead, char c) { return isLead && isLead(static_cast<std::uint8_t>(c)); }
bool IsIntegerLetter(char c) { return c == 'd' || c == 'i' || c == 'u'; }
// The letters printf takes a value for; "%n" writes through its value and is never one of them.
bool TakesValue(char c) { return c != '\0' && std::strchr("diouxXeEfFgGaAcsp", c) != nullptr; }

// Up to three digits at q; false when a fourth follows (no text asks for more than a line of padding).
bool ReadNumber(const char*& q, int& value) {
    // With no digits the value becomes 0 and the read succeeds, so "%.s" has precision 0, not the
    // -1 that means none was given.
    value = 0;
    for (int digits = 0; IsDigit(*q); ++q, ++digits) {
        if (digits == 3) return false;
        value = value * 10 + (*q - '0');
    }
    return true;
}

// zerosAt is where zero padding goes in, so that it lands after a sign: "-5" at width 4 with
// zerosAt 1 becomes "-005". Left alignment wins over zeros, and a body already as wide as asked is
// returned uncut.
std::string Padded(std::string body, const PercentSequence& seq, std::size_t zerosAt, bool zeros) {
    const std::size_t width = static_cast<std::size_t>(seq.width);
    if (body.size() >= width) return body;
    const std::size_t pad = width - body.size();
    if (seq.left) body.append(pad, ' ');
    else if (zeros) body.insert(zerosAt, pad, '0');
    else body.insert(0, pad, ' ');
    return body;
}

std::string FormatInteger(long long value, const PercentSequence& seq) {
    // %u of a negative value reads it as the 32-bit word it came in.
    if (seq.letter == 'u' && value < 0) value = static_cast<long long>(static_cast<std::uint32_t>(value));
    // Negating in unsigned arithmetic keeps the lowest long long value from overflowing.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // As in printf, zero with precision 0 has no digits at all; a sign or padding may still be
    // written.
    std::string digits = seq.precision == 0 && magnitude == 0 ? std::string() : std::to_string(magnitude);
    if (seq.precision > 0 && digits.size() < static_cast<std::size_t>(seq.precision))
        digits.insert(0, static_cast<std::size_t>(seq.precision) - digits.size(), '0');
    std::string sign;
    if (value < 0) sign = "-";
    else if (seq.plus && seq.letter != 'u') sign = "+";
    else if (seq.space && seq.letter != 'u') sign = " ";
    // A given precision switches the '0' flag off: 7 under "%05.3d" becomes "007" and is then
    // padded with two spaces.
    return Padded(sign + digits, seq, sign.size(), seq.zero && seq.precision < 0);
}

std::string FormatText(const std::string& text, const PercentSequence& seq, LeadByteTest isLead) {
    std::size_t keep = text.size();
    if (seq.precision >= 0 && keep > static_cast<std::size_t>(seq.precision)) {
        // Counts whole characters from the start, since a lead byte can't be told by looking back
        // from the cut. With precision 3 and two double-byte characters, the second would reach 4,
        // so only 2 bytes stay.
        keep = 0;
        while (keep < static_cast<std::size_t>(seq.precision)) {
            const std::size_t step = IsLead(isLead, text[keep]) && keep + 1 < text.size() ? 2 : 1;
            if (keep + step > static_cast<std::size_t>(seq.precision)) break;
            keep += step;
        }
    }
    return Padded(text.substr(0, keep), seq, 0, false);
}

// A whole text read as a decimal integer.
bool ReadsAsInteger(const std::string& text, long long& value) {
    // Reading text[0] is valid for an empty string too, which the next line then refuses. Eighteen
    // digits fit a long long, so the sum below can't overflow. The output is set only on success.
    std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (at >= text.size() || text.size() - at > 18) return false;
    long long v = 0;
    for (; at < text.size(); ++at) {
        if (!IsDigit(text[at])) return false;
        v = v * 10 + (text[at] - '0');
    }
    value = text[0] == '-' ? -v : v;
    return true;
}

// The conversion filled with the value, or false when the rule gives it none.
bool Fill(const PercentSequence& seq, const MsgArg& arg, FillRule rule, LeadByteTest isLead, std::string& out) {
    // Returning false leaves out untouched, which lets FormatArgs keep the value for a later
    // conversion. Only kByKind can return false here; kInOrder writes something for any value.
    if (seq.letter == 's') {
        if (!arg.isText && rule == FillRule::kByKind) return false;
        out += FormatText(arg.isText ? arg.text : std::to_string(arg.number), seq, isLead);
        return true;
    }
    if (IsIntegerLetter(seq.letter)) {
        long long number = arg.number;
        // In order, the text "42" under "%05d" is formatted as a number, giving "00042"; a text
        // such as "abc" falls through to the text path below.
        if (!arg.isText || (rule == FillRule::kInOrder && ReadsAsInteger(arg.text, number))) {
            out += FormatInteger(number, seq);
            return true;
        }
        if (rule == FillRule::kByKind) return false;
        out += FormatText(arg.text, seq, isLead);
        return true;
    }
    if (rule == FillRule::kByKind) return false;
    // A value given as text for %f, %x, %c ...: written as it is, padded.
    PercentSequence padOnly = seq;
    // Here a precision would cut characters rather than round: "3.14159" under "%.2f" would shrink
    // to "3.".
    padOnly.precision = -1;
    out += FormatText(arg.isText ? arg.text : std::to_string(arg.number), padOnly, isLead);
    return true;
}

// digits doubles as the answer to whether the letter is a date field: 0 means it is not. It is set
// even for a null time, so the field still comes out as zeros.
int DateField(char letter, const std::tm* t, int& digits) {
    digits = 2;
    switch (letter) {
    case 'Y': digits = 4; return t ? t->tm_year + 1900 : 0;
    // Adding 100 before the second remainder keeps years before 1900 in range: tm_year -1 gives
    // 99.
    case 'y': return t ? ((t->tm_year % 100) + 100) % 100 : 0;
    case 'm': return t ? t->tm_mon + 1 : 0;
    case 'd': return t ? t->tm_mday : 0;
    case 'H': return t ? t->tm_hour : 0;
    case 'M': return t ? t->tm_min : 0;
    case 'S': return t ? t->tm_sec : 0;
    default: digits = 0; return 0;
    }
}

}  // namespace

PercentSequence ReadPercentSequence(const char* p) {
    PercentSequence seq;
    if (!p || *p != '%') return seq;
    if (p[1] == '%') {
        seq.kind = PercentSequence::kPercent;
        seq.size = 2;
        return seq;
    }
    const char* q = p + 1;
    // The test for the end comes first because strchr also finds the terminating zero. A space is
    // a flag, so "50% off" holds the conversion "% o".
    for (; *q && std::strchr("-+ 0#", *q); ++q) {
        seq.left = seq.left || *q == '-';
        seq.zero = seq.zero || *q == '0';
        seq.plus = seq.plus || *q == '+';
        seq.space = seq.space || *q == ' ';
    }
    // A refusal returns a fresh sequence of kind kNone and size 1, dropping what was parsed;
    // callers then handle the '%' alone and read what follows as ordinary text.
    if (!ReadNumber(q, seq.width)) return PercentSequence{};
    if (*q == '.') {
        ++q;
        if (!ReadNumber(q, seq.precision)) return PercentSequence{};
    }
    if (q[0] == 'h' || q[0] == 'l') q += q[1] == q[0] ? 2 : 1;
    else if (q[0] == 'L') q += 1;
    else if (q[0] == 'I' && q[1] == '6' && q[2] == '4') q += 3;
    if (!IsLetter(*q)) return PercentSequence{};
    seq.kind = PercentSequence::kConversion;
    seq.letter = *q;
    seq.size = static_cast<std::size_t>(q + 1 - p);
    seq.plain = seq.size == 2;
    return seq;
}

std::string FormatArgs(const char* format, const MsgArg* args, std::size_t count, FillRule rule,
                       LeadByteTest isLead) {
    std::string out;
    std::size_t next = 0;
    for (const char* p = format ? format : ""; *p;) {
        // A lead byte that ends the text has no partner and is copied singly below, so p can't
        // step past the terminator.
        if (IsLead(isLead, *p) && p[1]) {
            out.append(p, 2);
            p += 2;
            continue;
        }
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const PercentSequence seq = ReadPercentSequence(p);
        if (seq.kind == PercentSequence::kPercent) {
            out += '%';
        } else if (seq.kind == PercentSequence::kConversion && TakesValue(seq.letter) && next < count &&
                   Fill(seq, args[next], rule, isLead, out)) {
            // The index moves only when a value was written. With the single value 3, "%d of %d"
            // gives "3 of " in order and "3 of %d" by kind.
            ++next;
        } else if (seq.kind != PercentSequence::kConversion || !TakesValue(seq.letter) || rule == FillRule::kByKind) {
            out.append(p, seq.size);
        }
        // The size is at least 1 for every kind, so the loop always advances.
        p += seq.size;
    }
    return out;
}

std::string FormatArgs(const char* format, std::initializer_list<MsgArg> args, FillRule rule, LeadByteTest isLead) {
    return FormatArgs(format, args.begin(), args.size(), rule, isLead);
}

std::string FillFormat(const char* format, std::initializer_list<MsgArg> args, LeadByteTest isLead) {
    return FormatArgs(format, args, FillRule::kByKind, isLead);
}

std::string FormatMsgText(const char* format, const std::vector<std::string>& values) {
    // Each string becomes a text argument, so numbers among them reach integer conversions through
    // ReadsAsInteger.
    std::vector<MsgArg> args(values.begin(), values.end());
    return FormatArgs(format, args.data(), args.size(), FillRule::kInOrder);
}

std::string FormatDate(const char* format, const std::tm* when) {
    std::string out;
    for (const char* p = format ? format : ""; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const PercentSequence seq = ReadPercentSequence(p);
        int digits = 0;
        // digits stays 0 unless a plain conversion names a date field, so "%5d" and "%B" are
        // copied as written.
        const int value = seq.kind == PercentSequence::kConversion && seq.plain ? DateField(seq.letter, when, digits) : 0;
        if (seq.kind == PercentSequence::kPercent) {
            out += '%';
        } else if (digits > 0) {
            std::string text = std::to_string(value < 0 ? 0 : value);
            if (text.size() < static_cast<std::size_t>(digits))
                text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
            out += text;
        } else {
            out.append(p, seq.size);
        }
        p += seq.size;
    }
    return out;
}

std::string FormatLocalTime(const char* format, std::time_t when) {
    // localtime gives null for a time it can't convert, which FormatDate writes as zero fields.
    return FormatDate(format, std::localtime(&when));
}

Conversions CountConversions(const char* format, LeadByteTest isLead) {
    Conversions count;
    for (const char* p = format ? format : ""; *p;) {
        if (IsLead(isLead, *p) && p[1]) {
            p += 2;
            continue;
        }
        if (*p != '%') {
            ++p;
            continue;
        }
        const PercentSequence seq = ReadPercentSequence(p);
        // "%s %5d %% 50%" counts one text, one integer and one other, the last being the lone '%'.
        if (seq.kind == PercentSequence::kConversion && seq.letter == 's') ++count.texts;
        else if (seq.kind == PercentSequence::kConversion && IsIntegerLetter(seq.letter)) ++count.integers;
        else if (seq.kind != PercentSequence::kPercent) ++count.others;
        p += seq.size;
    }
    return count;
}
