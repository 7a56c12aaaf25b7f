// Other players' and the server's texts at their worst (very long, without a
// terminator inside their field, format specifiers, device names, control
// bytes, double-byte characters cut by their end) fed to every window that
// shows or keeps them, under the Korean code page: each window takes them,
// draws, and keeps every text bounded, terminated and whole characters only.
#include "tests/wnd/social/SocialWndFixture.h"

#include <cstring>
#include <memory>

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"
#include "engine/sound/SoundMgr.h"
#include "session/ChatBanLog.h"
#include "session/SessionRecords.h"
#include "ui/WindowId.h"
#include "ui/controls/UIChatListBox2.h"
#include "ui/controls/UIChatListBox3.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/social/UIChatBanLogWnd.h"
#include "wnd/social/UIChatRoomWnd.h"
#include "wnd/social/UIChooseWnd.h"
#include "wnd/social/UISayDialogWnd.h"
#include "wnd/social/UIWhisperWnd.h"
#include "wnd/social/UIYesNoWnd.h"

using namespace socialtest;

namespace {

constexpr int kNpc = 4711;
constexpr std::size_t kRowBytes = 512;  // far more than a row of any of these windows holds

std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// True when the text ends inside a double-byte character of code page 949.
bool EndsInsideACharacter(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        i += c >= 0x81 && c <= 0xFE ? 2 : 1;
    }
    return i > text.size();
}

// The first 24 bytes, as a name field holds them, ending on a whole character.
std::string NameField(const char* text) {
    std::string name = std::string(text).substr(0, 24);
    if (EndsInsideACharacter(name)) name.pop_back();
    return name;
}

// What a window keeps of the text, and how long each piece may be.
struct Kept {
    std::vector<std::string> texts;
    std::size_t bound;
};

void Add(Kept& kept, const std::vector<std::string>& texts) {
    kept.texts.insert(kept.texts.end(), texts.begin(), texts.end());
}

class HostileTexts : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        m_savedLanguage = g_languageSupport;
        m_savedCodePage = g_codePage;
        g_codePage = 949;
        m_korean = std::make_unique<CLanguageSupport>();
        g_languageSupport = m_korean.get();
        g_session.SetPlayerName("Me");
        g_session.InitChatCommandTable();
        g_serviceType = 0;
        m_soundMode = g_soundMode;
        g_soundMode = 0;
        ConnectWhisperWindows();
        WHISPERWNDINFO = WndInfo{0, 100, 280, 120};
        CHATROOMWNDINFO = WndInfo{300, 100, 280, 120};
    }
    void TearDown() override {
        SocialWndFixture::TearDown();
        g_languageSupport = m_savedLanguage;
        g_codePage = m_savedCodePage;
        g_soundMode = m_soundMode;
    }
    CLanguageSupport* m_savedLanguage = nullptr;
    int m_savedCodePage = 0;
    int m_soundMode = 0;
    std::unique_ptr<CLanguageSupport> m_korean;
};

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
    const std::unique_ptr<char[]> field(new char[n ? n : 1]);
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

// Record fields filled to their last byte, with no zero.
Kept BanLog(const char* text) {
    ChatBanRecord record;
    record.m_actorId = 7;
    record.m_banMinutes = 30;
    const std::size_t n = std::strlen(text);
    for (char* field : {record.m_accountName, record.m_characterName})
        for (std::size_t i = 0; i < 32; ++i) field[i] = n ? text[i % n] : 'x';
    SetChatBanText(record.m_logServerName, "Here");
    return {UIChatBanLogWnd::ShownLines({record}, 7, "Here"), kRowBytes};
}

TEST_F(HostileTexts, EveryWindowKeepsThemBoundedTerminatedAndWhole) {
    struct Text {
        const char* what;
        std::string text;
    };
    const Text kTexts[] = {
        {"long", std::string(5000, 'w')},
        {"long words", Repeat("word ", 1000)},
        {"formats", "%s%n%x%p%d%%%n%s%999999d"},
        {"device", "CON"},
        {"devices", "NUL COM1 LPT1.txt CONOUT$ \\\\.\\PhysicalDrive0"},
        {"controls", "a\x01\x02\x1b[31m\x7f\tb\r\nc^FF00"},
        {"cut at an odd byte", "x" + Repeat("\xB0\xA1", 400)},
        {"cut by its end", "ab\xB0"},
        {"lead bytes only", std::string(301, '\xB0')},
    };
    struct Window {
        const char* name;
        Kept (*feed)(const char*);
    };
    const Window kWindows[] = {{"whisper", Whisper}, {"chat room", ChatRoom},         {"NPC say", NpcSay},
                               {"NPC menu", NpcMenu}, {"request boxes", RequestBoxes}, {"ban log", BanLog}};
    for (const Text& t : kTexts) {
        const bool inputCut = EndsInsideACharacter(t.text);
        for (const Window& window : kWindows) {
            const Kept kept = window.feed(t.text.c_str());
            EXPECT_FALSE(kept.texts.empty()) << window.name << " / " << t.what;
            for (const std::string& s : kept.texts) {
                EXPECT_LE(s.size(), kept.bound) << window.name << " / " << t.what;
                EXPECT_EQ(s.find('\0'), std::string::npos) << window.name << " / " << t.what;
                EXPECT_EQ(std::strlen(s.c_str()), s.size());
                if (!inputCut) {
                    EXPECT_FALSE(EndsInsideACharacter(s)) << window.name << " / " << t.what << ": " << s.substr(0, 40);
                }
            }
            windowMgr.RemoveAllWindows();
            Frame();
        }
    }
}

}  // namespace
