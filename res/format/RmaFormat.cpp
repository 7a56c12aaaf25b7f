/*
 * Applies descriptor lines, already split into tokens, one at a time to a caller-owned RmaData.
 * ApplyRmaLine picks the target by the first token and hands action lines to ApplyAction. The RSX
 * counter carries over between lines and is stamped on each action, so lines must be applied in
 * file order. Missing or malformed numbers become 0 rather than errors.
 */
#include "res/format/RmaFormat.h"

#include <cctype>
#include <climits>
#include <cstdlib>

std::int32_t RmaInt(const std::string& token) {
    // strtoll saturates at its own limits, so even an overlong digit run reaches the clamps below:
    // 4294967296 gives INT32_MAX.
    const long long v = std::strtoll(token.c_str(), nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

// Measures the decimal text first and hands strtof just that slice: "0x10" stops after the 0.
float RmaFloat(const std::string& token) {
    // Only the decimal form: strtof alone would also take hex ("0x10" as 16),
    // "inf" and "nan".
    const char* p = token.c_str();
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* start = p;
    auto digits = [&p] {
        const char* from = p;
        while (*p >= '0' && *p <= '9') ++p;
        return p != from;
    };
    if (*p == '+' || *p == '-') ++p;
    bool any = digits();
    if (*p == '.') {
        ++p;
        // digits() must come first, or the short circuit would leave "1.5" cut to "1.".
        any = digits() || any;
    }
    if (!any) return 0.0f;
    if (*p == 'e' || *p == 'E') {
        const char* mark = p++;
        if (*p == '+' || *p == '-') ++p;
        if (!digits()) p = mark;  // no exponent digits: the number ends before the 'e'
    }
    return std::strtof(std::string(start, p).c_str(), nullptr);
}

namespace {

RmaLine ApplyAction(RmaData& data, int count, const RmaToken& token, const RmaDuplicate& duplicate) {
    const std::int32_t a = RmaInt(token(1));
    // A number from a damaged file would grow the table without bound.
    if (a < 0 || a > kRmaMaxAction) return RmaLine::BadActionNumber;
    const std::size_t i = static_cast<std::size_t>(a);
    // Both tables grow together to stay parallel; action 5 on empty tables makes six entries, the
    // skipped ones undefined.
    if (data.actions.size() <= i) {
        data.actions.resize(i + 1);
        data.actionRsx.resize(i + 1, 0);
    }
    RmaAction& action = data.actions[i];
    const RmaLine result = action.definedValue != -1 ? RmaLine::Duplicate : RmaLine::Applied;
    if (result == RmaLine::Duplicate && duplicate) duplicate();
    // A value missing from the line is stored as 0, not as the struct's default.
    action.thirdValue = RmaInt(token(2));
    action.definedValue = RmaInt(token(3));
    action.secondValue = RmaInt(token(4));
    // With 7 tokens, tokens 5 and 6 become further values 0 and 1.
    if (count > 5) {
        action.furtherValues.resize(static_cast<std::size_t>(count - 5));
        for (int t = 5; t < count; ++t) action.furtherValues[static_cast<std::size_t>(t - 5)] = RmaInt(token(t));
    }
    // Stays -1 when no name line came before.
    data.actionRsx[i] = data.rsxCounter;
    return result;
}

}  // namespace

RmaLine ApplyRmaLine(RmaData& data, int count, const RmaToken& token, const RmaDuplicate& duplicate) {
    if (count <= 0) return RmaLine::Skipped;
    const std::string& key = token(0);
    if (key.empty()) return RmaLine::Skipped;
    if (key == "#rsxname") {
        // Starts at -1, so the first name lands in slot 0.
        ++data.rsxCounter;
        data.rsxNames.resize(static_cast<std::size_t>(data.rsxCounter) + 1);
        data.rsxNames[static_cast<std::size_t>(data.rsxCounter)] = token(1);
    } else if (key == "#action") {
        return ApplyAction(data, count, token, duplicate);
    } else if (key == "#interiorzoom") {
        data.interiorZoom = RmaFloat(token(1));
    } else if (key == "#interioroffsetx") {
        data.interiorOffsetX = RmaInt(token(1));
    } else if (key == "#interioroffsety") {
        data.interiorOffsetY = RmaInt(token(1));
    } else if (key == "#interiorframes") {
        data.interiorFrames[0] = RmaInt(token(1));
        data.interiorFrames[1] = RmaInt(token(2));
    } else if (key == "#shadowzoom") {
        data.shadowZoom = RmaFloat(token(1));
    } else {
        return RmaLine::SyntaxError;
    }
    return RmaLine::Applied;
}
