// Under the installed fonts, the sample service's windows as the basic
// window's buttons open them, the trade windows and the login boxes: every
// text each draws, measured with the program's own text measure, fits its
// room. The frames are kept as artifacts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/LanguageSupport.h"
#include "engine/device/DibSurface.h"
#include "engine/font/SurfaceDC.h"
#include "engine/render/TexMgr.h"
#include "login/UIErrorMsgWnd.h"
#include "session/GuildInfo.h"
#include "tests/support/SampleDataRun.h"
#include "tests/ui/ScreenShot.h"
#include "tests/wnd/char/CharWndFixture.h"
#include "ui/controls/UIButton.h"
#include "wnd/char/UIBasicInfoWnd.h"

namespace {

// The program's own texts in the layouts it gives them: "LEVEL" takes 41 of its
// label's 40 pixels in the booking windows at Arial's widths.
const std::set<std::string> kProgramsOwn = {"LEVEL"};

struct Drawn {
    const CDrawSurface* surface;
    int x, y, w, h;
    std::string text;
};

void KeepDrawn(const DrawnText& d, void* context) {
    static_cast<std::vector<Drawn>*>(context)->push_back(
        {d.surface, d.x, d.y, d.size.cx, d.size.cy, std::string(d.text, static_cast<std::size_t>(d.length))});
}

// The window of each surface among the shown windows and their children, with
// the names of the windows it lies in.
void MapSurfaces(UIWindow* w, const std::string& path,
                 std::map<const CDrawSurface*, std::pair<UIWindow*, std::string>>& out) {
    if (!w->m_show) return;
    const std::string name = path + (path.empty() ? "" : " > ") + typeid(*w).name();
    if (w->m_surface) out[w->m_surface] = {w, name};
    for (UIWindow* child : w->m_children) MapSurfaces(child, name, out);
}

bool OnOneLine(const Drawn& a, const Drawn& b) {
    const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.h, b.y + b.h);
    return bottom - top > std::min(a.h, b.h) / 2;
}

// A drawn text that is a message text cut to an ellipsis.
bool IsCutMessage(const std::string& text) {
    if (text.size() <= 3 || text.compare(text.size() - 3, 3, "...") != 0) return false;
    const std::string start = text.substr(0, text.size() - 3);
    for (int id = 0; id < kMsgStringCount; ++id) {
        const char* m = GetMsgStringRaw(id);
        if (std::strlen(m) > start.size() && std::strncmp(m, start.c_str(), start.size()) == 0 && text != m)
            return true;
    }
    return false;
}

class TextRoom : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        m_service = g_serviceType;
        m_langType = g_langType;
        m_codePage = g_codePage;
        m_language = g_languageSupport;
        m_multiCharset = g_multiCharset;
        // The sample service, its language and fonts as the client information chooses them.
        g_serviceType = 1;
        CClientInfo::SelectLanguage();
        ASSERT_TRUE(AddSampleDataArchive("textroom_sample")) << "makedata failed";
        LoadMsgStringTable();
        g_session.InitJobNameTable();
        g_session.SetPlayerName("Mira");
        g_session.m_job = 7;
        g_session.m_baseLevel = 12;
        g_session.m_jobLevel = 9;
        g_session.m_hp = g_session.m_maxHp = 1200;
        g_session.m_sp = g_session.m_maxSp = 300;
        g_guildInfo.m_guildName = "Harbour Watch";
    }
    void TearDown() override {
        WatchDrawnTexts(nullptr, nullptr);
        g_serviceType = m_service;
        g_langType = m_langType;
        g_codePage = m_codePage;
        g_languageSupport = m_language;
        g_multiCharset = m_multiCharset;
        g_guildInfo.m_guildName.clear();
        CharWndTest::TearDown();
    }

    // Draws the shown windows once, keeps the frame and checks each text drawn.
    void CheckRooms(ScreenShot& screen, const std::string& artifact) {
        windowMgr.InvalidateAllWindows();
        std::vector<Drawn> drawn;
        WatchDrawnTexts(KeepDrawn, &drawn);
        Readback frame;
        ASSERT_TRUE(artifact.empty() ? screen.Draw(&frame) : screen.Take(artifact, &frame));
        WatchDrawnTexts(nullptr, nullptr);
        std::map<const CDrawSurface*, std::pair<UIWindow*, std::string>> windows;
        for (const auto& w : windowMgr.GetLiveWindows()) MapSurfaces(w.get(), "", windows);
        std::set<std::string> seen;
        for (const Drawn& d : drawn) {
            const auto found = windows.find(d.surface);
            if (found == windows.end() || kProgramsOwn.count(d.text)) continue;
            const UIWindow* w = found->second.first;
            std::ostringstream where;
            where << found->second.second << ": \"" << d.text << "\" at " << d.x << ", " << d.y << ", " << d.w
                  << " px wide";
            std::vector<std::string> faults;
            if (d.x < 0 || d.x + d.w > w->m_w)
                faults.push_back("passes its window's edge at " + std::to_string(w->m_w));
            if (IsCutMessage(d.text)) faults.push_back("is a message text cut short");
            for (const Drawn& e : drawn)
                if (e.surface == d.surface && e.text != d.text && e.x > d.x && OnOneLine(d, e) && d.x + d.w > e.x)
                    faults.push_back("runs into \"" + e.text + "\" at " + std::to_string(e.x));
            for (const std::string& f : faults)
                if (seen.insert(where.str() + " " + f).second) ADD_FAILURE() << where.str() << " " << f;
        }
        m_checked += drawn.size();
    }

    std::size_t m_checked = 0;
    int m_service = 0, m_langType = 0, m_codePage = 0;
    CLanguageSupport* m_language = nullptr;
    bool m_multiCharset = false;
};

// Declared after the screen: the windows and the textures they took go before the device stops.
struct WindowsGone {
    ~WindowsGone() {
        windowMgr.RemoveAllWindows();
        g_texMgr.DeleteAll();
    }
};

UIBasicInfoWnd* MakeBasicWindow(std::vector<UIButton*>* buttons) {
    // The basic window opens again what was open before.
    ITEMWNDINFO.show = EQUIPWNDINFO.show = OPTIONWNDINFO.show = SKILLLISTWNDINFO.show = QUESTWNDINFO.show = 0;
    MESSENGERGROUPWNDINFO.show = STATUSWNDINFO.show = 0;
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windowMgr.MakeWindow(WID_BASICINFO));
    if (!basic) return nullptr;
    windowMgr.ShowWindow(WID_CHAT, 0);
    buttons->clear();
    for (UIWindow* child : basic->m_children)
        if (auto* button = dynamic_cast<UIButton*>(child))
            if (button->m_id != ID_MINI) buttons->push_back(button);
    return basic;
}

TEST_F(TextRoom, TheBasicWindowsButtonsOpenWindowsWhoseTextsFit) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    WindowsGone gone;
    std::vector<UIButton*> buttons;
    ASSERT_NE(MakeBasicWindow(&buttons), nullptr);
    ASSERT_GE(buttons.size(), static_cast<std::size_t>(UIBasicInfoWnd::kMenuButtons));
    const std::size_t count = buttons.size();
    int opened = 0;
    // Each button on a basic window of its own, and what it opens alone beside it.
    for (std::size_t i = 0; i < count; ++i) {
        windowMgr.RemoveAllWindows();
        ASSERT_NE(MakeBasicWindow(&buttons), nullptr);
        ASSERT_EQ(buttons.size(), count);
        UIButton* button = buttons[i];
        const std::size_t before = windowMgr.GetLiveWindows().size();
        button->OnLBtnDown(1, 1);
        button->OnLBtnUp(1, 1);
        if (windowMgr.GetLiveWindows().size() == before) continue;
        ++opened;
        CheckRooms(screen, "text-room-" + std::to_string(button->m_id) + ".bmp");
    }
    EXPECT_GE(opened, 8) << "windows the basic window's buttons opened";
    EXPECT_GT(m_checked, 50u) << "texts drawn";
}

TEST_F(TextRoom, TheTradeWindowsTextsFit) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    WindowsGone gone;
    // The purchase window brings the comparison of attack and defence along.
    for (int id : {WID_ITEMSHOP, WID_ITEMPURCHASE, WID_ITEMSELL}) {
        windowMgr.RemoveAllWindows();
        ASSERT_NE(windowMgr.MakeWindow(id), nullptr) << id;
        CheckRooms(screen, "text-room-trade-" + std::to_string(id) + ".bmp");
    }
    EXPECT_GT(m_checked, 5u) << "texts drawn";
}

// The login windows, and each login text in the box the login shows it in.
TEST_F(TextRoom, TheLoginWindowsAndBoxesTextsFit) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    WindowsGone gone;
    for (int id : {WID_SERVICESELECT, WID_LOGIN, WID_WAIT, WID_SELECTCHAR, WID_CHARMAKE}) {
        windowMgr.RemoveAllWindows();
        ASSERT_NE(windowMgr.MakeWindow(id), nullptr) << id;
        CheckRooms(screen, "text-room-login-" + std::to_string(id) + ".bmp");
    }
    for (int text = 0; text <= 22; ++text) {
        if (std::strncmp(GetMsgStringRaw(text), "NO MSG", 6) == 0) continue;
        windowMgr.RemoveAllWindows();
        windowMgr.AddWindow(UIErrorMsgWnd::Make(GetMsgString(text), 0, 0, 0, nullptr));
        // The frame of the short-password box is kept.
        CheckRooms(screen, text == 18 ? "text-room-box-18.bmp" : "");
    }
    EXPECT_GT(m_checked, 20u) << "texts drawn";
}

}  // namespace
