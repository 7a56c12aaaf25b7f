// The warp list, the number input, compass marks, the NPC illustration, the
// monster information window and coloured talk.
#include "tests/zone/ExtrasFixture.h"
#include "ui/controls/UIListBox.h"
#include "wnd/char/UIMonInfoWnd.h"
#include "wnd/social/UISelectDestWnd.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// The skill id 27 comes first, then one 16-byte field for each map name. The cases pass four
// names, and a name of 16 letters leaves no NUL in its field.
std::vector<std::uint8_t> Warp(const std::vector<std::string>& names) {
    Packet p(0x011c);
    p.U16(27);
    for (const std::string& name : names) p.Text(name, 16);
    return p.bytes;
}
// The number is the key under which a mark is kept. The type says what to do with it: 0 and 1 set
// a mark, 2 removes it.
std::vector<std::uint8_t> Compass(std::uint32_t type, int x, int y, int number, std::uint32_t colour) {
    return Packet(0x0144).U32(50).U32(type).U32(x).U32(y).U8(number).U32(colour).bytes;
}
std::vector<std::uint8_t> Talk(std::uint32_t speaker, std::uint32_t colour, const std::string& text) {
    return Variable(0x02c1).U32(speaker).U32(colour).Raw(text).Length().bytes;
}
// The 25 bytes after the job are filler that counts up from 0. The tests check only whether the
// window opens, not what it shows.
std::vector<std::uint8_t> MonsterInfo(int job) {
    Packet p(0x018c);
    p.U16(job);
    for (int i = 0; i < 25; ++i) p.U8(i);
    return p.bytes;
}

class NpcExtras : public ExtrasFixture {};

}  // namespace

// The warp list closes the destination window and makes it anew: the rows
// and the skill of the real window, "cancel" last.
TEST_F(NpcExtras, TheWarpListFillsANewDestinationWindow) {
    // Empty names give no row, and "cancel" is added even when all four are empty, so the list is
    // never without a choice.
    const struct {
        const char* name;
        std::vector<std::string> maps;
        std::vector<std::string> rows;
    } cases[] = {
        {"each name, then cancel", {"alpha", "", "beta", ""}, {"alpha", "beta", "cancel"}},
        {"four empty names", {"", "", "", ""}, {"cancel"}},
        {"names fill their whole field", {"abcdefghijklmnop", "", "", ""}, {"abcdefghijklmnop", "cancel"}},
    };
    for (const auto& c : cases) {
        auto* old = KeepWindow<UISelectDestWnd>(WID_SELECTDEST);
        // This row must be gone afterwards. It would still be in the list if the handler filled
        // the old window instead of a new one.
        old->SendMsg(nullptr, UISelectDestWnd::UM_ADDMENUITEM, reinterpret_cast<std::intptr_t>("old"), 0, 0);
        Feed(&CGameMode::OnWarpList, Warp(c.maps));
        auto* list = dynamic_cast<UISelectDestWnd*>(windowMgr.GetWindow(WID_SELECTDEST));
        ASSERT_NE(list, nullptr) << c.name;
        EXPECT_EQ(list->m_names, c.rows) << c.name;
        EXPECT_EQ(list->m_skillId, 27) << c.name;
        ASSERT_NE(list->m_list, nullptr);
        // The names kept by the window and the rows of its list box have to agree in number, since
        // the two are held separately.
        EXPECT_EQ(list->m_list->RowCount(), static_cast<int>(c.rows.size())) << c.name;
    }
    // The monster information window is made anew for each packet: the real one.
    Feed(&CGameMode::OnMonsterInfo, MonsterInfo(1002));
    EXPECT_NE(dynamic_cast<UIMonInfoWnd*>(windowMgr.GetWindow(WID_MONINFO)), nullptr);
}

TEST_F(NpcExtras, ListsInputsWindowsAndTalk) {
    // Puts NPC 50 in sight. Number input for 51 therefore opens nothing, and coloured talk by 50
    // also reaches the actor itself.
    const auto npc = [](Fx& f) { f.AddActor(50, 100); };
    // Coloured talk goes to chat window 1 and, if the speaker is in sight, to the actor as message
    // 7. The colour is logged in decimal, so 0x123456 reads 1193046. An ignored speaker is
    // silenced in both places even when in sight, while an empty text still gives a chat line.
    RunRows({
        {"number input for an NPC in sight", &CGameMode::OnNpcInputNumber, Packet(0x0142).U32(50).bytes, npc,
         {"W56.28:50,0,0"}},
        {"number input for an NPC out of sight", &CGameMode::OnNpcInputNumber, Packet(0x0142).U32(51).bytes, npc, {}},
        {"monster information of a hidden job", &CGameMode::OnMonsterInfo, MonsterInfo(1286), nullptr, {}},
        {"coloured talk", &CGameMode::OnColorTalk, Talk(50, 0x123456, "hey"), npc,
         {"W1.37:hey,1193046,0", "A50.7:hey,1193046"}},
        {"coloured talk ends at the packet's end", &CGameMode::OnColorTalk, Talk(50, 7, "no nul"), nullptr,
         {"W1.37:no nul,7,0"}},
        {"coloured talk of an ignored speaker", &CGameMode::OnColorTalk, Talk(50, 7, "hey"),
         [](Fx& f) { f.AddActor(50), g_session.AddIgnoreId(50); }, {}},
        {"coloured talk without a text", &CGameMode::OnColorTalk, Talk(50, 7, ""), nullptr, {"W1.37:,7,0"}},
    });
}

TEST_F(NpcExtras, CompassMarksAreSetReplacedAndRemoved) {
    Feed(&CGameMode::OnCompass, Compass(1, 10, 20, 3, 0x00ff8040));
    ASSERT_EQ(m_mode.m_compassMarks.count(3), 1u);
    const auto& mark = m_mode.m_compassMarks.at(3);
    EXPECT_EQ(mark.x, 10);
    EXPECT_EQ(mark.y, 20);
    EXPECT_EQ(mark.type, 1);
    // The packet's colour has a zero top byte, and the handler sets that byte to ff: 0x00ff8040
    // becomes 0xffff8040.
    EXPECT_EQ(mark.colour, 0xffff8040u) << "alpha forced";
    EXPECT_EQ(mark.setTime, 100000u);
    // The clock moves on so that the next packet for number 3 can be seen to renew the set time,
    // from 100000 to 100050, besides moving the mark.
    m_clock.Advance(50);
    Feed(&CGameMode::OnCompass, Compass(0, 11, 21, 3, 0));
    EXPECT_EQ(m_mode.m_compassMarks.size(), 1u);
    EXPECT_EQ(m_mode.m_compassMarks.at(3).x, 11);
    EXPECT_EQ(m_mode.m_compassMarks.at(3).setTime, 100050u);
    Feed(&CGameMode::OnCompass, Compass(2, 0, 0, 9, 0));
    EXPECT_EQ(m_mode.m_compassMarks.size(), 1u) << "removing an absent mark changes nothing";
    Feed(&CGameMode::OnCompass, Compass(2, 0, 0, 3, 0));
    EXPECT_TRUE(m_mode.m_compassMarks.empty());
    // Marks live in the mode alone, so no window is sent a message for them.
    EXPECT_TRUE(Take().empty());
}

TEST_F(NpcExtras, TheIllustrationTakesItsExtensionAndItsPosition) {
    // ".bmp" is added only when the name does not already end in it. Letter case is ignored in
    // that test and kept in the result, so "face.BMP" stays as it is. An empty name still gets the
    // extension, and the position byte 255 is stored as -1.
    struct Case {
        const char* name;
        bool longForm;
        int position;
        const char* stored;
        int storedPosition;
    } cases[] = {
        {"face", false, 2, "face.bmp", 2},
        {"face.BMP", false, 1, "face.BMP", 1},
        {"abcdefghijklmnop", false, 255, "abcdefghijklmnop.bmp", -1},
        {"long\\path\\face.bmp", true, 3, "long\\path\\face.bmp", 3},
        {"", true, 255, ".bmp", -1},
    };
    for (const Case& c : cases) {
        // The long form has a 64-byte name field and the short form 16 bytes, so the packet must
        // go to its matching handler. Both store into the same two members, and each case
        // overwrites the one before.
        const auto bytes = c.longForm ? Packet(0x01b3).Text(c.name, 64).U8(c.position).bytes
                                      : Packet(0x0145).Text(c.name, 16).U8(c.position).bytes;
        Feed(c.longForm ? &CGameMode::OnNpcIllust2 : &CGameMode::OnNpcIllust, bytes);
        EXPECT_EQ(m_mode.m_cutInImage, c.stored) << c.name;
        EXPECT_EQ(m_mode.m_cutInPosition, c.storedPosition) << c.name;
    }
}
