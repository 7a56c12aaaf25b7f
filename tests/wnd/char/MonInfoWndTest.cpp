// The monster information window: made by the program's own game mode for
// each scan packet (none for the excluded jobs), what it reads of the record,
// and its OK and Enter.
#include "tests/wnd/char/CharWndFixture.h"

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "res/core/ByteReader.h"
#include "wnd/char/UIMonInfoWnd.h"

namespace {

// Packet 0x018c: job, level, size, HP (4), defence, race, magic defence, element, nine resistance bytes.
std::vector<std::uint8_t> Scan(int job, int level, int size, std::int32_t hp, int race, int element,
                               std::uint8_t firstResistance = 0) {
    // The packet id goes in low byte first, so 0x018c starts the packet as 8c 01.
    std::vector<std::uint8_t> p = {0x8c, 0x01};
    // Masking keeps the low 16 bits in two's complement, so a negative field survives the trip: -7
    // is written as f9 ff and reads back as -7 from a signed 16-bit read.
    const auto u16 = [&](int v) {
        p.push_back(static_cast<std::uint8_t>(v & 0xff));
        p.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    };
    u16(job);
    u16(level);
    u16(size);
    // The cast to unsigned comes before the shift so that a negative HP gives plain bit patterns:
    // -5 is sent as fb ff ff ff.
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(hp) >> (8 * i)));
    u16(31);  // defence
    u16(race);
    u16(12);  // magic defence
    u16(element);
    p.push_back(firstResistance);
    // Resistances 1 to 8 become 101 to 108, each different, so a read at a wrong offset shows up;
    // the last one is checked as 108.
    for (int i = 1; i < 9; ++i) p.push_back(static_cast<std::uint8_t>(100 + i));
    return p;
}

// The pointers are borrowed from the window manager and hold only until a window is removed, which
// is why the tests ask again after ProcessInput. The order is that of the live window list, and
// the first test relies on the earlier scan coming first.
std::vector<UIMonInfoWnd*> InfoWindows() {
    std::vector<UIMonInfoWnd*> out;
    for (const auto& window : windowMgr.GetLiveWindows())
        if (auto* info = dynamic_cast<UIMonInfoWnd*>(window.get())) out.push_back(info);
    return out;
}

class MonInfoWnd : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        // The expected size and element texts are looked up with GetMsgString in the test body, so
        // the table has to be loaded before that.
        LoadMsgStringTable();
        g_session.InitJobNameTable();
    }
    bool Feed(std::vector<std::uint8_t> packet) {
        ByteReader r(packet.data(), packet.size());
        return m_game.HandleZonePacket(r);
    }
    CGameMode m_game;
};

TEST_F(MonInfoWnd, EachScanOpensAWindowOfItsOwnExceptForTheExcludedJobs) {
    EXPECT_TRUE(Feed(Scan(1002, 3, 0, 60, 2, 3)));
    EXPECT_TRUE(Feed(Scan(1031, 9, 1, 400, 5, 1)));
    // An excluded job still counts as a handled packet: the result is true, and only the missing
    // window tells it from the two scans above.
    for (const int excluded : {1285, 1286, 1287, 1829, 1830}) EXPECT_TRUE(Feed(Scan(excluded, 1, 0, 1, 0, 0)));
    const std::vector<UIMonInfoWnd*> windows = InfoWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (UIMonInfoWnd* info : windows) {
        EXPECT_EQ(info->m_x, 0);
        EXPECT_EQ(info->m_y, 0);
        EXPECT_EQ(info->m_w, 400);
        EXPECT_EQ(info->m_h, 200);
    }
    EXPECT_EQ(windows[0]->Job(), 1002);
    EXPECT_EQ(windows[1]->Job(), 1031);
    EXPECT_EQ(windows[1]->Hp(), 400);
    // OK removes only its own window; Enter is OK.
    windows[0]->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    windows[1]->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);  // nothing: no cancel button
    // ProcessInput runs before each count, so a removal that the message merely queued would have
    // been carried out as well.
    windowMgr.ProcessInput();
    ASSERT_EQ(InfoWindows().size(), 1u);
    InfoWindows()[0]->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    windowMgr.ProcessInput();
    EXPECT_TRUE(InfoWindows().empty());
}

TEST_F(MonInfoWnd, TheRecordReadsSignedFieldsAndNamesInRange) {
    // Size n gives message 443 + n for 0 to 2. The element is taken modulo 20 and gives message
    // 414 + n, so 3 and 23 both give 417, and 29 gives 9 and message 423. Values outside the
    // tables, negative ones included, give an empty text.
    const struct {
        int size, race, element;
        std::int32_t hp;
        std::uint8_t resistance;
        std::string sizeText, raceText, elementText;
    } kCases[] = {
        {0, 2, 3, 60, 0, GetMsgString(443), "Animal", GetMsgString(417)},
        {2, 9, 23, 1000000, 200, GetMsgString(445), "Dragon", GetMsgString(417)},  // element 23 mod 20 = 3
        {3, 12, 10, 7, 255, "", "", ""},                                           // beyond every table
        {-1, 0, 29, -5, 1, "", "Unknown", GetMsgString(423)},
        {1, -2, -3, 0, 0, GetMsgString(444), "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.size) + "/" + std::to_string(c.race) + "/" + std::to_string(c.element));
        // The window of the pass before is still open with job -7, so a job of 0 here also shows
        // that MakeWindow gave a new window.
        UIMonInfoWnd* info = dynamic_cast<UIMonInfoWnd*>(windowMgr.MakeWindow(WID_MONINFO));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Job(), 0) << "all fields 0 before a record";
        // The record travels as a bare address inside an integer, so the vector needs a name that
        // keeps its bytes alive through the SendMsg call.
        const std::vector<std::uint8_t> packet = Scan(-7, -2, c.size, c.hp, c.race, c.element, c.resistance);
        info->SendMsg(nullptr, UIMonInfoWnd::kSetMonsterInfo, reinterpret_cast<std::intptr_t>(packet.data()), 0, 0);
        EXPECT_EQ(info->Job(), -7);
        EXPECT_EQ(info->Level(), -2);
        EXPECT_EQ(info->Hp(), c.hp);
        EXPECT_EQ(info->Defence(), 31);
        EXPECT_EQ(info->MagicDefence(), 12);
        EXPECT_EQ(info->Resistance(0), c.resistance);
        EXPECT_EQ(info->Resistance(8), 108);
        EXPECT_EQ(info->SizeText(), c.sizeText);
        EXPECT_EQ(info->RaceText(), c.raceText);
        EXPECT_EQ(info->ElementText(), c.elementText);
        info->OnDraw();  // a monster without sprite files: the texts only
        info->SendMsg(nullptr, UIMonInfoWnd::kSetMonsterInfo, 0, 0, 0);  // no record: kept
        EXPECT_EQ(info->Job(), -7);
    }
}

}  // namespace
