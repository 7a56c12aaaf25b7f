/*
 * Fills message-table formats through FormatArgs and builds the billing line from a BillingInfo,
 * using the one-number form for the types that show a time.
 */
#include "login/LoginText.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "login/LoginRecords.h"

std::string FormatNumbers(const char* format, const long long* values, int count) {
    std::vector<MsgArg> args;
    for (int i = 0; i < count; ++i) args.emplace_back(values[i]);
    return FormatArgs(format, args.data(), args.size(), FillRule::kByKind);
}

std::string FormatOneNumber(const char* format, long long value) { return FormatNumbers(format, &value, 1); }

std::string FormatOneText(const char* format, const std::string& text) {
    const MsgArg arg(text);
    return FormatArgs(format, &arg, 1, FillRule::kByKind);
}

// The type picks the message and the divisor: a time1 of 7200 shows 120 for type 100 and 2 for
// type 200. An unknown type gets message 100.
void BillingText(const BillingInfo& b, char* out, std::size_t size) {
    if (!out || size == 0) return;
    std::string text;
    switch (b.type) {
    case 100: text = FormatOneNumber(GetMsgString(533), b.time1 / 60u); break;
    case 200: text = FormatOneNumber(GetMsgString(534), b.time1 / 3600u); break;
    case 300: text = GetMsgString(535); break;
    case 400: text = FormatOneNumber(GetMsgString(536), (b.time2 - b.time1) / 3600u); break;
    // time1 is shown unless it is zero; then time2 is, with another message.
    case 500:
        text = b.time1 ? FormatOneNumber(GetMsgString(537), b.time1 / 3600u)
                       : FormatOneNumber(GetMsgString(538), b.time2 / 3600u);
        break;
    case 600: text = GetMsgString(539); break;
    case 700: text = GetMsgString(540); break;
    case 800: text = GetMsgString(541); break;
    default: text = GetMsgString(100); break;
    }
    // Passed as an argument so that a percent sign in the text is not read as a conversion.
    std::snprintf(out, size, "%s", text.c_str());
}
