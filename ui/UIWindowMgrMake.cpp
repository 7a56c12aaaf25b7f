// UIWindowMgr::MakeWindow: the window-id table the window families fill and the rules of each id.
#include <algorithm>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "app/text/LanguageSupport.h"
#include "app/mode/Mode.h"
#include "session/ModeMsgId.h"
#include "session/MemorialDunInfo.h"
#include "session/Session.h"
#include "ui/ScriptNumbers.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRules.h"
#include "ui/WndInfo.h"
#include "wnd/char/UIEquipWnd.h"
#include "wnd/char/UIHotKeyWnd.h"
#include "wnd/char/UIQuickSlotWnd.h"
#include "wnd/item/UIItemStoreFindWnd.h"
#include "wnd/item/UIItemStoreSubWnd.h"
#include "wnd/social/UISkillListSubWnd.h"

void UIWindowMgr::AddWindowRules(const WindowRule* rules, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const WindowRule& rule = rules[i];
        const auto it = std::lower_bound(m_rules.begin(), m_rules.end(), rule.id,
                                         [](const WindowRule& held, int wanted) { return held.id < wanted; });
        if (it != m_rules.end() && it->id == rule.id)
            *it = rule;
        else
            m_rules.insert(it, rule);
    }
}

const WindowRule* UIWindowMgr::FindWindowRule(int id) const {
    const auto it = std::lower_bound(m_rules.begin(), m_rules.end(), id,
                                     [](const WindowRule& rule, int wanted) { return rule.id < wanted; });
    return it != m_rules.end() && it->id == id ? &*it : nullptr;
}

int EvalWindowPos(const WindowPos& pos, int screenW, int screenH) {
    switch (pos.kind) {
    case WindowPosKind::Abs: return pos.n + pos.add;
    case WindowPosKind::CenterX: return pos.n + (screenW - 640) / 2 + pos.add;
    case WindowPosKind::CenterY: return pos.n + (screenH - 480) / 2 + pos.add;
    case WindowPosKind::ScaleY: return pos.n * screenH / 480 + pos.add;
    case WindowPosKind::FromW: return screenW - pos.n + pos.add;
    case WindowPosKind::FromH: return screenH - pos.n + pos.add;
    case WindowPosKind::HalfW: return screenW / 2 + pos.add;
    case WindowPosKind::HalfH: return screenH / 2 + pos.add;
    default: return 0;
    }
}

namespace {

// The script's sizes and places (for a 1024 x 768 screen) that are taken.
constexpr int kMaxScriptSize = 4096;
constexpr int kMaxScriptPlace = 32767;

// The chat line of a refusal: the chat window shown, then the text in red.
void RefuseWithLine(UIWindowMgr& mgr, int textId) {
    mgr.SendMsg(3, 0, 0, 0, 0);
    mgr.SendMsg(1, reinterpret_cast<std::intptr_t>(GetMsgString(textId)), 0x0000FF, 0, 0);
}

// The game mode is the current mode while it exists; it answers MM_ID_9 with its map name.
bool IsOutdoorMap() {
    CMode* mode = g_modeMgr.GetGameMode() ? g_modeMgr.GetCurMode() : nullptr;
    if (!mode) return false;
    const auto* mapName = reinterpret_cast<const char*>(mode->SendMsg(MM_ID_9, 0, 0, 0));
    return mapName && !g_session.IsIndoorMap(mapName);
}

}  // namespace

void UIWindowMgr::SetWindowSize(int id, int* w, int* h) const {
    switch (id) {
    case WID_CHAT: *h = M_CHATWNDHEIGHT; break;
    case WID_IMECANDIDATE:
        if (g_languageSupport && g_languageSupport->GetCodePage() == 932) {
            *w = 120;
            *h = 212;
        }
        break;
    case WID_PARTYSETTING:
        if (g_session.GetPartyMemberCount() > 0) *h = 245;
        break;
    case WID_SELECTCHARINTEGRATION:
        if (g_session.m_integrationCount > 12) *w = 783;
        break;
    case WID_WORLDMAP:
        *w = m_screenWidth;
        *h = m_screenHeight;
        break;
    default: break;
    }
}

UIWindow* UIWindowMgr::MakeWindow(int id) {
    TouchRecentWindow(id);
    const WindowRule* rule = FindWindowRule(id);
    if (!rule) return nullptr;
    UIWindow* result = nullptr;
    if (rule->flags & WRF_LUA_PLACED) {
        result = MakeLuaPlacedWindow(id);
        if (!result) return nullptr;
        result->SetShow(1);
    } else {
        switch (id) {
        case WID_MERCHANTITEM:
            if (GetWindowById(WID_MAILLIST) || GetWindowById(WID_MAILREAD)) return RefuseWithLine(*this, 1174), nullptr;
            break;
        case WID_MAILLIST:
        case WID_MAILREAD:
            if (GetWindowById(WID_MERCHANTITEM)) return RefuseWithLine(*this, 1173), nullptr;
            break;
        case WID_ITEMPARAMCHANGEDISPLAY:
            if (g_serviceType == 15) return nullptr;
            break;
        case WID_PETINFO:
            if (g_session.m_petActorId == -1) return nullptr;
            break;
        case WID_HOMUNINFO:
            if (g_session.m_homunId == -1) return nullptr;
            break;
        case WID_MERCENARYINFO:
            if (g_session.m_merId == -1) return nullptr;
            break;
        case WID_MEMORIALDUN:
            if (g_memorialDunInfo.name.empty()) return nullptr;
            break;
        case WID_GUILD: {
            ValidateWndInfo(WndInfoKind::Guild, &GUILDWNDINFO, m_screenWidth, m_screenHeight);
            result = MakeWindow(WID_GUILDINFO + GUILDWNDINFO.page);
            if (!result) return nullptr;
            break;
        }
        case WID_MESSENGERGROUPTAB:
            if (UIWindow* group = MakeWindow(WID_MESSENGERGROUP))
                group->SendMsg(nullptr, UM_COMMAND, 153, MESSENGERGROUPWNDINFO.radio ? 2 : 1, 0);
            return nullptr;
        case WID_MESSENGERGROUP: DeleteWindow(WID_MESSENGERGROUPTAB); break;
        case WID_ITEMLIST99:
            if (UIWindow* old = GetWindowById(WID_ITEMLIST99)) {
                RemoveWindow(old);
                m_idMap.erase(99);
            }
            break;
        case WID_PARTYBOOKINGREG:
            if (GetWindowById(WID_PARTYBOOKING)) return nullptr;
            if (GetWindowById(WID_PARTYBOOKINGREG)) return DeleteWindow(WID_PARTYBOOKINGREG), nullptr;
            break;
        case WID_PARTYBOOKINGLIST:
            if (GetWindowById(WID_PARTYBOOKINGLIST)) return DeleteWindow(WID_PARTYBOOKINGLIST), nullptr;
            break;
        case WID_PARTYBOOKINGJOB:
        case WID_PARTYBOOKINGHELP:
            if (GetWindowById(id)) return nullptr;
            break;
        default: break;
        }
        bool made = false;
        if (!result) result = MakeOrReuse(*rule, &made);
        if (!result) return nullptr;
        if ((rule->flags & WRF_KEEP_EXISTING) && !made) return result;
        RunFollowUps(id, result);
    }
    result->SetId(id);
    m_idMap[id] = result;
    return result;
}

UIWindow* UIWindowMgr::MakeOrReuse(const WindowRule& rule, bool* made) {
    const int id = rule.id;
    const bool member = !(rule.flags & (WRF_NO_MEMBER | WRF_NEW_EACH_CALL));
    if (UIWindow* held = member ? GetWindowById(id) : nullptr) {
        switch (id) {
        case WID_CHAT: held->SendMsg(nullptr, UM_SETWNDINFO, 0, 0, 0); break;
        case WID_ITEMDROPCNT:
        case WID_SHORTCUT: break;
        case WID_ILLUST:
            held->SendMsg(nullptr, UM_SETWNDINFO, -1, 0, 0);
            held->SetShow(1);
            break;
        case WID_SUBCHATST:
        case WID_SUBCHATBT: held->SetShow(0); break;
        default: held->SetShow(1); break;
        }
        return held;
    }
    UIWindow* window = rule.make();
    *made = true;
    if (auto* equip = dynamic_cast<UIEquipWnd*>(window)) equip->m_isOtherPlayer = id == WID_OTHEREQUIP ? 1 : 0;
    // The skill list reads its creature's list while it is created.
    if (auto* list = dynamic_cast<UISkillListSubWnd*>(window)) list->m_mode = id == WID_HOMUNSKILLLIST ? 1 : 2;
    int w = rule.w, h = rule.h;
    if (rule.flags & WRF_SPECIAL_SIZE) SetWindowSize(id, &w, &h);
    if (id >= WID_ITEMSTORESUB0 && id <= WID_ITEMSTORESUB6) {
        auto* sub = static_cast<UIItemStoreSubWnd*>(window);
        sub->SetIndex(id - WID_ITEMSTORESUB0);
        window->Create(w, h);
        sub->SetTitle(GetMsgString(1465 + id - WID_ITEMSTORESUB0));
    } else {
        window->Create(w, h);
    }
    if (id == WID_ITEMSTOREFIND) static_cast<UIItemStoreFindWnd*>(window)->SetTitle(GetMsgString(1095));
    if (id == WID_MEMORIALDUN) {
        const bool saved = g_memorialDunInfo.x >= 0 && g_memorialDunInfo.y >= 0;
        window->Move(saved ? g_memorialDunInfo.x : 0, saved ? g_memorialDunInfo.y : 310);
    } else if (id == WID_SELECTCHARINTEGRATION) {
        window->Move((m_screenWidth - w) / 2, (m_screenHeight - 400) / 2);
    } else if (id == WID_IMECANDIDATE) {
        window->Move(m_screenWidth - w, m_screenHeight - h);
    } else if (rule.x.kind != WindowPosKind::NotMoved) {
        window->Move(EvalWindowPos(rule.x, m_screenWidth, m_screenHeight),
                     EvalWindowPos(rule.y, m_screenWidth, m_screenHeight));
    }
    if (id == WID_ILLUST)
        AddWindowAtBack(window);
    else
        AddWindow(window);
    if (id == WID_SUBCHATST || id == WID_SUBCHATBT) window->SetId(id);
    if (rule.record)
        window->SendMsg(nullptr, id == WID_CHATROOM ? 53 : UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(rule.record),
                        0, 0);
    else if (id == WID_CHAT)
        window->SendMsg(nullptr, UM_SETWNDINFO, 0, 0, 0);
    if (rule.flags & WRF_DOCK_LEADER) g_dockMgr.SetLeader(window);
    if (rule.flags & WRF_DOCK_MEMBER) g_dockMgr.AddWindow(window);
    if (id == WID_SUBCHATST || id == WID_SUBCHATBT)
        window->SetShow(0);
    else if (!(rule.flags & WRF_NO_SHOW))
        window->SetShow(1);
    return window;
}

void UIWindowMgr::RunFollowUps(int id, UIWindow* window) {
    switch (id) {
    case WID_BASICINFO:
        if (ITEMWNDINFO.show) MakeWindow(WID_ITEM);
        if (EQUIPWNDINFO.show) MakeWindow(WID_EQUIP);
        if (OPTIONWNDINFO.show) MakeWindow(WID_OPTION);
        if (SKILLLISTWNDINFO.show) MakeWindow(WID_SKILLLIST);
        if (QUESTWNDINFO.show) DeleteWindow(WID_QUEST);
        if (IsOutdoorMap()) MakeWindow(WID_MAPZOOM);
        ShowWindow(WID_CHAT, m_chatWndShow);
        ShowWindow(WID_SHORTCUT, SHORTCUTWNDINFO.show);
        ShowWindow(WID_ITEMDROPCNT, 0);
        if (MESSENGERGROUPWNDINFO.show) MakeWindow(WID_MESSENGERGROUPTAB);
        break;
    case WID_SELECTCHAR:  // the active-status and skill-delay lists
        m_userStateIcons.clear();
        g_session.m_timedDelays.clear();
        break;
    case WID_ITEM: ITEMWNDINFO.show = 1; break;
    case WID_EQUIP: EQUIPWNDINFO.show = 1; break;
    case WID_STATUS:
        STATUSWNDINFO.show = 1;
        DeleteWindow(WID_BASELEVELUP);
        break;
    case WID_OPTION: OPTIONWNDINFO.show = 1; break;
    case WID_ITEMPURCHASE: MakeWindow(WID_ITEMPARAMCHANGEDISPLAY); break;
    case WID_MESSENGERGROUP: MESSENGERGROUPWNDINFO.show = 1; break;
    case WID_SKILLLIST:
        SKILLLISTWNDINFO.show = 1;
        DeleteWindow(WID_JOBLEVELUP);
        break;
    case WID_MERCHANTITEM: MERCHANTITEMWNDINFO.show = 1; break;
    case WID_MERCHANTSHOPMAKE: MakeWindow(WID_MERCHANTMIRRORITEM); break;
    case WID_HOMUNSKILLLIST:
    case WID_MERSKILLLIST:
        (id == WID_HOMUNSKILLLIST ? HOMUNSKILLLISTWNDINFO : MERSKILLLISTWNDINFO).show = 1;
        break;
    case WID_QUEST:
        DeleteWindow(WID_QUESTBUTTON);
        QUESTWNDINFO.show = 1;
        break;
    case WID_MEMORIALDUN: g_memorialDunInfo.state = 1; break;
    case WID_PARTYBOOKING: g_session.m_partyBookingList.m_number = 1; break;
    case WID_WORLDMAP: BringToTop(window); break;
    case WID_BUYINGSTOREMAKE: MakeWindow(WID_BUYINGSTOREMIRRORITEM); break;
    default: break;
    }
}

void UIWindowMgr::KeepWindow(int id, UIWindow* window) {
    if (!window) return;
    window->SetId(id);
    AddWindow(window);
    m_idMap[id] = window;
}

UIWindow* UIWindowMgr::MakeLuaPlacedWindow(int id) {
    CScriptMgr* scripts = g_session.GetScriptMgr();
    const char* answers[4] = {};
    // A missing function is a failed call, not a script error; so is an answer
    // that is no number or no size and place a screen can hold.
    if (!scripts || !scripts->HasFunction("GetWindowInfo") ||
        !scripts->Call("GetWindowInfo", "d>ssss", id, &answers[0], &answers[1], &answers[2], &answers[3]))
        return nullptr;
    int w = 0, h = 0, x = 0, y = 0;
    if (!ReadScriptInt(answers[0], 0, kMaxScriptSize, &w) || !ReadScriptInt(answers[1], 0, kMaxScriptSize, &h) ||
        !ReadScriptInt(answers[2], -kMaxScriptPlace, kMaxScriptPlace, &x) ||
        !ReadScriptInt(answers[3], -kMaxScriptPlace, kMaxScriptPlace, &y))
        return nullptr;
    if (UIWindow* held = GetWindow(id)) return held;
    UIWindow* window = nullptr;
    if (id == WID_HOTKEY)
        window = new UIHotKeyWnd;
    else if (id == WID_QUICKSLOT)
        window = new UIQuickSlotWnd;
    else
        return nullptr;
    window->Create(w, h);
    window->Move(m_screenWidth * x / 1024, m_screenHeight * y / 768);
    KeepWindow(id, window);
    if (id == WID_QUICKSLOT)
        window->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&QUICKSLOTWNDINFO), 0, 0);
    return window;
}

void UIWindowMgr::DeleteLuaPlacedWindow(int id) {
    UIWindow* window = GetWindowById(id);
    if (!window) return;
    // The id map holds the hot-key window's member and the quick slots'
    // entry; the pending delete forgets the window everywhere else.
    RemoveWindow(window);
    m_idMap.erase(id);
}
