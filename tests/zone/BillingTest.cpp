// Billing notices, the cash shop and the book reader.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/text/LanguageSupport.h"
#include "tests/support/TimeZone.h"
#include "tests/zone/MiscFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// End dates are local times: the tests fix the zone at UTC+9, where the
// evening of 2099-12-31 UTC is already 2100-01-01.
constexpr std::uint32_t kFuture = 4102430400u;  // 2099-12-31 20:00 UTC
// 1000 seconds after the start of 1970, so an end date with this value is past on any real clock.
constexpr std::uint32_t kPast = 1000;

const std::string kPlanLead = "\xb1\xcd\xc7\xcf\xb4\xc2 ";  // "you are a user of ..."
// Left without its closing bracket: a row adds either " )" or a comma and kLeft, which brings its
// own.
const std::string kEndDate = " (\xc1\xbe\xb7\xe1\xc0\xcf\xbd\xc3 : 2100/01/01";
// The text for 3661 seconds: 3600 + 60 + 1, so one hour, one minute and one second.
const std::string kLeft = "\xb3\xb2\xc0\xba\xbd\xc3\xb0\xa3 : 1 \xbd\xc3\xb0\xa3 1 \xba\xd0 1 \xc3\xca)";
const std::string kPremium = "\xc7\xc1\xb8\xae\xb9\xcc\xbe\xf6 \xc1\xa4\xbe\xd7 \xbf\xe4\xb1\xdd\xc1\xa6";
const std::string kSilver = "(PC\xb9\xe6-\xbd\xc7\xb9\xf6) ";
const std::string kGold = "(PC\xb9\xe6-\xb0\xf1\xb5\xe5) ";
const std::string kUser = " \xbb\xe7\xbf\xeb\xc0\xda \xc0\xd4\xb4\xcf\xb4\xd9.";
const std::string kMixed = "\xc8\xa5\xc7\xd5\xbf\xe4\xb1\xdd\xc1\xa6";
const std::string kFlat = "\xc1\xa4\xbe\xd7\xbf\xe4\xb1\xdd\xc1\xa6";
const std::string kTime = "\xc1\xa4\xb7\xae\xbf\xe4\xb1\xdd\xc1\xa6";
const std::string kFree = "\xb9\xab\xb7\xe1\xbf\xe4\xb1\xdd\xc1\xa6";

// Fields go in the order code, end date, seconds left. The signed values are cast so that -1
// travels as 0xffffffff.
std::vector<std::uint8_t> Info(std::int32_t code, std::uint32_t end, std::int32_t left) {
    return Packet(0x01c1).U32(static_cast<std::uint32_t>(code)).U32(end).U32(static_cast<std::uint32_t>(left)).bytes;
}
std::vector<std::uint8_t> TimeLeft(int kind, int left) { return Packet(0x01c2).U32(kind).U32(left).bytes; }
// The point totals are fixed at 500 and 60, which the purchase test looks for after a success.
std::vector<std::uint8_t> BuyResult(int result) { return Packet(0x0289).U32(500).U32(60).U16(result).bytes; }
// The second number, 3, is passed on and shows up as the last argument of the message to the book
// window.
std::vector<std::uint8_t> Book(std::uint32_t number) { return Packet(0x0294).U32(number).U32(3).bytes; }

// Fixes the time zone and clears the edition flag and cash points for each test, since the
// expected dates and results depend on them.
class Billing : public MiscFixture {
protected:
    void SetUp() override {
        MiscFixture::SetUp();
        // In this notation the sign is reversed: KST-9 means nine hours ahead of UTC.
        SetTestTimeZone("KST-9");
        g_session.m_isPortalEdition = 0;
        g_session.m_cashPoints = g_session.m_cashPoints2 = 0;
    }
    // Undoes the time zone and empties the shop list before the base class is torn down, so that
    // neither reaches other tests.
    void TearDown() override {
        ClearTestTimeZone();
        g_session.m_isPortalEdition = 0;
        g_session.ClearNpcShopList();
        MiscFixture::TearDown();
    }
};

void Service(int type) { g_serviceType = type; }

}  // namespace

// The line depends on the service type, the code, the end date and the seconds left. Codes from
// 0x8000 up are built from bits: 0x01 is premium, 0x02, 0x04 and 0x08 the three bonuses, 0x10 the
// advanced package, 0x20 and 0x40 the silver and gold rooms. So 0x804f is a gold room with premium
// and all bonuses.
TEST_F(Billing, PlanInformationLines) {
    // The rows set before the end date hold while the real clock is earlier than kFuture; past
    // that, the test stops here.
    ASSERT_LT(std::time(nullptr), static_cast<std::time_t>(kFuture));
    // Service 3 takes its lines from the text table, so the row supplies both formats.
    const auto texts3 = [](Fx&) {
        UseTexts({{1124, "monthly, %d days"}, {1125, "timed, %d h %d m %d s"}});
        Service(3);
    };
    const auto line = [](const std::string& text) { return Line(text, 0xffffff); };
    // Ten days and 5 seconds show as 11 days. For code 100 the end date and the seconds left pick
    // the plan together: a future end with time left is mixed, without it flat; a past end with
    // time left is a time plan, without it free.
    RunRows({
        {"service 3, monthly", &CGameMode::OnBillingInfo, Info(1, 86400 * 10 + 5, 0), texts3,
         {line("monthly, 11 days")}},
        {"service 3, timed", &CGameMode::OnBillingInfo, Info(2, 0, 3661), texts3, {line("timed, 1 h 1 m 1 s")}},
        {"silver PC room, premium, before the end", &CGameMode::OnBillingInfo, Info(0x8021, kFuture, 3661), nullptr,
         {line(kSilver + kPremium + kEndDate + " , " + kLeft)}},
        {"advanced package: no period", &CGameMode::OnBillingInfo, Info(0x8031, kFuture, 3661), nullptr,
         {line(kSilver + kPremium + " + Advanced Package")}},
        {"bonuses, no seconds left", &CGameMode::OnBillingInfo, Info(0x804f, kFuture, 0), nullptr,
         {line(kGold + kPremium + " + Exp UP + Item UP + Death Down" + kEndDate + " )")}},
        {"after the end, time left", &CGameMode::OnBillingInfo, Info(0x8003, kPast, 3661), nullptr,
         {line(kPremium + " + Exp UP (" + kLeft)}},
        {"after the end, nothing left", &CGameMode::OnBillingInfo, Info(0x8001, kPast, 0), nullptr, {line(kPremium)}},
        {"a PC room without premium", &CGameMode::OnBillingInfo, Info(0x8020, kFuture, 5), nullptr, {line(kSilver)}},
        {"mixed plan", &CGameMode::OnBillingInfo, Info(100, kFuture, 3661), nullptr,
         {line(kPlanLead + kMixed + kUser + kEndDate + " , " + kLeft)}},
        {"flat plan", &CGameMode::OnBillingInfo, Info(100, kFuture, 0), nullptr,
         {line(kPlanLead + kFlat + kUser + kEndDate + " )")}},
        {"before the end, negative seconds: an empty line", &CGameMode::OnBillingInfo, Info(100, kFuture, -1),
         nullptr, {line("")}},
        {"time plan", &CGameMode::OnBillingInfo, Info(100, kPast, 3661), nullptr,
         {line(kPlanLead + kTime + kUser + " (" + kLeft)}},
        {"free plan", &CGameMode::OnBillingInfo, Info(100, kPast, 0), nullptr, {line(kPlanLead + kFree + kUser)}},
        {"PC rooms have no plan information", &CGameMode::OnBillingInfo, Info(1000, 0, 0), nullptr,
         {line("PC\xb9\xe6\xc0\xc7 \xbf\xe4\xb1\xdd\xc1\xa6 \xc1\xa4\xba\xb8\xb4\xc2 \xbf\xe4\xc3\xbb\xc7\xd2 "
               "\xbc\xf6 \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9.")}},
        {"the test server's free plan", &CGameMode::OnBillingInfo, Info(10000, 0, 0), nullptr,
         {line(kPlanLead + "Vaskel 2\xbd\xc3\xb0\xa3 " + kFree + kUser)}},
        {"unknown code", &CGameMode::OnBillingInfo, Info(7, 0, 0), nullptr,
         {line("\xb0\xfa\xb1\xdd\xc1\xa4\xba\xb8 \xbf\xe4\xc3\xbb\xbf\xa1 \xbd\xc7\xc6\xd0 \xc7\xdf\xbd\xc0\xb4\xcf\xb4\xd9.")}},
        {"a premium code on service 3 is not a plan", &CGameMode::OnBillingInfo, Info(0x8021, kFuture, 1),
         [](Fx&) { Service(3); },
         {line("\xb0\xfa\xb1\xdd\xc1\xa4\xba\xb8 \xbf\xe4\xc3\xbb\xbf\xa1 \xbd\xc7\xc6\xd0 \xc7\xdf\xbd\xc0\xb4\xcf\xb4\xd9.")}},
        {"a text conversion in the table stays as it is", &CGameMode::OnBillingInfo, Info(2, 0, 61),
         [](Fx&) {
             // The %s and %n must come out as they are: just the three %d are replaced, 61 seconds
             // giving 0:1:1. Handing this text to printf would read arguments that do not exist.
             UseTexts({{1125, "%s %n %d:%d:%d"}});
             Service(3);
         },
         {line("%s %n 0:1:1")}},
    });
}

// The text depends on the service first and the kind second. The 125 seconds are 2 minutes and 5
// seconds; service 6 shows the minutes alone.
TEST_F(Billing, TimeLeftByService) {
    const std::string tail = "\xb3\xb2\xbe\xd2\xbd\xc0\xb4\xcf\xb4\xd9.";
    const std::string lead = "\xb0\xb3\xc0\xce ";
    const std::string minSec = " \xbd\xc3\xb0\xa3\xc0\xcc 2\xba\xd0 5\xc3\xca ";
    RunRows({
        {"service 0, flat", &CGameMode::OnBillingTimeLeft, TimeLeft(100, 125), nullptr,
         {Line(lead + "\xc1\xa4\xbe\xd7\xc1\xa6" + minSec + tail, 0xffffff)}},
        {"service 0, metered", &CGameMode::OnBillingTimeLeft, TimeLeft(200, 125), nullptr,
         {Line(lead + "\xc1\xa4\xb7\xae\xc1\xa6" + minSec + tail, 0xffffff)}},
        {"service 0, kind 300", &CGameMode::OnBillingTimeLeft, TimeLeft(300, 125), nullptr, {}},
        {"service 6", &CGameMode::OnBillingTimeLeft, TimeLeft(1, 125), [](Fx&) { Service(6); },
         {Line("Sisa waktu voucher kamu adalah 2 menit.", 0xffffff)}},
        {"another service", &CGameMode::OnBillingTimeLeft, TimeLeft(100, 125), [](Fx&) { Service(1); }, {}},
    });
}

TEST_F(Billing, TheCashShopListOpensTheShop) {
    // Two records and a partial third.
    auto list = Variable(0x0287).U32(900).U32(40);
    // A record takes 11 bytes: price, discount price, type and item id. The third has just 5 of
    // them and must not become an item.
    list.U32(100).U32(90).U8(4).U16(501).U32(200).U32(180).U8(5).U16(1101).U32(1).U8(0);
    KeepProbes({WID_ITEMSHOP, WID_ITEMPURCHASE});
    Feed(&CGameMode::OnCashShopList, list.Length().bytes);
    // Both windows, 22 for the shop and 23 for the purchase, get message 36 and then 23. The first
    // argument of 36 tells them apart.
    EXPECT_EQ(Take(), (std::vector<std::string>{"W22.36:0,1,0", "W22.23:0,0,0", "W23.36:1,0,0", "W23.23:0,0,0"}));
    // Stops the test if the count is wrong, before the item at index 1 is read.
    ASSERT_EQ(g_session.GetNpcShopItemCount(), 2);
    const ItemInfo second = g_session.GetNpcShopItemAt(1);
    EXPECT_EQ(second.GetItemId(), 1101);
    EXPECT_EQ(second.m_price, 200);
    EXPECT_EQ(second.m_discountPrice, 180);
    EXPECT_EQ(second.m_itemType, 5);
    // The packet has no such field: the handler marks shop items as identified itself.
    EXPECT_EQ(second.m_isIdentified, 1);
    EXPECT_EQ(g_session.m_cashPoints, 900);
    EXPECT_EQ(g_session.m_cashPoints2, 40);
    EXPECT_EQ(m_mode.m_npcTalkLock, 1);

    // The portal edition sells nothing: the old list goes, no window opens.
    windowMgr.RemoveAllWindows();
    // The probes for the two shop windows are left out, so the two lines expected below are chat
    // lines.
    KeepProbes({1});
    // Set back to 0, because the first list left the lock at 1 and the portal edition must not
    // take it.
    m_mode.m_npcTalkLock = 0;
    g_session.m_isPortalEdition = 1;
    // This list is well formed and carries 5 and 6 points, so the unchanged 900 below shows that
    // the edition check comes before the points are stored.
    Feed(&CGameMode::OnCashShopList, Variable(0x0287).U32(5).U32(6).U32(1).U32(1).U8(4).U16(501).Length().bytes);
    const auto lines = Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kShowChat);
    // rfind with position 0 tests for the start of the line, so the rest of the text is left open.
    EXPECT_EQ(lines[1].rfind("W1.37:Plinkor ", 0), 0u);
    EXPECT_EQ(g_session.GetNpcShopItemCount(), 0);
    EXPECT_EQ(g_session.m_cashPoints, 900);
    EXPECT_EQ(m_mode.m_npcTalkLock, 0);
}

// Each result code has its own chat line; a success also sends a message to the shop window and
// stores the new points.
TEST_F(Billing, CashPurchaseResults) {
    // Window 22 is the shop. The rows for failures run without it, since they expect chat lines
    // alone.
    const auto shopOpen = [](Fx& f) { f.KeepProbes({1, 22}); };
    RunRows({
        {"bought", &CGameMode::OnCashBuyResult, BuyResult(0), shopOpen,
         {"W22.60:0,0,0", kShowChat, MsgLine(54, 0xffff00)}},
        {"no NPC", &CGameMode::OnCashBuyResult, BuyResult(1), nullptr, {kShowChat, MsgLine(1227, 0xff)}},
        {"system failed", &CGameMode::OnCashBuyResult, BuyResult(2), nullptr, {kShowChat, MsgLine(1228, 0xff)}},
        {"too heavy", &CGameMode::OnCashBuyResult, BuyResult(3), nullptr, {kShowChat, MsgLine(56, 0xff)}},
        {"in an exchange", &CGameMode::OnCashBuyResult, BuyResult(4), nullptr, {kShowChat, MsgLine(1229, 0xff)}},
        {"wrong item: the chat window stays as it is", &CGameMode::OnCashBuyResult, BuyResult(5), nullptr,
         {MsgLine(1230, 0xff)}},
        {"not enough cash", &CGameMode::OnCashBuyResult, BuyResult(6), nullptr, {kShowChat, MsgLine(1254, 0xff)}},
        {"other results", &CGameMode::OnCashBuyResult, BuyResult(7), nullptr, {}},
    });
    // Feeds a success outside the table to read the stored points, then a failure with other
    // totals, 1 and 2, which must not replace them.
    Feed(&CGameMode::OnCashBuyResult, BuyResult(0));
    EXPECT_EQ(g_session.m_cashPoints, 500);
    EXPECT_EQ(g_session.m_cashPoints2, 60);
    Feed(&CGameMode::OnCashBuyResult, Packet(0x0289).U32(1).U32(2).U16(6).bytes);
    EXPECT_EQ(g_session.m_cashPoints, 500) << "a failed purchase keeps the points";
}

// Writes real files below the working directory: book 7 in the plain folder, book 8 in the
// language folder alone. Each number can therefore be found in just one place.
TEST_F(Billing, BooksOpenFromTheirFile) {
    std::filesystem::create_directories("data/book");
    std::ofstream("data/book/7.txt") << "page one";
    std::filesystem::create_directories("data/lang/book");
    std::ofstream("data/lang/book/8.txt") << "page one";
    const std::string noBook = Line("\xc3\xa5\xc0\xcc \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9", 0xff);
    // The last row asks service 10 for book 7. It exists in the plain folder, but the handler does
    // not fall back to it and reports a missing book.
    RunRows({
        {"book 7", &CGameMode::OnOpenBook, Book(7), nullptr, {"W106.94:7,225,3"}},
        {"no such book", &CGameMode::OnOpenBook, Book(9), nullptr, {kShowChat, noBook}},
        {"service 10 reads the language folder", &CGameMode::OnOpenBook, Book(8),
         [](Fx&) {
             Service(10);
             // The prefix carries its own separator at the end, since it is put in front of the
             // folder name.
             g_languageSupport->m_folderPrefix = "lang\\";
         },
         {"W106.94:8,225,3"}},
        {"service 10 without the book there", &CGameMode::OnOpenBook, Book(7),
         [](Fx&) {
             Service(10);
             g_languageSupport->m_folderPrefix = "lang\\";
         },
         {kShowChat, noBook}},
    });
    // The language object is shared, so the prefix is cleared to keep later tests out of the
    // language folder.
    g_languageSupport->m_folderPrefix.clear();
}
