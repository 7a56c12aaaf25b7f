// Message texts of the data files filled by the one formatter: printf's
// flags, widths and "%%" apply, and a conversion left without a value of its
// kind stays as written; each filler of the handlers, actors, windows and
// session is given a text with both.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "actor/world/GroundItem.h"
#include "app/script/ScriptMgr.h"
#include "platform/time/Clock.h"
#include "session/tables/ItemTables.h"
#include "tests/support/GameBodyMode.h"
#include "tests/support/NoBoxes.h"
#include "tests/zone/HandlerFixture.h"
#include "ui/controls/UIBalloonText.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UITextListBox.h"
#include "ui/UIFrameWnd.h"
#include "engine/device/DibSurface.h"
#include "session/MemorialDunInfo.h"
#include "ui/controls/UIFormEditBox.h"
#include "wnd/char/CompanionWndSupport.h"
#include "wnd/char/UIMemorialDunWnd.h"
#include "tools/writers/SessionDataWriter.h"
#include "wnd/char/UIHotKeyWnd.h"
#include "wnd/char/UIQuickSlotWnd.h"
#include "wnd/char/UISkillListWnd.h"
#include "wnd/char/UITimedPopupWnd.h"
#include "login/LoginMode.h"
#include "login/LoginRecords.h"
#include "login/LoginText.h"
#include "login/UIErrorMsgWnd.h"
#include "login/UISelectCharWnd.h"
#include "tests/login/LoginTestSupport.h"
#include "tests/wnd/char/CharWndGame.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/UIItemCollectionWnd.h"
#include "wnd/item/UIItemShopWnd.h"
#include "wnd/item/UIItemWnd.h"
#include "wnd/item/UIMerchantItemMyShopWnd.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIItemPurchaseWnd.h"
#include "wnd/community/UIMessengerGroupWnd.h"
#include "wnd/guild/UIGuildMemberWnd.h"
#include "wnd/social/UISkillListSubWnd.h"
#include "wnd/community/UIPartyBookingRegWnd.h"
#include "wnd/social/UIFriendRequestWnd.h"
#include "wnd/social/UIPopupMenuWnd.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// The item id that the packets carry. NameTonic gives it a name and TearDown takes it out of the
// item table.
constexpr int kTonic = 501;

// Supplies the clean-up for both tests. The second test also calls TearDown and SetUp itself
// between its rows.
class MessageTextFill : public HandlerFixture {
public:
    // The item table, the quest table and the session are global, so what one row puts there would
    // show up in the next. The base class is torn down last, after these entries are gone.
    void TearDown() override {
        g_itemTable.erase(kTonic);
        g_session.m_isShowSkillFailMsg = 0;
        g_session.ClearParty();
        g_session.m_questList.clear();
        g_questDisplayTable.erase(70);
        g_session.ClearFriends();
        g_session.ClearOwnShop();
        g_session.ClearPlayerShopBasket();
        HandlerFixture::TearDown();
    }
};

// Item 501 is "Tonic" until the case ends.
void NameTonic() { g_itemTable[kTonic].identifiedName = g_itemTable[kTonic].unidentifiedName = "Tonic"; }

// A negative value travels as its 32-bit pattern. The ban row sends -5 and expects "%005 min", so
// the handler turns the sign round before filling the text.
std::vector<std::uint8_t> Status(int id, std::int32_t value) {
    return Packet(0x00b0).U16(static_cast<std::uint32_t>(id)).U32(static_cast<std::uint32_t>(value)).bytes;
}
// The cause picks the message and the detail supplies its value. For causes 71 and 72 the detail
// is two halves, the item id above and the count below: (501 << 16) | 3 is three of item 501.
std::vector<std::uint8_t> SkillFailed(int skill, std::uint32_t detail, int cause) {
    return Packet(0x0110)
        .U16(static_cast<std::uint32_t>(skill))
        .U32(detail)
        .U8(0)
        .U8(static_cast<std::uint32_t>(cause))
        .bytes;
}
// Returns a preparation for a row instead of acting at once. The map is captured by value because
// the preparation runs later, when the argument is gone. The chat probe must be there for the
// filled line to be recorded.
std::function<void(Fx&)> Texts(std::map<int, std::string> texts) {
    return [texts](Fx& f) {
        f.KeepProbes({1});
        Fx::UseTexts(texts);
        // Quest packets carry only the id, so the title shown for quest 70 comes from this table.
        g_questDisplayTable[70].texts[0] = "Pest control";
    };
}
// The skills' names: "Skill" and the id.
void NameSkills() {
    // One script function names all skills, so id 28 becomes "Skill28". The terminator is not part
    // of the script, hence the size less one.
    static const char kSkillNames[] = "function GetSkillName(id) return 'Skill' .. id end\n";
    g_session.GetScriptMgr()->Open();
    EXPECT_TRUE(g_session.GetScriptMgr()->RunText("skills", kSkillNames, sizeof kSkillNames - 1));
}
// The texts, item 501's name and the skills' names ("Skill" and the id).
std::function<void(Fx&)> Named(std::map<int, std::string> texts) {
    // Adds the names on top of Texts, so a row passes just its message texts and still gets item
    // and skill names.
    return [texts](Fx& f) {
        Texts(texts)(f);
        NameTonic();
        NameSkills();
    };
}
// The texts, item 501's name and a party of the user and "Ann" (account 7).
std::function<void(Fx&)> InParty(std::map<int, std::string> texts) {
    // Builds on Named in the same way. Packets give account 7 alone, and the party list turns it
    // into "Ann".
    return [texts](Fx& f) {
        Named(texts)(f);
        g_session.AddOrUpdatePartyMember(Member(static_cast<int>(kUserId), 1, "Me"));
        g_session.AddOrUpdatePartyMember(Member(7, 8, "Ann"));
    };
}
// A purchase from a player's shop waiting for its answer: two of item 501 at index 12.
void PendingPurchase() {
    // The basket is emptied first so the pending purchase holds this one item.
    // KeepPendingShopPurchase comes last because it keeps what is in the basket at that moment;
    // the answer packets then refer to index 12.
    g_session.ClearPlayerShopBasket();
    ItemInfo item = Held(12, kTonic, 2);
    item.m_isIdentified = 1;
    g_session.AddToPlayerShopBasket(item);
    g_session.KeepPendingShopPurchase();
}
// The pick-up answer: an identified item taken into the index, every other field 0.
std::vector<std::uint8_t> Pickup(int index, int count, int itemId) {
    return Packet(0x00a0).U16(index).U16(count).U16(itemId).U8(1).Raw(std::string(14, '\0')).bytes;
}

}  // namespace

// Each row feeds one packet to a handler and compares the recorded messages. The texts use flags
// and widths that a plain replacement of "%d" or "%s" would get wrong. With the single value 4,
// "%+d|%-4d|%s" must become "+4|%-4d|%s", the unfilled conversions staying as written. Among the
// time warnings, 600 seconds are shown as 10 minutes, 59 as seconds, and 60 writes two messages.
TEST_F(MessageTextFill, FlagsWidthsAndPercentSignsAsPrintfWritesThem) {
    RunRows({
        {"ban minutes: zero-padded width after a percent sign",
         &CGameMode::OnStatusValue,
         Status(4, -5),
         Texts({{664, "%%%03d min"}}),
         {"W1.37:%005 min,65535,0", "U.21:34,0"}},
        {"spheres: a sign flag, then conversions with no value left",
         &CGameMode::OnSkillUseFailed,
         SkillFailed(28, 4, 74),
         Texts({{1561, "%+d|%-4d|%s"}}),
         {"W1.37:+4|%-4d|%s,255,10"}},
        {"a skill that cannot be used: its name in a field",
         &CGameMode::OnSkillUseFailed,
         SkillFailed(28, 0, 4),
         [](Fx& f) {
             // "%10s" pads "Skill28" on the left with three blanks. This message appears with the
             // session's skill failure option on, which the next line sets.
             Named({{1460, "[%10s]%%"}})(f);
             g_session.m_isShowSkillFailMsg = 1;
         },
         {"W1.37:[   Skill28]%,255,10"}},
        {"an item needed: its name cut short, the count left-justified",
         &CGameMode::OnSkillUseFailed,
         SkillFailed(28, (kTonic << 16) | 3u, 71),
         Named({{1536, "%.3s|%-3d|%%"}}),
         {"W1.37:Ton|3  |%,255,10"}},
        {"an item to be equipped",
         &CGameMode::OnSkillUseFailed,
         SkillFailed(28, (kTonic << 16) | 3u, 72),
         Named({{1538, "%%%6s"}}),
         {"W1.37:% Tonic,255,10"}},
        {"a combo skill's first skill",
         &CGameMode::OnSkillUseFailed,
         SkillFailed(28, 5, 73),
         Named({{1559, "%-8s|"}}),
         {"W1.37:Skill5  |,255,10"}},
        {"an item picked up",
         &CGameMode::OnPickupAck,
         Pickup(5, 3, kTonic),
         Named({{153, "%-8s|%03d%%"}}),
         {"W1.37:Tonic   |003%,16776960,5", "W58.76:1,0,0", "W58.36:0,3,501", "W58.34:item 501 #5 x3"}},
        {"an item dropped",
         &CGameMode::OnItemThrowAck,
         Packet(0x00af).U16(5).U16(3).bytes,
         [](Fx& f) {
             Named({{1609, "%-7s|%%|%4d"}})(f);
             // The packet names just the index and the count, so the item's name has to come from
             // this inventory entry.
             g_session.m_inventory = {Held(5, kTonic, 10)};
         },
         {"W1.37:Tonic  |%|   3,16776960,5"}},
        {"the user's rank among the player killers",
         &CGameMode::OnPkRankChange,
         Packet(0x019a).U32(kUserId).U32(10).U32(5).bytes,
         [](Fx& f) {
             // The user was ranked 11 and the packet brings 10. The text must show the new rank,
             // left-justified in three places.
             Texts({{582, "%5s no.%-3d%%"}})(f);
             g_session.SetPlayerName("Hero");
             f.m_mode.GetWorld()->m_isPvpMap = 1;
             f.m_user->m_pkRank = 11;
         },
         {"W1.37: Hero no.10 %,65535,0"}},
        {"a trade the partner cannot take now",
         &CGameMode::OnExchangeReply2,
         Packet(0x01f5).U8(5).U32(77).U16(42).bytes,
         [](Fx& f) {
             Texts({{1708, "%6s|%%"}})(f);
             // The packet has no name in it. The partner's name is the one the mode kept from
             // earlier in the trade.
             f.m_mode.m_exchangePartnerName = "Ann";
         },
         {"W1.16:0,0,0", "W1.37:   Ann|%,255,0"}},
        {"an invitation the map refuses",
         &CGameMode::OnPartyInviteResult,
         Packet(0x02c5).Text("Bob", 24).U32(8).bytes,
         Texts({{1388, "%%%-5s|"}}),
         {"W1.16:0,0,0", "W1.37:%Bob  |,255,0"}},
        {"a party member's pick-up",
         &CGameMode::OnPartyItemPickupNotice,
         Packet(0x02b8).U32(7).U16(kTonic).U8(1).Raw(std::string(13, '\0')).bytes,
         InParty({{1276, "%-4s got %.3s%%"}}),
         {"W1.37:Ann  got Ton%,16776960,8"}},
        {"a party member's damaged equipment",
         &CGameMode::OnEquipDamagedNotice,
         Packet(0x02bb).U16(2).U32(7).bytes,
         InParty({{1301, "%5s|%-8s|"}, {1302, "weapon"}}),
         {"W1.16:0,0,0", "W1.37:  Ann|weapon  |,255,12"}},
        {"a party member's lost equipment",
         &CGameMode::OnEquipDamagedNotice,
         Packet(0x02bb).U16(2).U32(kUserId).bytes,
         [](Fx& f) {
             // For the user's own loss the text names the item, not the place it was worn.
             InParty({{1300, "%%%-6s|"}})(f);
             ItemInfo weapon = Held(5, kTonic, 1, 4);
             // Worn place 2 is the one the packet gives, which is how the handler finds this item
             // among the equipment.
             weapon.m_wearState = 2;
             weapon.m_isIdentified = 1;
             g_session.SetEquipSlots(weapon);
         },
         {"W1.16:0,0,0", "W1.37:%Tonic |,255,12"}},
        {"a new party leader",
         &CGameMode::OnPartyLeaderChanged,
         Packet(0x07fc).U32(kUserId).U32(7).bytes,
         InParty({{1552, "%5s|%%"}}),
         {"W1.37:  Ann|%,65535,11"}},
        {"a quest's hunt count",
         &CGameMode::OnQuestHuntCount,
         Variable(0x02b5).U16(0).U32(70).U32(1001).U16(5).U16(2).Length().bytes,
         [](Fx& f) {
             // "%-6.4s" cuts "Pest control" to "Pest" and then pads it to six. The packet carries
             // 5 and then 2, and the text shows them the other way round, as "002/5".
             Texts({{1610, "%-6.4s|%5s|%03d/%-2d|%%"}})(f);
             QuestInfo quest;
             quest.questId = 70;
             // Monster 1001 matches the packet, so the monster's name is taken from this hunt
             // entry.
             quest.huntMonsterIds[0] = 1001;
             std::snprintf(quest.huntEntries[0].monsterName, sizeof quest.huntEntries[0].monsterName, "%s", "Bat");
             g_session.m_questList = {quest};
         },
         {"W1.37:Pest  |  Bat|002/5 |%,65535,18"}},
        {"a quest deleted",
         &CGameMode::OnQuestDelete,
         Packet(0x02b4).U32(70).bytes,
         [](Fx& f) {
             // The title has 12 characters, so a width of 14 puts two blanks before it.
             Texts({{1611, "%%%14s"}})(f);
             QuestInfo quest;
             quest.questId = 70;
             g_session.m_questList = {quest};
         },
         {"W1.37:%  Pest control,65535,18"}},
        {"a party member's cast at a monster",
         &CGameMode::OnSkillCastBegin0,
         Packet(0x013e).U32(7).U32(5002).U16(0).U16(0).U16(28).U32(0).U32(0).bytes,
         [](Fx& f) {
             // The chat line is joined from three texts: the caster, the target and the skill.
             // "%.5s" cuts "Skill28" down to "Skill".
             InParty({{1612, "%-5s|"}, {1624, "%6s|%%"}, {1625, "%.5s"}})(f);
             f.AddActor(7, 1);
             f.AddActor(5002);
             // The packet holds actor ids, so both names are put into the mode's name table
             // beforehand.
             f.m_mode.m_actorNames[7] = "Ann";
             f.m_mode.m_actorNames[5002] = "Porin";
         },
         {"W1.37:Ann  | Porin|%Skill,65535,16"}},
        {"a value filled into a message text",
         &CGameMode::OnMsgTextValue,
         Packet(0x07e2).U16(100).U32(7).bytes,
         Texts({{100, "%%%-4d|"}}),
         {"W1.37:%7   |,65535,0"}},
        {"argument texts filled into a message text",
         &CGameMode::OnMsgTextArgs,
         Variable(0x02c2).U16(100).Raw(std::string("A\0B", 3)).Length().bytes,
         Texts({{100, "%-3s|%3s|%%"}}),
         {"W1.37:A  |  B|%,16777215,0"}},
        {"experience gained",
         &CGameMode::OnExpNotice,
         Packet(0x07f6).U32(kUserId).U32(50).U16(1).U16(0).bytes,
         Texts({{1613, "%%%+5d"}, {1615, "|"}}),
         {"W1.37:%  +50|,65535,17"}},
        {"job experience lost",
         &CGameMode::OnExpNotice,
         Packet(0x07f6).U32(kUserId).U32(static_cast<std::uint32_t>(-5)).U16(2).U16(0).bytes,
         Texts({{1614, "%-4d|%%"}, {1616, "|"}}),
         {"W1.37:-5  |%|,65535,17"}},
        {"a boss in a minute",
         &CGameMode::OnBossInfo,
         Packet(0x0293).U8(3).U32(5).U32(6).U16(0).U16(1).U32(0).Text("Boss", 51).bytes,
         Texts({{1261, "%%%6s"}}),
         {"W1.16:0,0,0", "W1.37:%  Boss,16777215,0", "W1.115:%  Boss,16777215,0"}},
        {"a boss on the mini-map",
         &CGameMode::OnBossInfo,
         Packet(0x0293).U8(2).U32(5).U32(6).U16(0).U16(0).U32(0).Text("Boss", 51).bytes,
         Texts({{1225, "%-6s|%%"}}),
         {"W1.16:0,0,0", "W1.37:Boss  |%,16777215,0", "W1.115:Boss  |%,16777215,0"}},
        {"an item obtained from a monster",
         &CGameMode::OnItemObtainAnnounce,
         Variable(0x07fd).U8(1).U16(kTonic).U8(4).Raw("Hero").U8(3).Raw("Orc").Length().bytes,
         Named({{1628, "%-5s|%4s|%.3s%%"}}),
         {"W1.37:Hero | Orc|Ton%,65535,0"}},
        {"a boss's time",
         &CGameMode::OnBossInfo,
         Packet(0x0293).U8(3).U32(5).U32(6).U16(2).U16(5).U32(0).Text("Boss", 51).bytes,
         Texts({{1224, "%-5s|%02d:%-2d|%%"}}),
         {"W1.16:0,0,0", "W1.37:Boss |02:5 |%,16777215,0", "W1.115:Boss |02:5 |%,16777215,0"}},
        {"a paying room's bonuses",
         &CGameMode::OnPcRoomPremiumNotice,
         Packet(0x027b).U32(10).U32(20).U32(30).bytes,
         [](Fx& f) {
             // The three percentages 10, 20 and 30 go into one text in packet order, with a
             // different flag or width for each.
             Texts({{1271, "%+d%%|%-3d%%|%03d"}})(f);
             g_serviceType = 0;  // where the chat shows the notice too
         },
         {"W1.37:+10%|20 %|030,6467839,0"}},
        {"a party member's state",
         &CGameMode::OnStateIcon,
         Packet(0x0196).U16(12).U32(7).U8(1).bytes,
         [](Fx& f) {
             // The state's own text, 209, is added after the filled name, giving "Ann  |%" and
             // then "on".
             InParty({{1275, "%-5s|%%"}, {209, "on"}})(f);
             f.AddActor(7);
         },
         {"A7.110:12,1", "W1.16:0,0,0", "W1.37:Ann  |%on,16776960,9"}},
        {"a monthly plan's days",
         &CGameMode::OnBillingInfo,
         Packet(0x01c1).U32(1).U32(86400 * 10 + 5).U32(0).bytes,
         [](Fx& f) {
             // Ten days and five seconds are shown as 11, so a day that has begun counts as a
             // whole one.
             Texts({{1124, "%%%-4d|"}})(f);
             g_serviceType = 3;
         },
         {"W1.37:%11  |,16777215,0"}},
        {"a timed plan's time",
         &CGameMode::OnBillingInfo,
         Packet(0x01c1).U32(2).U32(0).U32(3661).bytes,
         [](Fx& f) {
             // 3661 seconds split into 1 hour, 1 minute and 1 second. Each part has its own
             // conversion, giving "01:1  |+1%".
             Texts({{1125, "%02d:%-3d|%+d%%"}})(f);
             g_serviceType = 3;
         },
         {"W1.37:01:1  |+1%,16777215,0"}},
        {"an item's time running out",
         &CGameMode::OnItemTimeWarning,
         Packet(0x0298).U16(kTonic).U32(600).bytes,
         Named({{1256, "%-6s|%03d%%"}}),
         {"W1.16:0,0,0", "W1.37:Tonic |010%,65535,0", "W1.115:Tonic |010%,65535,0"}},
        {"an item's last seconds",
         &CGameMode::OnItemTimeWarning,
         Packet(0x0298).U16(kTonic).U32(59).bytes,
         Named({{1270, "%%%6s|%-3d"}}),
         {"W1.16:0,0,0", "W1.37:% Tonic|59 ,65535,0", "W1.115:% Tonic|59 ,65535,0"}},
        {"an item's last minute",
         &CGameMode::OnItemTimeWarning,
         Packet(0x0298).U16(kTonic).U32(60).bytes,
         Named({{1256, "%s"}, {1257, "%-6s|%%"}}),
         {"W1.16:0,0,0", "W1.37:Tonic,65535,0", "W1.115:Tonic,65535,0", "W1.16:0,0,0", "W1.37:Tonic |%,65535,0",
          "W1.115:Tonic |%,65535,0"}},
        {"an item expired",
         &CGameMode::OnItemExpired,
         Packet(0x0299).U16(5).U16(kTonic).bytes,
         Named({{1258, "%%%-7s|"}}),
         {"W1.16:0,0,0", "W1.37:%Tonic  |,65535,0", "W1.115:%Tonic  |,65535,0"}},
        {"a pet's food missing",
         &CGameMode::OnFoodResult,
         Packet(0x01a3).U8(0).U16(kTonic).bytes,
         Named({{591, "%-7s|%%"}}),
         {"W1.37:Tonic  |%,1974005,0", "W1.115:Tonic  |%,1974005,0"}},
        {"a weapon refined",
         &CGameMode::OnWeaponRefineResult,
         Packet(0x0223).U32(0).U16(kTonic).bytes,
         Named({{911, "%-6s|%%"}}),
         {"W1.37:Tonic |%,16776960,0"}},
        {"an item bound",
         &CGameMode::OnItemBound,
         Packet(0x02d3).U16(5).bytes,
         [](Fx& f) {
             // The packet carries an inventory index, so the bound item must be held at index 5
             // for its name to be found.
             Named({{1328, "%%%7s"}})(f);
             g_session.m_inventory = {Held(5, kTonic, 1)};
         },
         {"W1.37:%  Tonic,7274495,0"}},
        {"a guild member leaves, and why",
         &CGameMode::OnGuildMemberLeft,
         Packet(0x015a).Text("Brisk", 24).Text("bored", 40).bytes,
         Texts({{364, "%-6s|%%"}, {365, "%6s|"}}),
         {"W1.37:Brisk |%,65535,4", "W1.37: bored|,65535,4"}},
        {"a rank's points",
         &CGameMode::OnRankPointBlacksmith,
         Packet(0x021b).U32(3).U32(30).bytes,
         Texts({{901, "%+d|%04d%%"}}),
         {"W1.37:+3|0030%,13487565,0"}},
        {"the number of users",
         &CGameMode::OnUserCount,
         Packet(0x00c2).U32(42).bytes,
         Texts({{178, "%%%-4d|"}}),
         {"W1.16:0,0,0", "W1.37:%42  |,65535,0"}},
        {"an item sold to a buying store",
         &CGameMode::OnSoldToBuyingStore,
         Packet(0x081c).U16(9).U16(4).U32(5).bytes,
         [](Fx& f) {
             // Four pieces at 5 each: the last value of the text is the total of 20, not the price
             // of one.
             Named({{1746, "%-6s|%03d|%5d%%"}})(f);
             g_session.m_inventory = {Held(9, kTonic, 10)};
         },
         {"W1.16:0,0,0", "W1.37:Tonic |004|   20%,16777060,0"}},
        {"more sold than a buying store wants",
         &CGameMode::OnBuyingStoreSellFailed,
         Packet(0x0824).U16(6).U16(kTonic).bytes,
         [](Fx& f) {
             Named({{1747, "%%%6s"}})(f);
             g_session.m_inventory = {Held(9, kTonic, 10)};
         },
         {"W1.16:0,0,0", "W1.37:% Tonic,255,0"}},
        {"a purchase without the money",
         &CGameMode::OnShopPurchaseResult,
         Packet(0x0135).U16(12).U16(2).U8(1).bytes,
         [](Fx& f) {
             // The reason is a text of its own, 55, and fills the second field. "%5s" puts one
             // blank before "poor".
             Named({{229, "%-6s|%5s|%%"}, {55, "poor"}})(f);
             PendingPurchase();
         },
         {"W1.16:0,0,0", "W1.37:Tonic | poor|%,6579455,0"}},
        {"a purchase out of stock",
         &CGameMode::OnShopPurchaseResult,
         Packet(0x0135).U16(12).U16(0xffff).U8(4).bytes,
         [](Fx& f) {
             // The count 0xffff is read as a signed 16-bit value, -1. With "%03d" the sign takes
             // one of the three places, so the result is "-01".
             Named({{240, "%s|%03d"}})(f);
             PendingPurchase();
         },
         {"W1.16:0,0,0", "W1.37:Tonic|-01,6579455,0"}},
        {"an item of the user's shop sold",
         &CGameMode::OnOwnShopSold,
         Packet(0x0137).U16(5).U16(1).bytes,
         [](Fx& f) {
             Named({{231, "%-6s|%02d%%"}})(f);
             // The shop is emptied first, so index 5 can only be the item added here. Two are on
             // sale and the packet reports one sold.
             g_session.ClearOwnShop();
             ItemInfo item = Held(5, kTonic, 2);
             item.m_isIdentified = 1;
             g_session.AddOwnShopItem(item);
         },
         {"W1.16:0,0,0", "W1.37:Tonic |01%,16777060,0"}},
        {"a friend added",
         &CGameMode::OnFriendAddResult,
         Packet(0x0209).U16(0).U32(70).U32(71).Text("Pal", 24).bytes,
         Texts({{821, "%-5s|%%"}}),
         {"W1.16:0,0,0", "W1.37:Pal  |%,16776960,0"}},
    });
}

// ---- every other filler of a message text, on the program's own objects

namespace {

// The text left-justified in a field of n bytes, as "%-<n>s" writes it.
std::string Padded(std::string text, std::size_t n) {
    // A text of n bytes or more is returned whole, since a width pads but does not cut.
    if (text.size() < n) text.append(n - text.size(), ' ');
    return text;
}

// The broadcast balloon's text, its lines joined.
std::string BalloonText(const CGameMode& mode) {
    // A long text may be spread over several lines of the balloon. They are joined without a
    // separator so that the filled text can be compared as one; without a balloon the result is
    // empty.
    std::string text;
    if (mode.m_broadcastBalloon)
        for (const std::string& line : mode.m_broadcastBalloon->m_lines) text += line;
    return text;
}

// The chat window's lines among the recorded ones.
std::vector<std::string> ChatLines() {
    // Empties the whole log, including the entries it leaves out, so a second call sees newer
    // lines only.
    std::vector<std::string> lines;
    for (const std::string& line : Log())
        if (line.rfind("W1.37:", 0) == 0) lines.push_back(line);
    Log().clear();
    return lines;
}

constexpr std::uint32_t kMonster = 5000, kPal = 3000;

// The hit queued on the actor that takes it, with the game mode's own actor host; the chat lines it wrote.
std::vector<std::string> CombatLog(Fx& f, std::uint32_t attacker, std::uint32_t target) {
    // Queues one hit of 45 and lets the actor that takes it process its queue. Who attacks and who
    // is hit decides which of the four combat texts is written.
    f.KeepProbes({1});
    // The fixture's own host is swapped for the game mode's, which writes the chat lines. It is
    // put back before the function returns, or later rows would talk to the wrong host.
    f.m_mode.ConnectActorHost();
    f.m_mode.m_actorNames[kMonster] = "Glimmet";
    f.m_mode.m_actorNames[kPal] = "Pal";
    // A party of Pal alone, so that Pal's hits count as a party member's.
    g_session.m_partyMembers = {Member(static_cast<int>(kPal), 3001, "Pal")};
    // The user already exists and is used as it is. A different target is added to the world, Pal
    // with job 1 and the monster with job 1002.
    CGameActor* taker =
        target == kUserId ? static_cast<CGameActor*>(f.m_user) : f.AddActor(target, target == kPal ? 1 : 1002);
    HitRecord hit;
    hit.attackerId = attacker;
    hit.targetId = target;
    hit.damage = 45;
    // Due at once, so the next call to ProcessPendingHits takes the hit without any waiting.
    hit.dueTime = NowMs();
    taker->m_pendingHits.push_back(hit);
    // Drops what the preparation recorded, leaving just the lines the hit writes.
    Log().clear();
    taker->ProcessPendingHits();
    f.m_mode.DisconnectActorHost();
    SetActorHost(&f.m_host);
    g_session.m_partyMembers.clear();
    return ChatLines();
}

// A player actor named "Dana" beside the user, and the entries of the menu a right click on it opens.
std::vector<std::string> PlayerMenu(Fx& f) {
    // Opens the menu from a ready-made pick, so neither mouse position nor drawing is involved.
    // "no menu" is returned when no menu window appeared, which makes a failed row readable.
    constexpr std::uint32_t kDana = 2000050;
    f.AddActor(kDana, 1);
    f.m_mode.m_actorNames[kDana] = "Dana";
    // The name is given both as the actor's name and as its full name record, whose other three
    // parts are empty.
    f.m_mode.m_actorNameRecords[kDana] = {"Dana", "", "", ""};
    CGameMode::ActorMenuPick pick;
    pick.id = kDana;
    pick.job = 1;
    CGameMode::ActorMenuInput input;
    // A right click counts when the button is released at the place where it was pressed, so both
    // flags are set.
    input.secondaryReleased = input.releasedWherePressed = true;
    f.m_mode.OpenActorMenu(&pick, 0, input);
    const auto* menu = dynamic_cast<const UIPopupMenuWnd*>(windowMgr.GetWindow(WID_POPUPMENU));
    return menu ? menu->m_entries : std::vector<std::string>{"no menu"};
}

// The right-most column of a window's surface in the colour within a band
// (columns x0 to x1, rows y0 to y0 + h), or -1.
int InkRight(const UIWindow& w, std::uint32_t colour, int x0, int y0, int x1, int h) {
    const int width = static_cast<int>(w.m_surface->GetWidth());
    int right = -1;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, w.m_h); ++y)
        for (int x = x0; x < std::min(x1, width); ++x)
            if ((w.m_surface->GetPixels()[y * width + x] & 0xFFFFFF) == colour) right = std::max(right, x);
    return right;
}

// The hot key window over the sample hot key scripts, in a fresh script host.
UIHotKeyWnd* OpenHotKeys() {
    // Closing and opening again drops the functions that earlier rows defined. Both scripts must
    // have run before the window is made; a script that fails gives null, and so does a window of
    // another type.
    CScriptMgr* scripts = g_session.GetScriptMgr();
    scripts->Close();
    scripts->Open();
    const auto files = SampleSessionFiles("jellop");
    for (const char* name : {"Lua Files\\HotKey.lua", "Lua Files\\wndInfo.lua"}) {
        const std::string& text = files.at(name);
        if (!scripts->RunText(name, text.c_str(), text.size())) return nullptr;
    }
    return dynamic_cast<UIHotKeyWnd*>(windowMgr.MakeWindow(WID_HOTKEY));
}
// A fresh script host again for the next row.
void CloseHotKeys() {
    // The window goes first, while the script host it was made over is still open.
    windowMgr.DeleteWindow(WID_HOTKEY);
    g_session.GetScriptMgr()->Close();
    g_session.GetScriptMgr()->Open();
}

// The first line of the tool-tip the window of that id shows after hover ran on it, in the game mode.
std::vector<std::string> HoverTip(CGameMode& mode, int id, const std::function<void(UIWindow& window)>& hover) {
    // Starts as "no window" and becomes "no balloon" if the hover showed nothing, so the
    // comparison tells which step failed.
    std::vector<std::string> out = {"no window"};
    WithGameMode(mode, [&] {
        UIWindow* w = windowMgr.MakeWindow(id);
        if (!w) return;
        hover(*w);
        const auto* balloon = dynamic_cast<const UIBalloonText*>(windowMgr.GetBalloon());
        out = {balloon ? balloon->GetLine(0) : "no balloon"};
    });
    return out;
}

// The texts of the modal boxes the program asked for while running fn (none opens).
std::vector<std::string> BoxTexts(const std::function<void()>& fn) {
    // Static because the box maker captures nothing and has no other way to reach the list.
    // Clearing it on entry keeps the texts of an earlier call out, which also means that calls
    // cannot be nested.
    static std::vector<std::string> boxes;
    boxes.clear();
    windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
        boxes.push_back(text ? text : "");
        // With null the program gets no box and no answer, so code that asks a question stops at
        // the question.
        return nullptr;
    });
    fn();
    // The maker that records is in place only while fn runs.
    ConnectNoBoxMakers();
    // Returns a copy, so the caller's texts survive the next call.
    return boxes;
}

// One row of the second test. The fill returns texts instead of comparing them, so all the
// comparing is done in the loop at the end.
struct FillRow {
    const char* name;
    std::map<int, std::string> texts;
    std::function<std::vector<std::string>(Fx&)> fill;  // what the program made of them
    std::vector<std::string> expected;
};

}  // namespace

// Covers texts that are filled outside a plain packet handler, by windows, the session, the login
// mode and actors. A row drives the real object far enough to produce its text and returns that
// text or the chat line holding it.
TEST_F(MessageTextFill, EveryFillerWritesWidthsAndPercentSigns) {
    // The colour and line type that end a combat line: one pair for hits by or on the user, the
    // other for a party member's.
    const std::string user = ",65535,15", party = ",13158655,16";
    const FillRow rows[] = {
        {"combat log: a hit on the user",
         {{1605, "%-8s|%4d%%"}},
         [](Fx& f) { return CombatLog(f, kMonster, kUserId); },
         {"W1.37:Glimmet |  45%" + user}},
        {"combat log: a hit on a party member",
         {{1606, "%-4s|%8s|%-3d|%%"}},
         [](Fx& f) { return CombatLog(f, kMonster, kPal); },
         {"W1.37:Pal | Glimmet|45 |%" + party}},
        {"combat log: the user's hit",
         {{1607, "%%%9s|%04d"}},
         [](Fx& f) { return CombatLog(f, kUserId, kMonster); },
         {"W1.37:%  Glimmet|0045" + user}},
        {"combat log: a party member's hit",
         {{1608, "%5s|%-8s|%+d%%"}},
         [](Fx& f) { return CombatLog(f, kPal, kMonster); },
         {"W1.37:  Pal|Glimmet |+45%" + party}},
        {"a ground item's name and count",
         {{183, "%-30s|%3d%%"}},
         [](Fx& f) -> std::vector<std::string> {
             // The item must have its name before the packet arrives, because the ground item's
             // text is made when it is dropped.
             NameTonic();
             f.Feed(&CGameMode::OnGroundItem,
                    Packet(0x009d).U32(900).U16(kTonic).U8(1).U16(10).U16(11).U16(3).U8(8).U8(8).bytes);
             const auto& items = f.m_mode.GetWorld()->m_groundItems;
             if (items.size() != 1) return {"no item"};
             // "%-30s|%3d%%" written out by hand for "Tonic" and a count of 3.
             return {items.front()->m_itemText, Padded("Tonic", 30) + "|  3%"};
         },
         {}},
        {"a status's time line",
         {},
         [](Fx& f) -> std::vector<std::string> {
             const char* script =
                 "function GetTimeLimitInfo(id) return 1, 2 end\n"
                 "function GetStateIconDescript(id, line)\n"
                 "  if line == 1 then return 'Blessed', 255, 0, 0 end\n"
                 "  if line == 2 then return '%-40s|%%', 0, 255, 0 end\n"
                 "  return '', 0, 0, 0\n"
                 "end\n";
             CScriptMgr* scripts = g_session.GetScriptMgr();
             scripts->Open();
             if (!scripts->RunText("tips", script, std::strlen(script))) return {"no script"};
             // The state ends 3725 seconds from now, which is 1 hour, 2 minutes and 5 seconds.
             WindowState().m_userStateIcons = {{7, NowMs() + 3725 * 1000}};
             WindowState().m_stateIconOrder[0] = 7;
             f.m_mode.UpdateStateIconTooltip(640 - 18 - 10, 170);
             int id = 0;
             // The remaining time depends on the clock, so the expected line is built from the
             // mode's own time text instead of a fixed one.
             const std::string time = Padded(f.m_mode.GetStateTimeText(7, &id), 40) + "|%";
             const UIBalloonText* tip = f.m_mode.m_stateIconTooltip;
             std::vector<std::string> out = {tip ? tip->GetLine(1) : "no tip", time};
             // The icon and its slot are taken back here, so that the next row finds neither.
             WindowState().m_userStateIcons.clear();
             WindowState().m_stateIconOrder[0] = -1;
             return out;
         },
         {}},
        {"a friend comes online and goes",
         {{1041, "%-5s|on %%"}, {1042, "%5s|off"}},
         [](Fx& f) {
             f.KeepProbes({1});
             g_session.ClearFriends();
             g_session.AddOrUpdateFriend(Member(70, 71, "Pal"));
             // The notices are written with this option on. It goes off again once both changes
             // are made.
             g_session.m_isLoginOut = 1;
             // State 0 is coming online and takes text 1041; state 1 is going and takes 1042.
             g_session.SetFriendState(70, 71, 0);
             g_session.SetFriendState(70, 71, 1);
             g_session.m_isLoginOut = 0;
             g_session.ClearFriends();
             return ChatLines();
         },
         {"W1.37:Pal  |on %,16776960,0", "W1.37:  Pal|off,16776960,0"}},
        {"the player menu's lines",
         {{1360, "%-6s|%%"}},
         [](Fx& f) {
             const std::vector<std::string> entries = PlayerMenu(f);
             // Two lines of the menu are filled from the same text. Taking the smaller of the size
             // and 2 keeps the range valid for a shorter menu.
             return std::vector<std::string>(entries.begin(),
                                             entries.begin() + std::min<std::size_t>(entries.size(), 2));
         },
         {"Dana  |%", "Dana  |%"}},
        {"the operator's menu line of chat bans",
         {{713, "%%%-3d|bans"}},
         [](Fx& f) {
             // The user's account becomes an operator's just for this menu, which then has the
             // chat ban line at its end.
             g_adminAccounts = {g_session.m_accountId};
             const std::vector<std::string> entries = PlayerMenu(f);
             g_adminAccounts.clear();
             return std::vector<std::string>{entries.back()};
         },
         {"%-1 |bans"}},  // no record of the player
        {"a chat room's comings and goings",
         {{179, "%-5s|in %%"}, {180, "%%%5s|out"}, {181, "%.2s|put out"}},
         [](Fx& f) {
             f.KeepProbes({WID_CHATROOM});
             g_session.SetPlayerName("Hero");
             f.Feed(&CGameMode::OnChatRoomMemberIn, Packet(0x00dc).U16(2).Text("Bob", 24).bytes);
             // Reason 0 is leaving and uses text 180, reason 1 is being put out and uses 181,
             // where "%.2s" cuts "Bob" to "Bo".
             for (std::uint32_t reason : {0u, 1u})
                 f.Feed(&CGameMode::OnChatRoomMemberOut, Packet(0x00dd).U16(1).Text("Bob", 24).U8(reason).bytes);
             std::vector<std::string> lines;
             for (const std::string& line : Log())
                 if (line.rfind("W28.37:", 0) == 0) lines.push_back(line);
             return lines;
         },
         {"W28.37:Bob  |in %,8421376,0", "W28.37:%  Bob|out,128,0", "W28.37:Bo|put out,128,0"}},
        {"a friend request asks the user",
         {{818, "%-7s asks|%%"}},
         [](Fx& f) -> std::vector<std::string> {
             f.Feed(&CGameMode::OnFriendRequest, Packet(0x0207).U32(70).U32(71).Text("Asker", 24).bytes);
             // The question is read from the box's list, so the expectation holds the text as it
             // is shown there.
             const auto* box = dynamic_cast<const UIYesNoWnd*>(windowMgr.GetWindow(WID_FRIENDREQUEST));
             if (!box) return {"no box"};
             return box->m_list->m_items;
         },
         {"Asker   asks|%"}},
        {"the messenger's invitation of a friend",
         {{1330, "%%|%-6s|"}},
         [](Fx&) -> std::vector<std::string> {
             // The party is empty and the friend list holds one entry, so row 0 of the friends is
             // Cy and Cy is not yet a member.
             g_session.m_partyMembers.clear();
             g_session.ClearFriends();
             g_session.AddOrUpdateFriend(Member(7, 1007, "Cy"));
             // The user leads the party while the menu is made, and the invitation is then its
             // last line. The flag is taken back afterwards.
             g_session.m_isPartyLeader = 1;
             auto* w = dynamic_cast<UIMessengerGroupWnd*>(windowMgr.MakeWindow(WID_MESSENGERGROUP));
             if (!w) return {"no messenger"};
             w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kRadio, 1, 0);  // the friends
             w->m_curItem = 0;
             w->SendMsg(nullptr, UIMessengerGroupWnd::UM_OPENMENU, 0, 0, 0);
             g_session.m_isPartyLeader = 0;
             g_session.ClearFriends();
             return {w->m_menuItems.empty() ? "no menu" : w->m_menuItems.back().text};
         },
         {"%|Cy    |"}},
        {"an item's name with its count, as drawn",
         {{696, "%%%-4d|"}},
         [](Fx&) -> std::vector<std::string> {
             // This text is drawn and not kept, so the row compares widths: that of the ink on the
             // surface against that of the expected text.
             NameTonic();
             auto* frame = new UIFrameWnd;
             frame->Create(640, 40);
             windowMgr.AddWindow(frame);
             // The surface is cleared first, so the pixels found can only come from the text.
             frame->ClearSurface(0);
             ItemInfo item;
             item.SetItemId(kTonic);
             item.m_isIdentified = 1;
             item.m_num = 3;
             constexpr int kX = 4;
             frame->DrawItemNameWithCount(kX, 10, 600, item, 0x00FFFF, 14);
             // The right-most column of the text's own ink (its shadow is another colour); a
             // character's ink ends one column before its advance.
             int right = -1;
             const int w = static_cast<int>(frame->m_surface->GetWidth());
             for (int y = 0; y < frame->m_h; ++y)
                 for (int x = 0; x < w; ++x)
                     if ((frame->m_surface->GetPixels()[y * w + x] & 0xFFFFFF) == 0xFFFF00) right = std::max(right, x);
             // The name, then "%%%-4d|" filled with 3: the digit and three blanks make up the four
             // places.
             const std::string shown = "Tonic%3   |";
             // Turns the last ink column into a width: one is added because columns count from 0,
             // one for the gap after the last character, and the left edge kX is taken off.
             return {std::to_string(right + 2 - kX) + " px",
                     std::to_string(frame->GetTextWidth(shown.c_str(), 0, 0, 12, false)) + " px"};
         },
         {}},
        {"coins stolen by the user",
         {{1617, "%-6s|%5d%%"}},
         [](Fx& f) {
             f.KeepProbes({1});
             NameSkills();
             f.AddActor(kMonster);
             f.m_mode.m_actorNames[kMonster] = "Porin";
             Log().clear();
             // Skill 211 used by the user on the monster with the value 250, which is the amount
             // shown.
             f.Feed(&CGameMode::OnSkillUsed, Packet(0x011a).U16(211).U16(250).U32(kMonster).U32(kUserId).U8(1).bytes);
             return ChatLines();
         },
         {"W1.37:Porin |  250%,13158655,15"}},
        {"the quiz's skill and stat",
         {{1192, "%-8s|%%"}, {1195, "%%%4s"}},
         [](Fx& f) -> std::vector<std::string> {
             NameSkills();
             f.Feed(&CGameMode::OnQuizBalloon, Packet(0x0285).U16(1).U16(28).bytes);
             // The text is copied out before the second packet, as the mode holds a single
             // broadcast balloon.
             const std::string skill = BalloonText(f.m_mode);
             // Kind 1 treats the value as a skill id; kind 4 treats it as a stat, where 0 is
             // "STR".
             f.Feed(&CGameMode::OnQuizBalloon, Packet(0x0285).U16(4).U16(0).bytes);
             return {skill, BalloonText(f.m_mode)};
         },
         {"Skill28 |%", "% STR"}},
        {"the missions' balloons",
         {{837, "%-5s|%5s|%%"}, {927, "%s %03d%%"}, {1190, "%6s"}, {1265, "%-6s|"}},
         [](Fx& f) -> std::vector<std::string> {
             NameTonic();
             g_session.SetPlayerName("Hero");
             std::vector<std::string> out;
             // The last number picks the text: 0 takes 837, 20 takes 927, 21 takes 1190 and 22
             // takes 1265. The percentage 50 comes from the middle one, while the item id 501 is
             // in the first.
             for (const auto& [value, which, kind] :
                  {std::array<int, 3>{0, 0, 0}, {0, 50, 20}, {0, 0, 21}, {kTonic, 0, 22}}) {
                 f.Feed(&CGameMode::OnMissionBalloon,
                        Packet(0x020e).Text("Ann", 24).U32(static_cast<std::uint32_t>(value)).U8(which).U8(kind).bytes);
                 out.push_back(BalloonText(f.m_mode));
             }
             return out;
         },
         {"Hero |  Ann|%", "Ann 050%", "   Ann", "Tonic |"}},
        {"a friend's log-in and log-out notices",
         {{485, "%-5s|in %%"}, {486, "%%%5s|out"}},
         [](Fx& f) {
             f.KeepProbes({1});
             g_session.m_isLoginOut = 1;
             // Here 1 is logging in and 0 logging out, the reverse of the state passed to
             // SetFriendState.
             f.m_mode.SendMsg(MM_ID_140, reinterpret_cast<std::intptr_t>("Pal"), 1, 0);
             f.m_mode.SendMsg(MM_ID_140, reinterpret_cast<std::intptr_t>("Pal"), 0, 0);
             g_session.m_isLoginOut = 0;
             return ChatLines();
         },
         {"W1.37:Pal  |in %,16776960,4", "W1.37:%  Pal|out,16776960,4"}},
        {"the character select's plan lines",
         {{533, "%%%-4d|"}, {536, "%+04d%%"}, {537, "%-3d|%s"}},
         [](Fx&) {
             CLoginMode mode;
             std::vector<std::string> out;
             // The plan type picks the text and the unit. For type 100, 600 seconds are 10
             // minutes; for 400, 3600 and 14400 come out as 3, the hours between them; for 500,
             // 7200 seconds are 2 hours.
             for (const auto& [type, t1, t2] :
                  {std::array<std::uint32_t, 3>{100, 600, 0}, {400, 3600, 4 * 3600}, {500, 7200, 0}}) {
                 // Starts from an empty record each time, so no time of the plan before is left in
                 // it.
                 mode.m_billingInfo = BillingInfo{};
                 mode.m_billingInfo.type = type;
                 mode.m_billingInfo.time1 = t1;
                 mode.m_billingInfo.time2 = t2;
                 // The mode writes the text into the caller's buffer, which has the size shared
                 // with the login code.
                 char text[kBillingTextSize] = {};
                 mode.SendMsg(MM_GET_BILLING_TEXT, reinterpret_cast<std::intptr_t>(text), 0, 0);
                 out.push_back(text);
             }
             return out;
         },
         {"%10  |", "+003%", "2  |%s"}},
        {"the server list's lines",
         {{483, "|%%%-4d|"}, {609, "|%+05d"}},
         [](Fx&) {
             CLoginMode mode;
             ServerEntry entry = {};
             std::snprintf(entry.name, sizeof entry.name, "%s", "North");
             // The count of 42 is kept for both lines. Only the state changes in between, and
             // state 2 takes text 609 in place of 483.
             entry.userCount = 42;
             std::vector<std::string> out = {mode.ServerLine(entry)};
             entry.state = 2;
             out.push_back(mode.ServerLine(entry));
             return out;
         },
         {"North|%42  |", "North|+0042"}},
        {"the log-in answers' boxes",
         {{449, "%-6s|%%"},
          {1380, "%5s!"},
          {533, "A"},
          {677, "%02d|%-2d|%+d%%"},
          {726, "%d|%02d|%-2d|%3d:%02d%%"},
          {541, "B"},
          {679, "%%%-3d|%03d"},
          {1213, "%%%6s?"}},
         [](Fx&) {
             CLoginMode mode;
             // The last packet brings no name. The one to be confirmed is taken from the session
             // and cleared again after the boxes.
             std::snprintf(g_session.m_renameName, sizeof g_session.m_renameName, "%s", "Newt");
             // The boxes come out in the order of these packets. For the time left, the first
             // number is a plan in minutes and the second extra minutes: 1500 is one day, one hour
             // and no minutes, and 90 is 1:30. With 0 and 90 a different pair of texts, 541 and
             // 679, is used.
             const std::vector<std::vector<std::uint8_t>> packets = {
                 Packet(0x006a).U8(6).Text("Until", 20).bytes,                      // refused until a date
                 Packet(0x006a).U8(17).Text("Bye", 20).bytes,                       // asked to quit
                 Packet(0x01b5).U32(1500).U32(0).Raw(std::string(8, '\0')).bytes,   // a day and an hour left
                 Packet(0x01b5).U32(1500).U32(90).Raw(std::string(8, '\0')).bytes,  // and an hour and a half
                 Packet(0x01b5).U32(0).U32(90).Raw(std::string(8, '\0')).bytes,
                 Packet(0x028e).U16(1).bytes,  // the new name may be confirmed
             };
             const std::vector<std::string> boxes = BoxTexts([&] {
                 // The packets go through the mode's dispatcher, so the ids must lead to the right
                 // handlers as well.
                 for (const auto& p : packets) mode.DispatchPacket(ByteReader(p.data(), p.size()));
             });
             g_session.m_renameName[0] = '\0';
             return boxes;
         },
         {"Until |%(6)", "  Bye!", "A\n01|1 |+0%", "1|01|0 |  1:30%", "B\n%1  |030", "%  Newt?"}},
        {"the character select's refusals",
         {{1429, "%%%-3d|"}, {823, "%-11s|%%"}},
         [](Fx&) {
             std::vector<std::string> boxes = {"no window"};
             // The tuple holds copies of the four slot counts, which are changed below and must
             // not reach other rows.
             const auto kept = std::make_tuple(g_session.m_charCount, g_session.m_maxCharSlots,
                                               g_session.m_premiumSlotStart, g_session.m_premiumSlotEnd);
             RunAnswering({}, [&](CLoginMode& m) {
                 m.m_numChars = 1;
                 m.m_chars[0] = CHARACTER_INFO{};
                 // This id is what the blocked entry further down refers to.
                 m.m_chars[0].charId = 500;
                 g_session.m_charCount = 1;
                 g_session.m_maxCharSlots = 3;
                 g_session.m_premiumSlotStart = 3;
                 g_session.m_premiumSlotEnd = 2;
                 auto* w = dynamic_cast<UISelectCharWnd*>(windowMgr.MakeWindow(WID_SELECTCHAR));
                 if (!w) return;
                 boxes = BoxTexts([w] {
                     w->m_tooManyChars = true;
                     // With too many characters the refusal shows the slot total, 9, in text 1429.
                     w->m_slotTotal = 9;
                     w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
                     // Cleared so that the second press of OK gets past the first refusal and
                     // reaches the blocked character.
                     w->m_tooManyChars = false;
                     // The entry's date is a ready text and is filled in as it stands, ten
                     // characters in a field of eleven.
                     g_session.m_blockedChars = {{500, "2027-01-15"}};
                     w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
                 });
                 g_session.m_blockedChars.clear();
             });
             ConnectNoBoxMakers();
             std::tie(g_session.m_charCount, g_session.m_maxCharSlots, g_session.m_premiumSlotStart,
                      g_session.m_premiumSlotEnd) = kept;  // the session's slot counts again
             return boxes;
         },
         {"%9  |", "2027-01-15 |%"}},
        {"a log-in box's countdown",
         {},
         [](Fx&) {
             // The 5000 milliseconds are shown as 5 seconds. The box is not handed to the window
             // manager, so the pointer here has to free it.
             const std::unique_ptr<UIWindow> made(UIErrorMsgWnd::Make("%%%-3d s|", 0, 1, 5000, ""));
             const auto* box = dynamic_cast<const UIErrorMsgWnd*>(made.get());
             return std::vector<std::string>{box ? box->m_shownText : "no box"};
         },
         {"%5   s|"}},
        {"a rented item's destruction date",
         {{1260, "%Y"}, {1255, "%-6s|%%"}},
         [](Fx&) -> std::vector<std::string> {
             // Text 1260 is a date format and gives "2027" from the expiry time. The result is
             // then filled into 1255.
             auto* w = dynamic_cast<UIItemCollectionWnd*>(windowMgr.MakeWindow(WID_ITEMCOLLECTION));
             if (!w) return {"no window"};
             ItemInfo item = Held(5, kTonic, 1);
             item.m_isIdentified = 1;
             item.m_expireTime = 1800000000;  // in 2027 in every time zone
             // The window receives the item's address, so the item must live through this call.
             w->SendMsg(nullptr, UM_SETITEMINFO, reinterpret_cast<std::intptr_t>(&item), 0, 0);
             if (w->m_textList->m_items.empty()) return {"no lines"};
             return {w->m_textList->m_items.front()};
         },
         {"2027  |%"}},
        {"the quick slot's tool-tip and its question before a box is opened",
         {{183, "%-6s|%02d%%"}, {1226, "%%%7s?"}},
         [](Fx&) {
             NameTonic();
             // A box of type 18 at index 5, three of them. The tool-tip shows the count, while
             // using the slot asks before the box is opened.
             ItemInfo box = Held(5, kTonic, 3, 18);
             box.m_isIdentified = 1;
             g_session.m_inventory = {box};
             auto* w = new UIQuickSlotWnd;  // the window alone, without its window record
             w->Create(80, 40);
             windowMgr.AddWindow(w);
             // Slot 0 refers to the item by its id, and the inventory above supplies the piece
             // behind it.
             w->m_slots[0] = ShortcutSlot{0, static_cast<std::uint32_t>(kTonic), 0};
             std::vector<std::string> out = {w->ToolTipText(0)};
             // Pressing the shortcut for slot 0 gives the question as a modal box, which BoxTexts
             // records and leaves unanswered.
             for (const std::string& text : BoxTexts([w] { w->SendMsg(nullptr, UM_SHORTCUTKEY, 0, 0, 0); }))
                 out.push_back(text);
             return out;
         },
         {"Tonic |03%", "%  Tonic?"}},
        {"the cash shop's questions before a purchase",
         {{1253, "%-6s|%05d%%"}, {1312, "%%%6s|%-4d|%+d"}},
         [](Fx&) -> std::vector<std::string> {
             NameTonic();
             auto* basket = dynamic_cast<UIItemPurchaseWnd*>(windowMgr.MakeWindow(WID_ITEMPURCHASE));
             if (!basket) return {"no window"};
             basket->SendMsg(nullptr, UM_SETSHOPMODE, 1, 0, 0);  // the cash shop's
             // The basket belongs to the session, so it is emptied before the two pieces go in.
             g_session.ClearPurchaseBasket();
             ItemInfo item = Held(5, kTonic, 2);
             item.m_isIdentified = 1;
             // Two pieces at 100 make the total of 200.
             item.m_discountPrice = 100;
             g_session.AddToPurchaseBasket(item);
             g_session.m_cashPoints = 1000;
             g_session.m_cashPoints2 = 50;
             std::vector<std::string> out;
             // With no free points the question is text 1253 with the total. With 30 it is 1312
             // with both parts, 200 - 30 = 170 and 30.
             for (const char* free : {"0", "30"}) {
                 // The edit box is looked for first, since a window without it has no free points
                 // to enter.
                 if (basket->m_freeCashEdit) basket->m_freeCashEdit->SetText(free);
                 for (const std::string& text :
                      BoxTexts([basket] { basket->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0); }))
                     out.push_back(text);
             }
             g_session.ClearPurchaseBasket();
             g_session.m_cashPoints = g_session.m_cashPoints2 = 0;
             return out;
         },
         {"Tonic |00200%", "% Tonic|170 |+30"}},
        {"the buying store's limit",
         {{1735, "%%%-5d|"}},
         [](Fx&) -> std::vector<std::string> {
             auto* w = dynamic_cast<UIMerchantItemMyShopWnd*>(windowMgr.MakeWindow(WID_BUYINGSTOREITEMMYSHOP));
             if (!w || !w->m_limitLabel) return {"no label"};
             // Copied before the limit is set, because the label's own text is then replaced.
             const std::string first = w->m_limitLabel->m_fullText;
             w->SendMsg(nullptr, UIMerchantItemMyShopWnd::kSetLimit, 1234, 0, 0);
             return {first, w->m_limitLabel->m_fullText};
         },
         {"%0    |", "%1234 |"}},
        {"the buying store's tool-tip",
         {{1736, "%-6s|%6s|%-3d%%"}},
         [](Fx& f) {
             NameTonic();
             g_session.ClearOwnShop();
             ItemInfo wanted = Held(5, kTonic, 2);
             wanted.m_isIdentified = 1;
             // The price reaches the text as "1,500", already grouped, so it needs "%6s" and not a
             // number conversion.
             wanted.m_discountPrice = 1500;
             g_session.AddOwnShopItem(wanted);
             return HoverTip(f.m_mode, WID_BUYINGSTOREITEMMYSHOP, [](UIWindow& w) {
                 // The grid takes in the shop's items on this message. Without it the hover could
                 // find an empty cell.
                 w.SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
                 // One pixel inside the upper left corner of the grid is in the first cell.
                 w.OnMouseHover(UIItemGridWnd::kGridLeft + 1, UIItemGridWnd::kTitleHeight + 1);
             });
         },
         {"Tonic | 1,500|2  %"}},
        {"the inventory's tool-tip",
         {{183, "%%%-7s|%3d"}},
         [](Fx& f) {
             NameTonic();
             // Type 0 puts the item among those the inventory window shows first, so the first
             // cell holds it.
             ItemInfo tonic = Held(5, kTonic, 3, 0);
             tonic.m_isIdentified = 1;
             g_session.m_inventory = {tonic};
             return HoverTip(f.m_mode, WID_ITEM, [](UIWindow& w) {
                 w.OnMouseHover(UIItemGridWnd::kGridLeft + 1, UIItemGridWnd::kTitleHeight + 1);
             });
         },
         {"%Tonic  |  3"}},
        {"the inventory's question before a box is opened",
         {{1226, "%-7s|%%?"}},
         [](Fx& f) {
             NameTonic();
             // The same kind of box as in the quick slot row, here opened with a double click on
             // its cell.
             ItemInfo box = Held(5, kTonic, 1, 18);
             box.m_isIdentified = 1;
             g_session.m_inventory = {box};
             std::vector<std::string> out = {"no window"};
             WithGameMode(f.m_mode, [&] {
                 auto* w = dynamic_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM));
                 if (!w) return;
                 // The question is collected inside the game mode and kept in out, which otherwise
                 // still says "no window".
                 out =
                     BoxTexts([w] { w->OnLBtnDblClk(UIItemGridWnd::kGridLeft + 1, UIItemGridWnd::kTitleHeight + 1); });
             });
             return out;
         },
         {"Tonic  |%?"}},
        {"the equipment window's arrows",
         {{183, "%-6s|%03d%%"}},
         [](Fx& f) {
             NameTonic();
             // Thirty arrows of type 10 at index 7. The session's arrow index must name the same
             // entry for the window to show them.
             ItemInfo arrows = Held(7, kTonic, 30, 10);
             arrows.m_isIdentified = 1;
             g_session.m_inventory = {arrows};
             g_session.SetArrowIndex(7);
             const std::vector<std::string> out =
                 HoverTip(f.m_mode, WID_EQUIP, [](UIWindow& w) { w.OnMouseHover(w.m_w / 2 - 10, 50); });  // arrows
             // The chosen arrow is session state and is taken back once the tool-tip was read.
             g_session.SetArrowIndex(0);
             return out;
         },
         {"Tonic |030%"}},
        {"the hot keys saved",
         {{1707, "%.0s%-20s|%%"}},
         [](Fx& f) -> std::vector<std::string> {
             f.KeepProbes({1});
             UIHotKeyWnd* w = OpenHotKeys();
             if (!w) return {"no window"};
             w->ApplyChanges();
             // Closing the window and the scripts does not touch the log, so the chat line can
             // still be read afterwards.
             CloseHotKeys();
             return ChatLines();
         },
         {"W1.37:data\\UserKeys_s.lua |%,65535,0"}},
        {"a hot key already in use",
         {{1489, "%%%-10s?"}},
         [](Fx&) -> std::vector<std::string> {
             UIHotKeyWnd* w = OpenHotKeys();
             if (!w) return {"no window"};
             w->SendMsg(nullptr, UM_TABCHANGED, 1, 0, 0);  // the interface's keys
             w->m_selectedRow = 0;
             // Stands in for the keyboard: key 18 is reported as held, so Q is read as a
             // combination. The reader is removed again before the row ends.
             windowMgr.SetKeyDownReader([](int key) { return key == 18; });  // Alt held
             const std::vector<std::string> boxes =
                 BoxTexts([w] { w->CaptureKey(windowMgr.ReadKeyCombination('Q', 0)); });  // the equipment's key
             windowMgr.SetKeyDownReader(nullptr);
             CloseHotKeys();
             return boxes;
         },
         {"%Equipment ?"}},
        {"the booking register's refusal of too many jobs",
         {{1769, "%%%-3d jobs|"}},
         [](Fx&) {
             return BoxTexts([] {
                 // A region with one map, so the window has something to offer. Both lists are
                 // global and are emptied at the end of the row.
                 g_session.m_partyBookingList.m_regionNames = {"Northreach"};
                 g_session.m_partyBookingList.m_regionMaps = {{2, {{"Frostgate", 0}}}};
                 auto* reg = dynamic_cast<UIPartyBookingRegWnd*>(windowMgr.MakeWindow(WID_PARTYBOOKINGREG));
                 if (!reg) return;
                 // Eight jobs ticked, one of the first job group and seven of the second.
                 const auto pick = [reg](int group) {
                     // Selecting an entry in the box does not tell the window, so the message that
                     // a user's choice would send is sent as well.
                     reg->m_jobGroupCombo->SelectItem(group);
                     reg->SendMsg(reg->m_jobGroupCombo, UM_COMBOBOX_SELECTED, group, 0, 0);
                 };
                 pick(1);
                 reg->m_jobChecks[1].at(5)->SetCheck(1);
                 pick(2);
                 // Jobs 11 to 17 are seven. With the one of the first group they make eight, the
                 // number in the refusal, so ticks of both groups are counted together.
                 for (std::int16_t word = 11; word <= 17; ++word) reg->m_jobChecks[2].at(word)->SetCheck(1);
                 reg->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
                 g_session.m_partyBookingList.m_regionNames.clear();
                 g_session.m_partyBookingList.m_regionMaps.clear();
             });
         },
         {"%8   jobs|"}},
        {"the pick-up pop-up's text",
         {{153, "%-8s|%03d%%"}},
         [](Fx& f) -> std::vector<std::string> {
             // The same packet and text as the pick-up line in the chat, read here from the pop-up
             // that the handler opens besides it.
             NameTonic();
             f.Feed(&CGameMode::OnPickupAck, Pickup(5, 3, kTonic));
             const auto* popup = dynamic_cast<const UITimedPopupWnd*>(windowMgr.GetWindow(WID_TIMEDPOPUP));
             return {popup ? popup->m_measureText : "no pop-up"};
         },
         {"Tonic   |003%"}},
        {"the guild member menu's party invitation",
         {{1330, "%%%-6s|"}},
         [](Fx&) -> std::vector<std::string> {
             auto* page = dynamic_cast<UIGuildMemberWnd*>(windowMgr.MakeWindow(WID_GUILDMEMBER));
             if (!page) return {"no page"};
             GuildMemberInfo member;
             member.m_characterId = 88;
             member.m_name = "Cy";
             // The member is online and is the selected row, and the user leads the party while
             // the menu is made. The invitation is the last entry.
             member.m_online = 1;
             page->m_members = {member};
             page->m_curSel = 0;
             g_session.m_isPartyLeader = 1;
             page->SendMsg(nullptr, UIGuildMemberWnd::UM_OPENMENU, 0, 0, 0);
             g_session.m_isPartyLeader = 0;
             return {page->m_menuItems.empty() ? "no menu" : page->m_menuItems.back().m_text};
         },
         {"%Cy    |"}},
        {"the instance dungeon's heading and place in the queue",
         {{1337, "%-4s|%%"}, {1342, "%%%4s|"}},
         [](Fx&) -> std::vector<std::string> {
             g_memorialDunInfo.name = "Crypt";
             // Progress 0 with a waiting rank of 7: the body is then the one line with the place
             // in the queue. The heading is longer than its field of four and gets no padding.
             g_memorialDunInfo.progress = 0;
             g_memorialDunInfo.waitingRank = 7;
             auto* w = dynamic_cast<UIMemorialDunWnd*>(windowMgr.MakeWindow(WID_MEMORIALDUN));
             std::vector<std::string> out = {UIMemorialDunWnd::HeadingText()};
             if (w)
                 for (const UIMemorialDunWnd::Line& line : w->BodyLines()) out.push_back(line.text);
             // The record is global, so an empty one replaces it for later rows.
             g_memorialDunInfo = MemorialDunInfo();
             return out;
         },
         {"^4169E1[Crypt]^000000|%", "%   7|"}},
        {"a companion's new name asked about",
         {{1500, "%%%-5s?"}},
         [](Fx&) {
             return BoxTexts([] {
                 auto* box = new UIFormEditBox;
                 box->Create(80, 16);
                 // The new name differs from "Old", and the question is made from text 1500 with
                 // the name in the edit box.
                 box->SetText("Fido");
                 windowMgr.AddWindow(box);
                 companionwnd::ConfirmRename(box, "Old", 1499, 1500);
             });
         },
         {"%Fido ?"}},
    };
    for (const FillRow& row : rows) {
        // The test framework sets up and tears down once per test, not per row. Tearing down first
        // undoes its set-up or that of the row before, and its own tear-down at the end matches
        // the last SetUp here.
        TearDown();
        SetUp();
        // Rows without texts of their own keep whatever SetUp left in place.
        if (!row.texts.empty()) UseTexts(row.texts);
        const std::vector<std::string> made = row.fill(*this);
        // An empty expectation: the fill returned the program's text and then the one it should be.
        if (row.expected.empty()) {
            // The size must hold before both elements are used. A row that failed early returns a
            // single text such as "no item" and stops the test here.
            ASSERT_EQ(made.size(), 2u) << row.name;
            EXPECT_EQ(made[0], made[1]) << row.name;
        } else {
            EXPECT_EQ(made, row.expected) << row.name;
        }
    }
}
