#include "wnd/char/CharWindows.h"

#include <iterator>

#include "ui/UIWindowMgr.h"
#include "ui/WindowRuleRows.h"
#include "ui/WndInfo.h"
#include "wnd/char/UIBasicInfoWnd.h"
#include "wnd/char/UIDetailLevelWnd.h"
#include "wnd/char/UIEquipWnd.h"
#include "wnd/char/UIHomunInfoWnd.h"
#include "wnd/char/UIHotKeyWnd.h"
#include "wnd/char/UIItemParamChangeDisplayWnd.h"
#include "wnd/char/UILevelUpWnds.h"
#include "wnd/char/UIMapZoomWnd.h"
#include "wnd/char/UIMemorialDunWnd.h"
#include "wnd/char/UIMercenaryInfoWnd.h"
#include "wnd/char/UIMonInfoWnd.h"
#include "wnd/char/UIOptionWnd.h"
#include "wnd/char/UIPetInfoWnd.h"
#include "wnd/char/UIQuestButtonWnd.h"
#include "wnd/char/UIQuestDetailWnd.h"
#include "wnd/char/UIQuickSlotWnd.h"
#include "wnd/char/UIShortcutWnd.h"
#include "wnd/char/UISkillListWnd.h"
#include "wnd/char/UIStatusWnd.h"
#include "wnd/char/UITimedPopupWnd.h"

namespace {

using namespace window_rows;

const WindowRule kRules[] = {
    QV_WND(WID_BASICINFO, UIBasicInfoWnd, 220, 112, A(0), A(0), &BASICINFOWNDINFO, LEADER),
    QV_WND(WID_EQUIP, UIEquipWnd, 280, 147, CX(185), SY(300), &EQUIPWNDINFO, DOCK),
    QV_WND(WID_STATUS, UIStatusWnd, 280, 103, NM, NM, &STATUSWNDINFO, DOCK),
    QV_WND(WID_OPTION, UIOptionWnd, 250, 60, CX(185), SY(300), &OPTIONWNDINFO, DOCK),
    QV_WND(WID_MAPZOOM, UIMapZoomWnd, 12, 24, FW(29), A(17), nullptr, 0),
    QV_WND(WID_BASELEVELUP, UIBaseLevelUpWnd, 43, 43, FW(43), FH(43), nullptr, 0),
    QV_WND(WID_SHORTCUT, UIShortcutWnd, 280, 34, CX(200), SY(200), &SHORTCUTWNDINFO, DOCK | KEEP | NOSHOW),
    QV_WND(WID_SKILLLIST, UISkillListWnd, 560, 400, CX(50), SY(50), &SKILLLISTWNDINFO, 0),
    QV_WND(WID_JOBLEVELUP, UIJobLevelUpWnd, 43, 43, A(0), FH(43), nullptr, 0),
    QV_WND(WID_ITEMPARAMCHANGEDISPLAY, UIItemParamChangeDisplayWnd, 280, 34, CX(185), SY(300, -34),
           &ITEMPARAMCHANGEDISPLAYWNDINFO, 0),
    QV_WND(WID_DETAILLEVEL, UIDetailLevelWnd, 260, 175, CX(200), SY(200), &DETAILLEVELWNDINFO, 0),
    QV_WND(WID_TIMEDPOPUP, UITimedPopupWnd, 180, 32, CX(220), A(51), nullptr, 0),
    QV_WND(WID_MONINFO, UIMonInfoWnd, 400, 200, A(0), A(0), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_PETINFO, UIPetInfoWnd, 280, 160, CX(185), SY(400, -60), &PETINFOWNDINFO, 0),
    QV_WND(WID_HOMUNINFO, UIHomunInfoWnd, 280, 180, CX(185), SY(400, -60), &HOMUNINFOWNDINFO, 0),
    QV_WND(WID_MERCENARYINFO, UIMercenaryInfoWnd, 280, 180, CX(185), SY(400, -60), &MERCENARYINFOWNDINFO, 0),
    QV_WND(WID_QUESTDETAIL, UIQuestDetailWnd, 350, 375, CX(10), SY(50), nullptr, 0),
    QV_WND(WID_MEMORIALDUN, UIMemorialDunWnd, 200, 150, SP, SP, nullptr, 0),
    QV_WND(WID_OTHEREQUIP, UIEquipWnd, 280, 147, CX(185), SY(300), nullptr, DOCK),
    QV_WND(WID_QUESTBUTTON, UIQuestButtonWnd, 43, 43, FW(43), FH(43), nullptr, 0),
    QV_WND(WID_HOTKEY, UIHotKeyWnd, 0, 0, SP, SP, nullptr, LUA),
    QV_NONE(WID_LUAPLACED157, LUA | NOCLASS),
    QV_NONE(WID_LUAPLACED158, LUA | NOCLASS),
    QV_WND(WID_QUICKSLOT, UIQuickSlotWnd, 0, 0, SP, SP, &QUICKSLOTWNDINFO, LUA | NOMEM),
    QV_NONE(WID_LUAPLACED165, LUA | NOCLASS),
    QV_NONE(WID_LUAPLACED166, LUA | NOCLASS),
    QV_NONE(WID_LUAPLACED167, LUA | NOCLASS),
};

}  // namespace

void RegisterCharWindows(UIWindowMgr& mgr) { mgr.AddWindowRules(kRules, std::size(kRules)); }
