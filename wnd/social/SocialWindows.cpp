#include "wnd/social/SocialWindows.h"

#include <iterator>

#include "ui/UIWindowMgr.h"
#include "ui/WindowRuleRows.h"
#include "ui/WndInfo.h"
#include "wnd/social/UIAuctionWnd.h"
#include "wnd/social/UICartSelectWnd.h"
#include "wnd/social/UIChatBanLogWnd.h"
#include "wnd/social/UIChatMacroWnd.h"
#include "wnd/social/UIChatOptionWnd.h"
#include "wnd/social/UIChatRoomChangeWnd.h"
#include "wnd/social/UIChatRoomMakeWnd.h"
#include "wnd/social/UIChatRoomWnd.h"
#include "wnd/social/UIChatToggleWnd.h"
#include "wnd/social/UIChatWnd.h"
#include "wnd/social/UIChooseWnd.h"
#include "wnd/social/UICommandListWnd.h"
#include "wnd/social/UIDropDownListWnd.h"
#include "wnd/social/UIEmotionWnd.h"
#include "wnd/social/UIEsc129Wnd.h"
#include "wnd/social/UIEsc19Wnd.h"
#include "wnd/social/UIEsc48Wnd.h"
#include "wnd/social/UIExchangeAcceptWnd.h"
#include "wnd/social/UIFriendRequestWnd.h"
#include "wnd/social/UIInputWnd.h"
#include "wnd/social/UIItemCompositionWnd.h"
#include "wnd/social/UIItemIdentifyWnd.h"
#include "wnd/social/UIItemListWnds.h"
#include "wnd/social/UIMailListWnd.h"
#include "wnd/social/UIMailReadWnd.h"
#include "wnd/social/UINpcInputNumWnd.h"
#include "wnd/social/UINpcInputStrWnd.h"
#include "wnd/social/UINumberedBoxes.h"
#include "wnd/social/UIOk116Wnd.h"
#include "wnd/social/UIOkCancel101Wnd.h"
#include "wnd/social/UIOkCancel20Wnd.h"
#include "wnd/social/UIOneLineTextWnd.h"
#include "wnd/social/UIPartySettingWnd.h"
#include "wnd/social/UIPlaceholderListWnd.h"
#include "wnd/social/UIPopupMenuWnd.h"
#include "wnd/social/UISayDialogWnd.h"
#include "wnd/social/UISelectDestWnd.h"
#include "wnd/social/UISkillListSubWnd.h"
#include "wnd/social/UISkillTextInputWnd.h"
#include "wnd/social/UISlotMachineWnd.h"
#include "wnd/social/UISubChatWnd.h"
#include "wnd/social/UISystemMenuWnd.h"
#include "wnd/social/UITextInput84Wnd.h"
#include "wnd/social/UITipWnd.h"
#include "wnd/social/UIWorldMapWnd.h"
#include "wnd/social/UIYesNo104Wnd.h"
#include "wnd/social/UIYesNo105Wnd.h"
#include "wnd/social/UIYesNo110Wnd.h"
#include "wnd/social/UIYesNo119Wnd.h"
#include "wnd/social/UIYesNo138Wnd.h"
#include "wnd/social/UIYesNo163Wnd.h"
#include "wnd/social/UIYesNo35Wnd.h"
#include "wnd/social/UIYesNo70Wnd.h"
#include "wnd/social/UIYesNo72Wnd.h"
#include "wnd/social/UIYesNoWnd.h"

namespace {

using namespace window_rows;

const WindowRule kRules[] = {
    QV_WND(WID_CHAT, UIChatWnd, 600, 0, NM, NM, nullptr, NOSHOW | SIZE),
    QV_WND(WID_PLACEHOLDERLIST, UIPlaceholderListWnd, 200, 120, CX(185), SY(300), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_SAYDIALOG, UISayDialogWnd, 280, 180, CX(200), SY(100), &SAYDIALOGWNDINFO, 0),
    QV_WND(WID_CHOOSE, UIChooseWnd, 280, 120, CX(200), SY(300), &CHOOSEWNDINFO, 0),
    QV_WND(WID_POPUPMENU, UIPopupMenuWnd, 4, 4, CX(200), SY(300), nullptr, 0),
    QV_WND(WID_ESC19, UIEsc19Wnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_OKCANCEL20, UIOkCancel20Wnd, 280, 120, CX(185), SY(300), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_YESNO, UIYesNoWnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_DROPDOWNLIST, UIDropDownListWnd, 16, 16, CX(200), SY(300), nullptr, 0),
    QV_WND(WID_CHATROOMMAKE, UIChatRoomMakeWnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_CHATROOM, UIChatRoomWnd, 280, 120, CX(200), SY(300), &CHATROOMWNDINFO, 0),
    QV_WND(WID_INPUT, UIInputWnd, 176, 46, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_CHATROOMCHANGE, UIChatRoomChangeWnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_EXCHANGEACCEPT, UIExchangeAcceptWnd, 280, 120, CX(200), SY(200), &EXCHANGEACCEPTWNDINFO, 0),
    QV_WND(WID_YESNO35, UIYesNo35Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_TIP, UITipWnd, 280, 180, CX(200), SY(120), nullptr, 0),
    QV_WND(WID_SELECTDEST, UISelectDestWnd, 280, 120, CX(200), SY(300), nullptr, 0),
    QV_WND(WID_ESC48, UIEsc48Wnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_ONELINETEXT, UIOneLineTextWnd, 34, 34, A(0), A(0), nullptr, 0),
    QV_WND(WID_PARTYSETTING, UIPartySettingWnd, 130, 180, CX(200), SY(120), &PARTYSETTINGWNDINFO, SIZE),
    QV_WND(WID_SKILLTEXTINPUT, UISkillTextInputWnd, 280, 48, CX(185), CY(180), nullptr, 0),
    QV_WND(WID_NPCINPUTNUM, UINpcInputNumWnd, 176, 46, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_YESNO70, UIYesNo70Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_YESNO72, UIYesNo72Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_ITEMIDENTIFY, UIItemIdentifyWnd, 200, 200, CX(200), SY(200), &ITEMIDENTIFYWNDINFO, 0),
    QV_WND(WID_ITEMCOMPOSITION, UIItemCompositionWnd, 200, 200, CX(200), SY(200), &ITEMCOMPOSITIONWNDINFO, 0),
    QV_WND(WID_DIALOG81, UIDialog81Wnd, 280, 120, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_TEXTINPUT84, UITextInput84Wnd, 280, 120, CX(185), SY(300, -60), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_CHATMACRO, UIChatMacroWnd, 375, 260, CX(185), SY(300, -60), &CHATMACROWNDINFO, 0),
    QV_WND(WID_EMOTION, UIEmotionWnd, 246, 330, CX(185), SY(400, -60), &EMOTIONWNDINFO, 0),
    QV_WND(WID_ITEMLIST90, UIItemList90Wnd, 200, 200, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_SLOTMACHINE, UISlotMachineWnd, 196, 256, HW(-98), HH(-128), nullptr, 0),
    QV_WND(WID_ITEMLIST94, UIItemList94Wnd, 200, 200, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_CARTSELECT, UICartSelectWnd, 372, 98, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_ITEMLIST99, UIItemList99Wnd, 200, 200, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_NPCINPUTSTR, UINpcInputStrWnd, 346, 46, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_OKCANCEL101, UIOkCancel101Wnd, 280, 120, CX(185), SY(300, -60), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_CHATBANLOG, UIChatBanLogWnd, 500, 400, CX(100), SY(100), nullptr, 0),
    QV_WND(WID_YESNO104, UIYesNo104Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_YESNO105, UIYesNo105Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_FRIENDREQUEST, UIFriendRequestWnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_YESNO110, UIYesNo110Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_COMMANDLIST, UICommandListWnd, 250, 200, CX(400), SY(200), nullptr, 0),
    QV_WND(WID_HOMUNSKILLLIST, UISkillListSubWnd, 280, 120, CX(200), SY(200), &HOMUNSKILLLISTWNDINFO, 0),
    QV_WND(WID_OK116, UIOk116Wnd, 280, 48, CX(185), CY(180), nullptr, 0),
    QV_WND(WID_MAILLIST, UIMailListWnd, 300, 400, CX(100), SY(100), nullptr, 0),
    QV_WND(WID_MAILREAD, UIMailReadWnd, 300, 400, CX(400), SY(100), nullptr, 0),
    QV_WND(WID_YESNO119, UIYesNo119Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_AUCTION, UIAuctionWnd, 550, 300, CX(200), SY(100), nullptr, 0),
    QV_WND(WID_MERSKILLLIST, UISkillListSubWnd, 280, 120, CX(200), SY(200), &MERSKILLLISTWNDINFO, 0),
    QV_WND(WID_ESC129, UIEsc129Wnd, 280, 143, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_SUBCHATST, UISubChatWnd, 300, 95, NM, NM, &SUBCHATWNDST, 0),
    QV_WND(WID_SUBCHATBT, UISubChatWnd, 300, 95, NM, NM, &SUBCHATWNDBT, 0),
    QV_WND(WID_CHATOPTION, UIChatOptionWnd, 280, 200, CX(400), SY(200), nullptr, 0),
    QV_WND(WID_CHATTOGGLE, UIChatToggleWnd, 5, 5, NM, NM, nullptr, 0),
    QV_WND(WID_YESNO138, UIYesNo138Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_WORLDMAP, UIWorldMapWnd, 0, 0, A(0), A(0), nullptr, SIZE),
    QV_WND(WID_SYSTEMMENU, UISystemMenuWnd, 280, 143, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_YESNO163, UIYesNo163Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
};

}  // namespace

void RegisterSocialWindows(UIWindowMgr& mgr) { mgr.AddWindowRules(kRules, std::size(kRules)); }
