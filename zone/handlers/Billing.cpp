// The account's payment plan as chat lines, the cash shop's item list and
// purchase results, and the book reader.
#include <cstdio>
#include <ctime>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/LanguageSupport.h"
#include "game/GameMode.h"
#include "res/file/File.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/BuyListRecords.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

// Each handler here reads one server message at fixed byte offsets and shows it as chat lines,
// shop windows or a book window. Billing codes and times go through TimesOf and the text builders
// above the handlers, which return a finished string that is sent to ChatLine. The cash shop list
// and the purchase result write the same two point totals in g_session. The list handler fills the
// session before it sends the windows a refresh, and that order must stay.
constexpr int kShopModeMsg = 36, kOpenBookMsg = 94, kBookWidth = 225;
constexpr std::uint32_t kPlain = 0xffffff, kGood = 0xffff00, kBad = 0xff;

// A hex escape takes in every hex digit that follows it. When editing these texts, close the
// literal and open a new one before a digit or a letter from a to f, or the byte changes.
constexpr char kPcRoomSilver[] = "(PC\xb9\xe6-\xbd\xc7\xb9\xf6) ";
constexpr char kPcRoomGold[] = "(PC\xb9\xe6-\xb0\xf1\xb5\xe5) ";
constexpr char kPcRoomSpecial[] = "(PC\xb9\xe6-\xbd\xba\xc6\xe4\xbc\xc8) ";
constexpr char kPremium[] = "\xc7\xc1\xb8\xae\xb9\xcc\xbe\xf6 \xc1\xa4\xbe\xd7 \xbf\xe4\xb1\xdd\xc1\xa6";
// The six numbers are year, month, day, hours, minutes and seconds, in the order EndAndLeft passes
// them. The compiler may not notice a mismatch, so change the format and the call together.
constexpr char kEndAndLeft[] = " (\xc1\xbe\xb7\xe1\xc0\xcf\xbd\xc3 : %04d/%02d/%02d , \xb3\xb2\xc0\xba\xbd\xc3\xb0\xa3 : %d "
                               "\xbd\xc3\xb0\xa3 %d \xba\xd0 %d \xc3\xca)";
constexpr char kEndOnly[] = " (\xc1\xbe\xb7\xe1\xc0\xcf\xbd\xc3 : %04d/%02d/%02d )";
constexpr char kLeftOnly[] = " (\xb3\xb2\xc0\xba\xbd\xc3\xb0\xa3 : %d \xbd\xc3\xb0\xa3 %d \xba\xd0 %d \xc3\xca)";
constexpr char kYouAre[] = "\xb1\xcd\xc7\xcf\xb4\xc2 ";
constexpr char kMixedPlan[] = "\xc8\xa5\xc7\xd5\xbf\xe4\xb1\xdd\xc1\xa6 \xbb\xe7\xbf\xeb\xc0\xda \xc0\xd4\xb4\xcf\xb4\xd9.";
constexpr char kFlatPlan[] = "\xc1\xa4\xbe\xd7\xbf\xe4\xb1\xdd\xc1\xa6 \xbb\xe7\xbf\xeb\xc0\xda \xc0\xd4\xb4\xcf\xb4\xd9.";
constexpr char kTimePlan[] = "\xc1\xa4\xb7\xae\xbf\xe4\xb1\xdd\xc1\xa6 \xbb\xe7\xbf\xeb\xc0\xda \xc0\xd4\xb4\xcf\xb4\xd9.";
constexpr char kFreePlan[] = "\xb9\xab\xb7\xe1\xbf\xe4\xb1\xdd\xc1\xa6 \xbb\xe7\xbf\xeb\xc0\xda \xc0\xd4\xb4\xcf\xb4\xd9.";
constexpr char kPcRoomNoInfo[] = "PC\xb9\xe6\xc0\xc7 \xbf\xe4\xb1\xdd\xc1\xa6 \xc1\xa4\xba\xb8\xb4\xc2 \xbf\xe4\xc3\xbb\xc7\xd2 "
                                 "\xbc\xf6 \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9.";
constexpr char kTestServerFree[] = "\xb1\xcd\xc7\xcf\xb4\xc2 Vaskel 2\xbd\xc3\xb0\xa3 \xb9\xab\xb7\xe1\xbf\xe4\xb1\xdd\xc1\xa6 "
                                   "\xbb\xe7\xbf\xeb\xc0\xda \xc0\xd4\xb4\xcf\xb4\xd9.";
constexpr char kBillingFailed[] = "\xb0\xfa\xb1\xdd\xc1\xa4\xba\xb8 \xbf\xe4\xc3\xbb\xbf\xa1 \xbd\xc7\xc6\xd0 "
                                  "\xc7\xdf\xbd\xc0\xb4\xcf\xb4\xd9.";
constexpr char kFlatTimeLeft[] = "\xb0\xb3\xc0\xce \xc1\xa4\xbe\xd7\xc1\xa6 \xbd\xc3\xb0\xa3\xc0\xcc %d\xba\xd0 %d\xc3\xca "
                                 "\xb3\xb2\xbe\xd2\xbd\xc0\xb4\xcf\xb4\xd9.";
constexpr char kMeteredTimeLeft[] = "\xb0\xb3\xc0\xce \xc1\xa4\xb7\xae\xc1\xa6 \xbd\xc3\xb0\xa3\xc0\xcc %d\xba\xd0 %d\xc3\xca "
                                    "\xb3\xb2\xbe\xd2\xbd\xc0\xb4\xcf\xb4\xd9.";
constexpr char kPortalNoCash[] = "Plinkor \xc0\xaf\xc0\xfa\xb4\xc2 12\xbf\xf9 3\xc0\xcf\xba\xce\xb7\xce "
                                 "\xc0\xaf\xb7\xe1\xbe\xc6\xc0\xcc\xc5\xdb \xb1\xb8\xb8\xc5\xb0\xa1 "
                                 "\xba\xd2\xb0\xa1\xb4\xc9\xc7\xd5\xb4\xcf\xb4\xd9.";
constexpr char kNoBook[] = "\xc3\xa5\xc0\xcc \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9";

// The end time's local date and the seconds left as hours, minutes, seconds.
struct PlanTimes {
    int year = 0, month = 0, day = 0;
    int hours = 0, minutes = 0, seconds = 0;
};

// Splits a count such as 3725 into 1 hour, 2 minutes, 5 seconds. Hours are not folded into days,
// so 90000 gives 25 hours.
PlanTimes TimesOf(std::uint32_t endTime, std::int32_t secondsLeft) {
    PlanTimes t;
    const std::time_t end = static_cast<std::time_t>(endTime);
    // localtime returns a pointer to storage that later calls reuse, so the fields are copied out
    // at once. If it fails, the date stays 0/0/0.
    if (const std::tm* local = std::localtime(&end)) {
        // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
        t.year = local->tm_year + 1900;
        t.month = local->tm_mon + 1;
        t.day = local->tm_mday;
    }
    t.hours = secondsLeft / 3600;
    t.minutes = secondsLeft / 60 % 60;
    t.seconds = secondsLeft % 60;
    return t;
}

std::string EndAndLeft(const PlanTimes& t) {
    char out[192];
    std::snprintf(out, sizeof out, kEndAndLeft, t.year, t.month, t.day, t.hours, t.minutes, t.seconds);
    return out;
}

std::string EndOnly(const PlanTimes& t) {
    char out[128];
    std::snprintf(out, sizeof out, kEndOnly, t.year, t.month, t.day);
    return out;
}

std::string LeftOnly(const PlanTimes& t) {
    char out[128];
    std::snprintf(out, sizeof out, kLeftOnly, t.hours, t.minutes, t.seconds);
    return out;
}

// The plan words of a PC-room or premium code (0x8000 to 0x80ff).
std::string PremiumText(std::int32_t code, bool beforeEnd, std::int32_t secondsLeft, const PlanTimes& t) {
    std::string text;
    // The three tests are independent, so a code with two of these bits gets both tags, in this
    // order.
    if (code & 0x20) text += kPcRoomSilver;
    if (code & 0x40) text += kPcRoomGold;
    if (code & 0x80) text += kPcRoomSpecial;
    // Without bit 0x01 the result is the tags alone. 0x8000 therefore gives an empty string, while
    // 0x8023 gives the silver tag, the premium text and " + Exp UP".
    if (!(code & 0x01)) return text;
    text += kPremium;
    // Bit 0x10 replaces the three single extras and also skips the times: 0x8013 ends with " +
    // Advanced Package" and nothing more.
    if (code & 0x10) return text + " + Advanced Package";
    if (code & 0x02) text += " + Exp UP";
    if (code & 0x04) text += " + Item UP";
    if (code & 0x08) text += " + Death Down";
    // Before the end date a positive rest shows date and rest, and a rest of 0 shows the date
    // alone. After it only a positive rest is shown. Every other combination adds nothing.
    if (beforeEnd && secondsLeft > 0) text += EndAndLeft(t);
    else if (beforeEnd && secondsLeft == 0) text += EndOnly(t);
    else if (!beforeEnd && secondsLeft > 0) text += LeftOnly(t);
    return text;
}

// The plan is not in the code 100 itself but follows from the two times. With the end date past
// and 7200 seconds left, the result is kTimePlan with 2 hours. A negative rest gives an empty
// string on either side of the end date.
std::string MixedOrFlatText(bool beforeEnd, std::int32_t secondsLeft, const PlanTimes& t) {
    const std::string you = kYouAre;
    if (beforeEnd) {
        if (secondsLeft >= 1) return you + kMixedPlan + EndAndLeft(t);
        if (secondsLeft == 0) return you + kFlatPlan + EndOnly(t);
        return std::string();
    }
    if (secondsLeft > 0) return you + kTimePlan + LeftOnly(t);
    if (secondsLeft == 0) return you + kFreePlan;
    return std::string();
}

void BadLine(int msgId, bool showChat = true) {
    if (showChat) ShowChatWindow();
    ChatMsgLine(msgId, kBad);
}

}  // namespace

// [2..5] plan code  [6..9] end time (seconds since 1970, UTC)  [10..13] seconds left
void CGameMode::OnBillingInfo(const char* packet) {
    const std::int32_t code = I32At(packet, 2);
    const std::uint32_t endTime = U32At(packet, 6);
    const std::int32_t secondsLeft = I32At(packet, 10);
    const PlanTimes t = TimesOf(endTime, secondsLeft);
    // This compares with the clock of the user's machine, so that clock helps decide which plan
    // text appears. An end time of 0 counts as past.
    const bool beforeEnd = std::time(nullptr) < static_cast<std::time_t>(endTime);
    std::string line;
    // The order of tests matters: codes 1 and 2 count only for service type 3, the 0x8000 range
    // only for the others, and whatever no test takes ends in kBillingFailed. For code 1 the field
    // is turned into whole days plus one, so 172799 gives 2 and 172800 gives 3.
    if (g_serviceType == 3 && code == 1) line = FillFormat(GetMsgString(1124), {endTime / 86400 + 1});
    else if (g_serviceType == 3 && code == 2) line = FillFormat(GetMsgString(1125), {t.hours, t.minutes, t.seconds});
    else if (g_serviceType != 3 && code >= 0x8000 && code <= 0x80ff) line = PremiumText(code, beforeEnd, secondsLeft, t);
    else if (code == 100) line = MixedOrFlatText(beforeEnd, secondsLeft, t);
    else if (code == 1000) line = kPcRoomNoInfo;
    else if (code == 10000) line = kTestServerFree;
    else line = kBillingFailed;
    ChatLine(line.c_str(), kPlain, 0);
}

// [2..5] plan kind  [6..9] seconds left
void CGameMode::OnBillingTimeLeft(const char* packet) {
    const std::int32_t kind = I32At(packet, 2), left = I32At(packet, 6);
    char line[160];
    // Service type 0 accepts just these two kinds and shows 125 seconds as 2 and 5. Service type 6
    // ignores the kind and drops the odd seconds, so 119 shows as 1. Everything else must return,
    // because line is still unset.
    if (g_serviceType == 0 && (kind == 100 || kind == 200))
        std::snprintf(line, sizeof line, kind == 100 ? kFlatTimeLeft : kMeteredTimeLeft, left / 60, left % 60);
    else if (g_serviceType == 6)
        std::snprintf(line, sizeof line, "Sisa waktu voucher kamu adalah %d menit.", left / 60);
    else
        return;
    ChatLine(line, kPlain, 0);
}

// [2..3] length  [4..7] cash points  [8..11] second points
// buy-list records from 12
void CGameMode::OnCashShopList(const char* packet) {
    // Clearing comes before the portal test, so rows of an earlier shop are gone even when no shop
    // opens.
    g_session.ClearNpcTradeLists();
    if (g_session.m_isPortalEdition == 1) {
        ShowChatWindow();
        ChatLine(kPortalNoCash, kBad, 0);
        return;
    }
    // Two records fill bytes 12 to 33. They must be in the session before the windows below are
    // told to refresh.
    AddBuyListEntries(packet + 12, RecordCount(packet, 12, kBuyListRecord));
    g_session.m_cashPoints = I32At(packet, 4);
    g_session.m_cashPoints2 = I32At(packet, 8);
    m_npcTalkLock = 1;
    if (UIWindow* shop = windowMgr.MakeWindow(WID_ITEMSHOP)) {
        // The mode message goes before the refresh. The arguments differ by window: 0, 1 for the
        // shop and 1, 0 for the basket.
        shop->SendMsg(nullptr, kShopModeMsg, 0, 1, 0);
        shop->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    }
    if (UIWindow* basket = windowMgr.MakeWindow(WID_ITEMPURCHASE)) {
        basket->SendMsg(nullptr, kShopModeMsg, 1, 0, 0);
        basket->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    }
}

// [2..5] cash points  [6..9] second points  [10..11] result
void CGameMode::OnCashBuyResult(const char* packet) {
    // There is no length field here, so the points lie two bytes earlier than in the list message.
    // Only result 0 updates them; a failure leaves the stored totals as they were.
    switch (U16At(packet, 10)) {
    case 0:
        g_session.m_cashPoints = I32At(packet, 2);
        g_session.m_cashPoints2 = I32At(packet, 6);
        // GetWindow is used so that the result redraws a shop that is there and does not make one.
        if (UIWindow* shop = windowMgr.GetWindow(WID_ITEMSHOP)) shop->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
        ShowChatWindow();
        ChatMsgLine(54, kGood);
        return;
    case 1: BadLine(1227); return;
    case 2: BadLine(1228); return;
    case 3: BadLine(56); return;
    case 4: BadLine(1229); return;
    // This is the one failure that prints its line without first calling ShowChatWindow.
    case 5: BadLine(1230, false); return;
    case 6: BadLine(1254); return;
    default: return;
    }
}

// [2..5] book number  [6..9] page
void CGameMode::OnOpenBook(const char* packet) {
    // The string is kept in a local because the reader gets its address below, and it must live
    // until SendMsg returns.
    const std::string number = std::to_string(U32At(packet, 2));
    std::string name = "book\\" + number + ".txt";
    if (g_serviceType == 10 && g_languageSupport) name = g_languageSupport->m_folderPrefix + name;
    CFile file;
    // Opening only tests that the book exists. Nothing is read here: the reader gets the number,
    // not the text or the path.
    if (!file.Open(name.c_str(), CFile::kRead)) {
        ShowChatWindow();
        ChatLine(kNoBook, kBad, 0);
        return;
    }
    if (UIWindow* reader = windowMgr.MakeWindow(WID_BOOK))
        reader->SendMsg(nullptr, kOpenBookMsg, reinterpret_cast<std::intptr_t>(number.c_str()), kBookWidth,
                        static_cast<std::intptr_t>(U32At(packet, 6)));
    file.Close();
}
