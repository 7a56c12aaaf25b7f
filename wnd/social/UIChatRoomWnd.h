// The chat room the player is in: its title with kind, member count and
// limit, the room's lines, the member list, an input line that talks to the
// room, whispers to the selected member or runs chat commands, the owner's
// pop-up menu, a resize grip, and the room's log and report files. The
// chat-room packet handlers make it and feed it; it sends through the
// current mode.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "session/SessionRecords.h"
#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;
class UIChatListBox2;
class UIChatListBox3;
class UIHistoryEditBox;
class UILabel;
class UIResizer;

class UIChatRoomWnd : public UIRecordFrameWnd {
public:
    enum {
        UM_CHATLINE = 37,
        UM_CLEARMEMBERS = 43,
        UM_ADDMEMBER = 44,
        UM_REMOVEMEMBER = 45,
        UM_SETMEMBERROLE = 46,
        UM_POPUP_SELECTED = 48,
        UM_OPENMENU = 49,
        UM_SETCHATROOMWNDINFO = 53,
        ID_CHATLINE_NAME = 285,
    };
    // The menu's command ids.
    enum { kKick = 0, kGiveOwner = 1, kSettings = 2, kShowInfo = 3, kSaveLog = 11, kAddFriend = 21 };
    struct MenuEntry {
        std::string text;
        int command;
    };
    // Member roles.
    enum { kOwner = 0, kMember = 1 };
    static constexpr std::uint32_t kOwnerColour = 0x808000;
    // A room line longer than this is cut between characters.
    static constexpr int kLineBytes = 1023;
    static constexpr int kNameBytes = 24;

    UIChatRoomWnd() = default;
    // Message 34 carries the room's data, so the record comes with 53.
    int GetWndInfoMessage() const override { return UM_SETCHATROOMWNDINFO; }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The room's lines to "Chat\<room title>.txt" (numbered when taken).
    bool SaveChatLog();
    // The room's lines with the digest key line to "Report\<character name>.txt".
    bool SaveReport();
    // Who spoke a room line: the name of an entry or leave notice or the
    // text before " :"; empty for the player's own lines and for no match.
    static std::string SpeakerOf(const std::string& line);
    // The member column's width for a window width.
    static int MemberColumn(int w) { return w * 56 / 280; }
    // The name of the selected member row, empty without one.
    std::string SelectedMember() const;

    ChatRoomInfo m_room;
    std::string m_titleText;
    UIResizer* m_resizer = nullptr;
    UIHistoryEditBox* m_input = nullptr;
    UIChatListBox2* m_lines = nullptr;
    UIChatListBox3* m_memberList = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UILabel* m_titleLabel = nullptr;
    std::map<std::string, int> m_members;
    std::vector<MenuEntry> m_menuEntries;

private:
    void SetRoom(const ChatRoomInfo& room);
    void AddRoomLine(const char* text, std::uint32_t colour);
    void RebuildMembers();
    void AddMemberRow(const std::string& name, int role);
    void Submit();
    void OpenMenu();
    void RunMenuEntry(int index);
    void ResizeTo(int w, int h);
};
