/*
 * Refills the create form from an existing room and sends a change request instead of a create
 * request. The constructor hands the base class this form's own window id and caption, while the
 * controls, the checks and the sending stay in UIChatRoomMakeWnd. UM_SETWNDINFO writes into
 * controls that the base OnCreate makes, so it must arrive after creation.
 */
#include "wnd/social/UIChatRoomChangeWnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "session/SessionRecords.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/social/SocialText.h"

UIChatRoomChangeWnd::UIChatRoomChangeWnd() : UIChatRoomMakeWnd(WID_CHATROOMCHANGE, 126) {}

std::intptr_t UIChatRoomChangeWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                           std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) {
            SendRoom(MM_REQ_CHANGE_CHATROOM);
            return 0;
        }
        if (a == ID_CANCEL || a == ID_CLOSE) {
            Close();
            return 0;
        }
        return UIChatRoomMakeWnd::SendMsg(sender, message, a, b, c, d);
    case UM_SETWNDINFO: {
        const auto* room = reinterpret_cast<const ChatRoomInfo*>(a);
        if (!room) return 0;
        // BuildRoom sends this number, not the label, so an unlisted limit such as 7 goes back
        // unchanged unless the player picks another.
        m_memberLimit = room->maxCount;
        // The label names the limit OK sends: its entry, or the number for a
        // limit the list does not offer.
        std::string shown = std::to_string(room->maxCount) + " " + GetMsgString(131);
        for (std::size_t i = 0; i < m_limitValues.size() && i < m_limitTexts.size(); ++i)
            if (m_limitValues[i] == room->maxCount) shown = m_limitTexts[i];
        m_limitLabel->SetText(shown.c_str(), 0);
        m_passwordBox->SetText(BoundedText(room->secondText.c_str(), kPasswordBytes).c_str());
        m_titleBox->SetText(BoundedText(room->title.c_str(), kTitleBytes).c_str());
        windowMgr.SetFocusWindow(m_titleBox);
        m_titleBox->SelectAll();
        // Type and radio index run opposite ways: type 0 selects index 1, private, and BuildRoom
        // turns it back.
        SelectKind(room->type == 0 ? 1 : 0);
        if (m_closeButton) m_closeButton->SetToolTip("");
        Invalidate();
        return 0;
    }
    default: return UIChatRoomMakeWnd::SendMsg(sender, message, a, b, c, d);
    }
}
