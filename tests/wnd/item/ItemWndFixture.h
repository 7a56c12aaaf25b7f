// The item windows as the program makes them (UIWindowMgr::MakeWindow) under a
// game mode that is the mode manager's current mode: the test body runs as the
// mode's Run, the mode's packets go to a recorder, modal boxes are recorded
// and answered as cancelled, and the clock is a fake one.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "tests/support/FakeClock.h"
#include "tests/support/KeptWindows.h"
#include "ui/DockMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"

namespace item_test {

inline std::function<void(CGameMode&)>& Body() {
    static std::function<void(CGameMode&)> body;
    return body;
}

// The game mode with its map steps left out: Run is the test's body.
class BodyMode : public CGameMode {
public:
    void OnInit(const char*) override {}
    int Run() override {
        if (Body()) Body()(*this);
        g_modeMgr.Quit();
        return 0;
    }
    void OnExit() override {}
};

inline std::vector<std::vector<std::uint8_t>>& Sent() {
    static std::vector<std::vector<std::uint8_t>> sent;
    return sent;
}

inline std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

inline ItemInfo Item(int index, int id, int type, int count, int price = 10, int toPay = -1) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_itemType = type;
    item.m_num = count;
    item.m_price = price;
    item.m_discountPrice = toPay < 0 ? price : toPay;
    item.m_isIdentified = 1;
    return item;
}

// Kept under WID_CHAT: the chat lines the windows write, in order.
class ChatLineProbe : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t, std::intptr_t,
                          std::intptr_t = 0) override {
        if (message == UM_SETCHATLINE && a) lines.emplace_back(reinterpret_cast<const char*>(a));
        return 0;
    }
    std::vector<std::string> lines;
};

class ItemWndFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_quit = 0;
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new BodyMode; });
        g_serviceType = 0;
        LoadMsgStringTable();
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        windowMgr.SetScreenSize(640, 480);
        windowMgr.M_ISDRAGALL = 0;
        g_session.ClearInventory();
        g_session.ClearNpcTradeLists();
        g_session.m_money = 0;
        g_session.m_cashPoints = g_session.m_cashPoints2 = 0;
        Sent().clear();
        Boxes().clear();
        SetGamePacketSink([](const std::uint8_t* data, int length) { Sent().emplace_back(data, data + length); });
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
            Boxes().emplace_back(text ? text : "");
            return nullptr;
        });
    }
    void TearDown() override {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        windowMgr.SetModalBoxMaker(nullptr);
        SetGamePacketSink(nullptr);
        Body() = nullptr;
        g_modeMgr.Reset();
        g_quit = 0;
    }
    // Runs the body with the game mode current.
    static void InGame(const std::function<void(CGameMode&)>& body) {
        bool ran = false;
        Body() = [&](CGameMode& mode) {
            ran = true;
            body(mode);
        };
        g_quit = 0;
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new BodyMode; });
        g_modeMgr.Run(MODE_GAME, "sample.rsw");
        EXPECT_TRUE(ran);
    }
    static int Count(std::uint16_t id) {
        int n = 0;
        for (const auto& p : Sent()) n += p.size() >= 2 && (p[0] | (p[1] << 8)) == id;
        return n;
    }
    static const std::vector<std::uint8_t>* Find(std::uint16_t id) {
        for (const auto& p : Sent())
            if (p.size() >= 2 && (p[0] | (p[1] << 8)) == id) return &p;
        return nullptr;
    }
    // A mouse press at a window-local point, then the release at a point of another window.
    static void DragTo(CGameMode& mode, UIWindow* from, int x, int y, UIWindow* to, int tx, int ty) {
        from->OnLBtnDown(x, y);
        mode.DropDraggedAt(to->m_x + tx, to->m_y + ty);
    }

    FakeClock m_clock{100000};
};

}  // namespace item_test
