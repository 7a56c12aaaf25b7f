// The item windows as the program makes them (UIWindowMgr::MakeWindow) under a
// game mode that is the mode manager's current mode: the test body runs as the
// mode's Run (tests/support/GameBodyMode.h), the mode's packets go to a
// recorder, modal boxes are recorded and answered as cancelled, and the clock
// is a fake one.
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
#include "tests/support/GameBodyMode.h"
#include "tests/support/KeptWindows.h"
#include "tests/support/NoBoxes.h"
#include "ui/DockMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"

namespace item_test {

// The answer the user gives a modal box; 0 leaves boxes unmade, which answers them as cancelled.
inline int& BoxAnswer() {
    static int answer = 0;
    return answer;
}

// The body's game mode; a modal box's frames give the box its answer at once.
class BodyMode : public GameBodyMode {
public:
    void OnUpdate() override {
        if (BoxAnswer()) windowMgr.SetModalResult(BoxAnswer());
    }
};

inline std::vector<std::vector<std::uint8_t>>& Sent() {
    static std::vector<std::vector<std::uint8_t>> sent;
    return sent;
}

inline std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

// Little-endian fields of a recorded packet.
inline int PacketU16(const std::vector<std::uint8_t>& p, std::size_t at) { return p[at] | p[at + 1] << 8; }
inline long long PacketU32(const std::vector<std::uint8_t>& p, std::size_t at) {
    return static_cast<long long>(p[at] | p[at + 1] << 8 | p[at + 2] << 16 | static_cast<std::uint32_t>(p[at + 3]) << 24);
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

// The chat window's lines (text and colour), kept under the chat window's id.
class ChatProbe : public UIWindow {
public:
    struct Line {
        std::string text;
        std::uint32_t colour;
    };
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message == UM_SETCHATLINE && a)
            m_lines.push_back({reinterpret_cast<const char*>(a), static_cast<std::uint32_t>(b)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<Line> m_lines;
};

inline ChatProbe* KeepChatProbe() {
    auto* chat = new ChatProbe;
    chat->Create(20, 20);
    windowMgr.KeepWindow(WID_CHAT, chat);
    return chat;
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
            if (!BoxAnswer()) return nullptr;
            auto* box = new UIWindow;
            box->Create(280, 120);
            return box;
        });
    }
    void TearDown() override {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        ConnectNoBoxMakers();
        BoxAnswer() = 0;
        SetGamePacketSink(nullptr);
        g_modeMgr.Reset();
        g_quit = 0;
    }
    // Runs the body with the game mode current.
    static void InGame(const std::function<void(CGameMode&)>& body) {
        EXPECT_TRUE(GameBodyMode::RunBody<BodyMode>(body));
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
    // The count box is shown for that receiver.
    static bool CountBoxAsks(int state) {
        UIWindow* box = windowMgr.GetWindow(WID_ITEMDROPCNT);
        return box && box->m_show && box->m_state == state;
    }
    // A mouse press at a window-local point, then the release at a point of another window.
    static void DragTo(CGameMode& mode, UIWindow* from, int x, int y, UIWindow* to, int tx, int ty) {
        from->OnLBtnDown(x, y);
        mode.DropDraggedAt(to->m_x + tx, to->m_y + ty);
    }

    FakeClock m_clock{100000};
};

}  // namespace item_test
