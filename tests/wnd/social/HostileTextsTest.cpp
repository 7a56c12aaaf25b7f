// Other players' and the server's texts at their worst fed to every window
// that shows or keeps them, under the Korean code page: the whisper, the chat
// room, the NPC's words and menu, the request boxes. Each takes them, draws,
// and keeps every text bounded, terminated and whole characters only.
#include "tests/wnd/social/HostileTextsFixture.h"

#include <algorithm>

#include "session/SessionRecords.h"
#include "session/WindowId.h"
#include "ui/controls/UIChatListBox2.h"
#include "ui/controls/UIChatListBox3.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/social/UIChatRoomWnd.h"
#include "wnd/social/UIChooseWnd.h"
#include "wnd/social/UISayDialogWnd.h"
#include "wnd/social/UIYesNoWnd.h"

using namespace hostiletexts;

namespace {

constexpr int kNpc = 4711;

// A whisper from the text as sender, and a line of it.
Kept Whisper(const char* text) {
    const std::string name = NameField(text);
    windowMgr.SendMsg(14, Arg(name.c_str()), 0, 0);
    auto* w = dynamic_cast<UIWhisperWnd*>(windowMgr.GetWhisperWindow(name.c_str()));
    EXPECT_NE(w, nullptr);
    if (!w) return {};
    w->SendMsg(nullptr, UIWhisperWnd::UM_CHATLINE, Arg((name + " : " + text).c_str()), 0x222222, 0);
    w->OnDraw();
    w->m_lines->OnDraw();
    Kept kept{{w->m_partnerName, w->m_titleText}, kRowBytes};
    Add(kept, w->m_lines->m_items);
    return kept;
}

// A room of that title, a member of that name (a field of 24 bytes without its
// zero when the text is longer) and a line from the member.
Kept ChatRoom(const char* text) {
    auto* w = dynamic_cast<UIChatRoomWnd*>(windowMgr.MakeWindow(WID_CHATROOM));
    EXPECT_NE(w, nullptr);
    if (!w) return {};
    ChatRoomInfo room;
    room.title = text;
    room.type = 1;
    room.currentCount = 2;
    room.maxCount = 5;
    room.roomId = 300;
    w->SendMsg(nullptr, UIChatRoomWnd::UM_CLEARMEMBERS, 0, 0, 0);
    w->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&room), 0, 0);
    w->SendMsg(nullptr, UIChatRoomWnd::UM_ADDMEMBER, Arg("Me"), 0, 0);
    const std::size_t n = std::min<std::size_t>(std::strlen(text), 24);
    const std::unique_ptr<char[]> field(new char[n < 24 ? n + 1 : n]);
    std::memcpy(field.get(), text, n);
    if (n < 24) field[n] = '\0';
    w->SendMsg(nullptr, UIChatRoomWnd::UM_ADDMEMBER, reinterpret_cast<std::intptr_t>(field.get()), 1, 0);
    w->SendMsg(nullptr, UIChatRoomWnd::UM_CHATLINE, Arg((NameField(text) + " : " + text).c_str()), 0, 0);
    w->OnDraw();
    w->m_lines->OnDraw();
    w->m_memberList->OnDraw();
    Kept kept{{w->m_room.title, w->m_titleLabel->m_fullText}, kRowBytes};
    Add(kept, w->m_memberList->m_items);
    Add(kept, w->m_lines->m_items);
    for (const auto& member : w->m_members) kept.texts.push_back(member.first);
    return kept;
}

Kept NpcSay(const char* text) {
    auto* say = dynamic_cast<UISayDialogWnd*>(windowMgr.MakeWindow(WID_SAYDIALOG));
    EXPECT_NE(say, nullptr);
    if (!say) return {};
    say->SendMsg(nullptr, UISayDialogWnd::UM_NPC_ADDTEXT, Arg(text), kNpc, 0);
    say->OnDraw();
    say->m_textList->OnDraw();
    return {say->m_textList->m_items, kRowBytes};
}

// Menu pieces stand as the server sent them: the bound is the packet's.
Kept NpcMenu(const char* text) {
    auto* menu = dynamic_cast<UIChooseWnd*>(windowMgr.MakeWindow(WID_CHOOSE));
    EXPECT_NE(menu, nullptr);
    if (!menu) return {};
    menu->SendMsg(nullptr, UIChooseWnd::UM_ADDMENUITEM, Arg(text), 0, 0);
    menu->SendMsg(nullptr, UIChooseWnd::UM_ADDMENUITEM, Arg(text), 0, 0);
    menu->SendMsg(nullptr, UM_SETNAID, kNpc, 0, 0);
    menu->OnDraw();
    menu->m_menuList->OnDraw();
    return {menu->m_menuList->m_items, std::strlen(text)};
}

// The friend request and the party invitation name the other player.
Kept RequestBoxes(const char* text) {
    Kept kept{{}, kRowBytes};
    for (const auto& [id, message] : std::vector<std::pair<int, int>>{{109, 95}, {104, 90}}) {
        auto* box = dynamic_cast<UIYesNoWnd*>(windowMgr.MakeWindow(id));
        EXPECT_NE(box, nullptr) << id;
        if (!box) continue;
        if (id == 109) box->SendMsg(nullptr, message, 1, 2, Arg(text));
        else box->SendMsg(nullptr, message, 1, Arg(text), 0);
        box->OnDraw();
        box->m_list->OnDraw();
        Add(kept, box->m_list->m_items);
    }
    return kept;
}

TEST_F(HostileTexts, EveryWindowKeepsThemBoundedTerminatedAndWhole) {
    FeedEveryText({{"whisper", Whisper},
                   {"chat room", ChatRoom},
                   {"NPC say", NpcSay},
                   {"NPC menu", NpcMenu},
                   {"request boxes", RequestBoxes}});
}

}  // namespace
