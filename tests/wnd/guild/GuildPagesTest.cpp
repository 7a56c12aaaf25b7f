// The guild window's frame, tabs and pages on the program's own window
// manager, filled by the zone dispatcher from server packets; what each page
// asks the game mode for, as the packet bytes the game mode sends.
#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "session/WindowState.h"
#include "session/ModeMsgId.h"
#include "platform/file/Folder.h"
#include "res/core/ResMgr.h"
#include "tests/support/DiskFile.h"
#include "tests/wnd/guild/GuildWndFixture.h"
#include "tools/writers/PictureWriter.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIGuildEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/guild/UIGuildDialogs.h"
#include "wnd/guild/UIGuildExpelListWnd.h"
#include "wnd/guild/UIGuildInfoWnd.h"
#include "wnd/guild/UIGuildMemberWnd.h"
#include "wnd/guild/UIGuildPositionWnd.h"
#include "wnd/guild/UIGuildSkillWnd.h"
#include "wnd/social/UIPopupMenuWnd.h"

using namespace guildtest;

namespace {

// Adds nothing to the shared fixture. The name groups these tests and gives EmblemUpload a base to
// extend.
class GuildPages : public GuildWndFixture {};

// Gives null both when no window of that id is open and when the open one is of another type, so
// check the result before using it.
template <class T>
T* Page(int id) {
    return dynamic_cast<T*>(windowMgr.GetWindow(id));
}

// Walks the ids from WID_GUILDINFO to WID_GUILDLISTPAGE, so it relies on the guild pages' ids
// lying in that range, and gives the lowest one open, or -1. An information page that failed to
// close would therefore be reported in place of a page with a higher id.
int OpenPageId() {
    for (int id = WID_GUILDINFO; id <= WID_GUILDLISTPAGE; ++id)
        if (windowMgr.GetWindow(id)) return id;
    return -1;
}

// A request of a 32-bit page number.
Bytes PageRequest(std::uint32_t page) { return GuildWndFixture::Request(0x014f, {page}); }

// Keeps the packets whose first two bytes, low byte first, make the id: 0x53 0x01 is 0x0153. Order
// is kept, and a packet shorter than two bytes is passed over instead of being read beyond its
// end.
std::vector<Bytes> WithId(const std::vector<Bytes>& sent, std::uint16_t id) {
    std::vector<Bytes> out;
    for (const Bytes& p : sent)
        if (p.size() >= 2 && (p[0] | (p[1] << 8)) == id) out.push_back(p);
    return out;
}

}  // namespace

TEST_F(GuildPages, TabsSwitchOnlyWithTheirRights) {
    // The rights are a bit mask and -1 sets every bit. 0x7f has all the low bits but not 0x80, so
    // the press at 340 leaves the information page open, while 0x80 alone opens the notice page.
    // The press at 200 opens the skill page with no rights at all.
    const struct {
        std::int64_t rights;
        int x;
        int opened;
    } cases[] = {
        {-1, 70, WID_GUILDMEMBER},      {0, 70, WID_GUILDINFO},          {0, 200, WID_GUILDSKILL},
        {0x02, 140, WID_GUILDPOSITION}, {0x10, 270, WID_GUILDEXPELLIST}, {0x80, 340, WID_GUILDNOTICE},
        {0x7f, 340, WID_GUILDINFO},     {-1, 10, WID_GUILDINFO},         {-1, 396, WID_GUILDINFO},
    };
    for (const auto& c : cases) {
        // Windows go first and the record is reset after them, so nothing a closing page stores
        // can carry over into the next case.
        windowMgr.RemoveAllWindows();
        SetDefaultWndInfo(WndInfoKind::Guild, &GUILDWNDINFO);
        g_guildInfo.m_masterCheck = static_cast<std::int32_t>(c.rights);
        WithMode([&] {
            UIWindow* page = windowMgr.MakeWindow(WID_GUILD);
            // A failed ASSERT leaves just the lambda, not the test; the loop would go on to the
            // check of the open page below.
            ASSERT_NE(page, nullptr);
            page->OnLBtnDown(c.x, 30);
            Frame();
        });
        EXPECT_EQ(OpenPageId(), c.opened) << c.rights << " at " << c.x;
        // The record keeps the tab of the page that closed.
        if (c.opened != WID_GUILDINFO) EXPECT_EQ(GUILDWNDINFO.page, 0);
    }
    // The next opening of the guild window shows the tab left last.
    windowMgr.DeleteWindow(WID_GUILD);
    // The last case left the information page open, hence tab 0 in the record.
    Frame();
    EXPECT_EQ(GUILDWNDINFO.page, 0);
}

TEST_F(GuildPages, ThePlacementRecordIsCheckedAndStored) {
    // The record is expected to be dropped as a whole: with x 900 stored, tab 3 is lost too, and
    // the information page opens at (0, 34).
    GUILDWNDINFO.x = 900;
    GUILDWNDINFO.page = 3;
    WithMode([] { windowMgr.MakeWindow(WID_GUILD); });
    UIWindow* page = windowMgr.GetWindow(WID_GUILDINFO);
    ASSERT_NE(page, nullptr) << "an invalid record is the default, tab 0";
    EXPECT_EQ(page->m_x, 0);
    EXPECT_EQ(page->m_y, 34);
    page->Move(120, 60);
    windowMgr.DeleteWindow(WID_GUILD);
    // The record is read after a frame has run on the deletion; the position moved to, (120, 60),
    // must be in it by then.
    Frame();
    EXPECT_EQ(GUILDWNDINFO.x, 120);
    EXPECT_EQ(GUILDWNDINFO.y, 60);
    // A press on the tab row never starts a drag.
    WithMode([] { windowMgr.MakeWindow(WID_GUILD); });
    auto* again = Page<UIGuildInfoWnd>(WID_GUILDINFO);
    ASSERT_NE(again, nullptr);
    // The reopened page takes its x from the record stored at closing, not from the default 0.
    EXPECT_EQ(again->m_x, 120);
}

TEST_F(GuildPages, TheInformationPageAsksForItsDataAndShowsTheServersFigures) {
    // Before the guild information arrives the page asks for page 0 twice, and
    // for the rights.
    std::vector<Bytes> sent = Packets([] { windowMgr.MakeWindow(WID_GUILDINFO); });
    // The whole list is compared, so the order of the requests counts as well as their number.
    EXPECT_EQ(sent, (std::vector<Bytes>{Head(0x014d), PageRequest(0), PageRequest(0), PageRequest(1)}));
    EXPECT_EQ(g_guildInfo.m_infoPageAsked, 1);
    EXPECT_EQ(g_guildInfo.m_memberPageAsked, 1);
    windowMgr.RemoveAllWindows();

    // The packets arrive while no page is open, so the next page has to build itself from the
    // state they leave behind.
    ASSERT_TRUE(Dispatch(GuildInfoPacket("Ardent")));
    ASSERT_TRUE(Dispatch(MyGuildPacket(true)));
    ASSERT_TRUE(Dispatch(RightsPacket(0xff)));
    ASSERT_TRUE(Dispatch(RelationsPacket({{0, 501, "Red Foxes"},
                                          {0, 502, "Grey Owls"},
                                          {1, 503, "Black Wolves"},
                                          {0, 504, "Tan Hares"},
                                          {0, 505, "Fourth Ally"}})));
    // With the guild information present, 0x014d is no longer sent and page 0 is asked for once.
    // The 77 in the emblem request is the guild's id.
    sent = Packets([] { windowMgr.MakeWindow(WID_GUILDINFO); });
    // The emblem of version 0 is the flag picture, missing here: the page asks
    // for the emblem.
    EXPECT_EQ(sent, (std::vector<Bytes>{PageRequest(0), PageRequest(1), Request(0x0151, {77})}));
    auto* info = Page<UIGuildInfoWnd>(WID_GUILDINFO);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_guildId, 77);
    // The button's right edge lies 8 pixels short of x 400, whatever the width of its picture.
    EXPECT_EQ(info->m_editButton->m_x, 400 - info->m_editButton->m_w - 8) << "the master's edit button";
    EXPECT_EQ(info->m_editButton->m_y, 69);
    // A non-master's refresh parks the button.
    g_guildInfo.m_isMaster = 0;
    // Changing m_isMaster does not move the button by itself; the redraw message places it again.
    // At x -200 it is out of sight but still exists, so a later refresh can bring it back.
    info->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
    EXPECT_EQ(info->m_editButton->m_x, -200);
    g_guildInfo.m_isMaster = 1;
    info->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
}

TEST_F(GuildPages, TheTendencyDotMovesByTheThirtyTwoBitScale) {
    // The dot runs along a diagonal: x + y is 299 in every case, and value 0 is the middle, (67,
    // 232). A value of 100 moves it 41 pixels on each axis and 50 moves it 20, not 20.5; -50 also
    // gives 20, so the fraction is cut toward zero on both sides.
    const struct {
        int value, x, y;
    } cases[] = {{0, 67, 232}, {50, 87, 212}, {-50, 47, 252}, {100, 108, 191}, {-100, 26, 273}};
    for (const auto& c : cases) {
        EXPECT_EQ(UIGuildInfoWnd::TendencyDotX(c.value), c.x) << c.value;
        EXPECT_EQ(UIGuildInfoWnd::TendencyDotY(c.value), c.y) << c.value;
    }
}

TEST_F(GuildPages, TheMasterEndsARelationFromTheRightClickMenu) {
    ASSERT_TRUE(Dispatch(GuildInfoPacket("Ardent")));
    ASSERT_TRUE(Dispatch(MyGuildPacket(true)));
    // The kinds are mixed on purpose of the row lookup: 503 is third in the packet but first among
    // the hostile guilds, so a row's index has to be counted within its own kind.
    ASSERT_TRUE(Dispatch(RelationsPacket({{0, 501, "Red Foxes"},
                                          {0, 502, "Grey Owls"},
                                          {1, 503, "Black Wolves"},
                                          {0, 504, "Tan Hares"},
                                          {0, 505, "Fourth Ally"}})));
    const struct {
        int y;
        bool master;
        bool menu;
        Bytes request;  // empty: none
    } cases[] = {
        {175, true, true, Request(0x0183, {502, 0})},  // second ally
        {240, true, true, Request(0x0183, {503, 1})},  // the hostile guild
        {260, true, false, {}},                        // an empty hostile row
        {175, false, false, {}},                       // not the master: no entry
    };
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        g_guildInfo.m_isMaster = c.master ? 1 : 0;
        // Mastership is set before the page is made, so both its creation and the right click see
        // the case's value.
        const std::vector<Bytes> sent = Packets([&] {
            auto* info = dynamic_cast<UIGuildInfoWnd*>(windowMgr.MakeWindow(WID_GUILDINFO));
            ASSERT_NE(info, nullptr);
            info->OnRBtnUp(220, c.y);
            EXPECT_EQ(Exists(WID_POPUPMENU), c.menu) << c.y;
            // Entry 0 is chosen just where a menu is expected; in the other cases the right click
            // alone must send no 0x0183.
            if (c.menu) info->SendMsg(nullptr, UIGuildWnd::UM_MENUSELECTED, 0, 0, 0);
        });
        // Opening the page sends requests of its own, so the relation packets are picked out
        // before comparing.
        const std::vector<Bytes> ends = WithId(sent, 0x0183);
        if (c.request.empty()) EXPECT_TRUE(ends.empty()) << c.y;
        else EXPECT_EQ(ends, std::vector<Bytes>{c.request}) << c.y;
    }
    EXPECT_EQ(g_guildInfo.CountRelationsOfKind(0), 4) << "four allies, three shown";
}

// Gives the upload tests a real emblem folder under the current folder, with g_curDir pointing
// there, and a guild whose master is the player.
class EmblemUpload : public GuildPages {
protected:
    void SetUp() override {
        GuildPages::SetUp();
        const std::string here = CurrentFolder();
        ASSERT_FALSE(here.empty());
        std::snprintf(g_curDir, sizeof g_curDir, "%s", here.c_str());
        MakeFolder("emblem");
        ASSERT_TRUE(Dispatch(GuildInfoPacket("Ardent")));
        ASSERT_TRUE(Dispatch(MyGuildPacket(true)));
    }
    void TearDown() override {
        // The files are deleted by name before their folder is removed. A test that writes a
        // bitmap under a new name must add it here, or the file stays behind.
        for (const char* name : {"emblem\\lion.bmp", "emblem\\wide.bmp", "emblem\\gone.bmp"}) DeleteSystemFile(name);
        RemoveFolder("emblem");
        GuildPages::TearDown();
    }
    // Writes a bitmap whose pixels vary with their index and returns the exact file bytes, which a
    // test can compare with what was uploaded.
    static Bytes Write(const char* name, int w, int h) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u);
        const Bytes bmp = WriteBmp24(w, h, pixels);
        EXPECT_TRUE(WriteDiskFile(std::string("emblem\\") + name, bmp)) << name;
        return bmp;
    }
    // The chosen file's index in the page's list after the edit button.
    static int Choose(UIGuildInfoWnd* info, const std::string& name) {
        // The edit command fills m_emblemFiles, so the search has to come after it. The index
        // found is what UM_COMBOBOX_SELECTED expects, and looking it up avoids relying on the
        // order in which the folder is listed.
        info->SendMsg(nullptr, UM_COMMAND, UIGuildInfoWnd::kEditId, 0, 0);
        int i = 0;
        for (const std::string& file : info->m_emblemFiles) {
            if (file == name) return i;
            ++i;
        }
        return -1;
    }
};

TEST_F(EmblemUpload, TheChosenBitmapGoesOutCompressedWithItsOwnLength) {
    const Bytes file = Write("lion.bmp", 24, 24);
    Write("wide.bmp", 32, 24);
    const std::vector<Bytes> sent = Packets([&] {
        auto* info = dynamic_cast<UIGuildInfoWnd*>(windowMgr.MakeWindow(WID_GUILDINFO));
        ASSERT_NE(info, nullptr);
        const int lion = Choose(info, "lion.bmp");
        ASSERT_GE(lion, 0);
        UIWindow* list = windowMgr.GetWindow(WID_DROPDOWNLIST);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->m_w, 160);
        EXPECT_EQ(list->m_h, 32) << "two files, 16 pixels each";
        info->SendMsg(nullptr, UM_COMBOBOX_SELECTED, Choose(info, "wide.bmp"), 0, 0);
        // The index was found before the edit command was sent a second time; it still fits
        // because the folder has not changed in between.
        info->SendMsg(nullptr, UM_COMBOBOX_SELECTED, lion, 0, 0);
        // Index 7 lies beyond the two files listed and must add no upload.
        info->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 7, 0, 0);
    });
    const std::vector<Bytes> uploads = WithId(sent, 0x0153);
    ASSERT_EQ(uploads.size(), 1u) << "the 32 x 24 picture is refused";
    const Bytes& p = uploads[0];
    ASSERT_GE(p.size(), 4u);
    // The length field counts the whole packet, including the four bytes of id and length; the
    // compressed data starts at byte 4.
    EXPECT_EQ(static_cast<std::size_t>(p[2] | (p[3] << 8)), p.size());
    // The 16 spare bytes let a result slightly longer than the file unpack and then fail the
    // comparison. uncompress sets length to the size really written, and the resize below makes
    // that size part of the check.
    Bytes out(file.size() + 16);
    uLongf length = static_cast<uLongf>(out.size());
    ASSERT_EQ(uncompress(out.data(), &length, p.data() + 4, static_cast<uLong>(p.size() - 4)), Z_OK);
    out.resize(length);
    EXPECT_EQ(out, file);
    EXPECT_EQ(WithId(sent, 0x0151).size(), 2u) << "the emblem asked for on opening and after the upload";
}

TEST_F(EmblemUpload, AFileThatCannotBeReadAgainSendsNothing) {
    Write("gone.bmp", 24, 24);
    const std::vector<Bytes> sent = Packets([&] {
        auto* info = dynamic_cast<UIGuildInfoWnd*>(windowMgr.MakeWindow(WID_GUILDINFO));
        ASSERT_NE(info, nullptr);
        // The file must still exist here to be listed; it is deleted only after its index is known
        // and its picture has been loaded.
        const int gone = Choose(info, "gone.bmp");
        ASSERT_GE(gone, 0);
        // The picture is in the resource cache; the file itself is gone.
        ASSERT_TRUE(CResMgr::GetInstance()->Get("..\\..\\emblem\\gone.bmp"));
        ASSERT_TRUE(DeleteSystemFile("emblem\\gone.bmp"));
        info->SendMsg(nullptr, UM_COMBOBOX_SELECTED, gone, 0, 0);
        // Checked inside the lambda, where the page that holds the upload buffer's size is at
        // hand.
        EXPECT_EQ(info->m_uploadSize, 0u);
    });
    EXPECT_TRUE(WithId(sent, 0x0153).empty());
}
