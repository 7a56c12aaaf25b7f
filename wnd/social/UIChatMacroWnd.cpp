/*
 * Edits the ten chat macros and names the key of each beside its box. OnCreate fills the boxes
 * from the session; SaveLines carries the text back to the registry and the session, on UM_RETURN
 * or when StoreInfo is called. SetLineText lets other code put text into a line, by index or by
 * keyboard focus. Array index 0 stands for Alt + 1 and index 9 for Alt + 0 throughout.
 */
#include "wnd/social/UIChatMacroWnd.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "login/LoginButtons.h"
#include "platform/file/Registry.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/social/SocialText.h"

namespace {
constexpr std::size_t kLabelBytes = 31;
}

void UIChatMacroWnd::OnCreate(int w, int h) {
    for (int i = 0; i < kLines; ++i) {
        const int y = 23 + 21 * i;
        m_lineBoxes[i] = new UIFormEditBox;
        m_lineBoxes[i]->Create(270, 16);
        m_lineBoxes[i]->Move(83, y - 3);
        // The typing limit is the same kLineBytes that bounds text set by code, here and in
        // SetLineText.
        m_lineBoxes[i]->m_maxLength = kLineBytes;
        m_lineBoxes[i]->SetBackColor(232, 232, 232);
        m_lineBoxes[i]->SetText(BoundedText(g_session.m_chatMacros[i].c_str(), kLineBytes).c_str());
        AddChild(m_lineBoxes[i]);
        m_labels[i] = new UILabel;
        m_labels[i]->Create(70, 16);
        m_labels[i]->Move(20, y);
        char label[16];
        std::snprintf(label, sizeof label, "Alt + %d", i + 1);
        m_labels[i]->SetText(label, 0);
        AddChild(m_labels[i]);
    }
    // The loop has labelled the last line "Alt + 10"; its key is 0, so the label is replaced.
    m_labels[9]->SetText("Alt + 0", 0);
    MakeCloseButton("Alt+M");
    AddLoginButton(this, "btn_view", w - 50, h - 25, kEmotionButton);
    windowMgr.SetFocusWindow(m_lineBoxes[0]);
    CScriptMgr* scripts = g_session.GetScriptMgr();
    // Labels from the script's hot keys replace the default ones. Without a script manager or a
    // GetHotKey function the loop ends before its first pass, and a key with an empty second text
    // keeps its default label.
    for (int i = 0; scripts && scripts->HasFunction("GetHotKey") && i < kLines; ++i) {
        const HotKeyInfo key = g_session.GetHotKey(2, i);
        if (!key.secondText.empty())
            m_labels[i]->SetText(BoundedText(key.firstText.c_str(), kLabelBytes).c_str(), 0);
    }
}

void UIChatMacroWnd::OnDraw() {
    const int bar = DrawTitleBar(true, GetMsgString(574));
    DrawBackground(bar, nullptr);
    DrawButtonBar(2, 1);
}

void UIChatMacroWnd::OnLBtnDown(int x, int y) {
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIChatMacroWnd::SetLineText(const char* text, int index) {
    if (index == -1) {
        for (int i = 0; i < kLines; ++i)
            if (m_lineBoxes[i] && windowMgr.GetFocusWindow() == m_lineBoxes[i]) index = i;
        if (index == -1) return;
    }
    // Boxes are null until OnCreate has run, so an early call is dropped like an index out of
    // range.
    if (index < 0 || index >= kLines || !m_lineBoxes[index]) return;
    m_lineBoxes[index]->SetText(BoundedText(text, kLineBytes).c_str());
    m_lineBoxes[index]->Invalidate();
}

void UIChatMacroWnd::SaveLines() {
    const std::string path = g_settingsKey + "\\ShortCutList\\";
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, path.c_str(), RegistryAccess::kAll, true);
    if (!key) return;
    for (int i = 0; i < kLines; ++i) {
        if (!m_lineBoxes[i]) continue;
        const std::string text = m_lineBoxes[i]->GetText();
        // A one-digit value name, "0" to "9", which works because kLines is 10; more lines would
        // need longer names.
        const char name[2] = {static_cast<char>('0' + i), 0};
        // The size counts the closing zero byte, as registry strings are stored with it.
        SetRegistryValue(key, name, kRegistryString, text.c_str(), static_cast<std::uint32_t>(text.size() + 1));
        if (!text.empty()) g_session.m_chatMacros[i] = text;
    }
    CloseRegistryKey(key);
}

void UIChatMacroWnd::StoreInfo() {
    UIRecordFrameWnd::StoreInfo();
    SaveLines();
}

std::intptr_t UIChatMacroWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                      std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_RETURN: SaveLines(); return 0;
    case UM_COMMAND:
        if (a == ID_CLOSE) {
            windowMgr.DeleteWindow(WID_CHATMACRO);
        } else if (a == kEmotionButton) {
            // A failed delete means that no emotion window was open, so one is made: the button
            // works as a toggle.
            if (!windowMgr.DeleteWindow(WID_EMOTION)) windowMgr.MakeWindow(WID_EMOTION);
        }
        return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
