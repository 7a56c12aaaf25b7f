/*
 * Shows a scripted help text in a scrolling list box under a fixed title. The text is fetched
 * once, in OnCreate; if the script manager, the function or its result is absent, the window still
 * opens with an empty box. The close button is the one command that SendMsg acts on.
 */
#include "wnd/community/UIPartyBookingHelpWnd.h"

#include <string>

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "app/text/LanguageSupport.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UITextListBox.h"

void UIPartyBookingHelpWnd::OnCreate(int w, int h) {
    MakeBaseButton();
    MakeCloseButton("");
    m_textList = new UITextListBox;
    m_textList->Create(10, 25, w - 20, h - 35, 1);
    AddChild(m_textList);
    CScriptMgr* scripts = g_session.GetScriptMgr();
    const char* help = nullptr;
    if (!scripts || !scripts->HasFunction("GetPartyBookingHelp") ||
        !scripts->Call("GetPartyBookingHelp", "d>s", -1, &help) || !help || !*help)
        return;
    const std::string text = std::string(g_languageSupport ? g_languageSupport->GetCharsetPrefix(1) : "") + help;
    // The text is a local string, so this pointer is good only until OnCreate returns. The width w
    // - 20 matches that given to Create.
    m_textList->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>(text.c_str()), w - 20, 0, 1);
}

void UIPartyBookingHelpWnd::OnDraw() {
    DrawTitleBar(true, GetMsgString(1716));
    DrawBackground(17, nullptr);
}

std::intptr_t UIPartyBookingHelpWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                             std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_PARTYBOOKINGHELP);
    return 0;
}
