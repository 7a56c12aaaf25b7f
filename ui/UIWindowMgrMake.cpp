// UIWindowMgr::MakeWindow: the window-id table and the rules of each id.
#include <algorithm>
#include <iterator>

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
#include "login/UIChangeNameWnd.h"
#include "login/UICharMakeWnd.h"
#include "login/UILoadingWnd.h"
#include "login/UILoginWnd.h"
#include "login/UINoticeWnd.h"
#include "login/UISelectCharIntegrationWnd.h"
#include "login/UISelectCharWnd.h"
#include "login/UIServiceSelectWnd.h"
#include "login/UIWaitWnd.h"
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
#include "wnd/guild/UIAuctionMsgWnd.h"
#include "wnd/guild/UIGuildDialogs.h"
#include "wnd/guild/UIGuildExpelListWnd.h"
#include "wnd/guild/UIGuildInfoWnd.h"
#include "wnd/guild/UIGuildListPageWnd.h"
#include "wnd/guild/UIGuildMemberWnd.h"
#include "wnd/guild/UIGuildPositionWnd.h"
#include "wnd/guild/UIGuildSkillWnd.h"
#include "wnd/item/UIBookWnd.h"
#include "wnd/item/UICardItemIllustWnd.h"
#include "wnd/item/UICombinedCardItemCollectionWnd.h"
#include "wnd/item/UIExchangeWnd.h"
#include "wnd/item/UIItemCollectionWnd.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIItemExchangeSellWnd.h"
#include "wnd/item/UIItemExchangeShopWnd.h"
#include "wnd/item/UIItemPurchaseWnd.h"
#include "wnd/item/UIItemSellWnd.h"
#include "wnd/item/UIItemShopWnd.h"
#include "wnd/item/UIItemStoreFindWnd.h"
#include "wnd/item/UIItemStoreSubWnd.h"
#include "wnd/item/UIItemStoreWnd.h"
#include "wnd/item/UIItemWnd.h"
#include "wnd/item/UIMerchantItemMyShopWnd.h"
#include "wnd/item/UIMerchantItemPurchaseWnd.h"
#include "wnd/item/UIMerchantItemShopWnd.h"
#include "wnd/item/UIMerchantItemWnd.h"
#include "wnd/item/UIMerchantMirrorItemWnd.h"
#include "wnd/item/UIMerchantShopMakeWnd.h"
#include "wnd/item/UIQuestWnd.h"
#include "wnd/item/UISkillDescribeWnd.h"
#include "wnd/community/UIDialog80Wnd.h"
#include "wnd/community/UIFriendOptionWnd.h"
#include "wnd/community/UIIllustWnd.h"
#include "wnd/community/UIImeWnds.h"
#include "wnd/community/UIItemPickListWnds.h"
#include "wnd/community/UIMessengerGroupWnd.h"
#include "wnd/community/UIPartyBookingHelpWnd.h"
#include "wnd/community/UIPartyBookingJobWnd.h"
#include "wnd/community/UIPartyBookingListWnd.h"
#include "wnd/community/UIPartyBookingRegWnd.h"
#include "wnd/community/UIPartyBookingWnd.h"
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

template <class T>
UIWindow* Make() {
    return new T;
}

template <class T, int Kind>
UIWindow* MakeKind() {
    return new T(Kind);
}

constexpr WindowPos A(int n) { return {WindowPosKind::Abs, n, 0}; }
constexpr WindowPos CX(int n) { return {WindowPosKind::CenterX, n, 0}; }
constexpr WindowPos CY(int n) { return {WindowPosKind::CenterY, n, 0}; }
constexpr WindowPos SY(int n, int add = 0) { return {WindowPosKind::ScaleY, n, add}; }
constexpr WindowPos FW(int n) { return {WindowPosKind::FromW, n, 0}; }
constexpr WindowPos FH(int n) { return {WindowPosKind::FromH, n, 0}; }
constexpr WindowPos HW(int add) { return {WindowPosKind::HalfW, 0, add}; }
constexpr WindowPos HH(int add) { return {WindowPosKind::HalfH, 0, add}; }
constexpr WindowPos NM{WindowPosKind::NotMoved, 0, 0};
constexpr WindowPos SP{WindowPosKind::Special, 0, 0};

constexpr unsigned NOMEM = WRF_NO_MEMBER, NEWEACH = WRF_NEW_EACH_CALL, NOSHOW = WRF_NO_SHOW,
                   LEADER = WRF_DOCK_LEADER, DOCK = WRF_DOCK_MEMBER, KEEP = WRF_KEEP_EXISTING,
                   LUA = WRF_LUA_PLACED, NOCLASS = WRF_NO_CLASS, SIZE = WRF_SPECIAL_SIZE;

#define QV_WND(id, cls, w, h, x, y, record, flags) {id, #cls, &typeid(cls), &Make<cls>, w, h, x, y, record, flags}
#define QV_WNDK(id, cls, kind, w, h, x, y, record, flags) \
    {id, #cls, &typeid(cls), &MakeKind<cls, kind>, w, h, x, y, record, flags}
#define QV_NONE(id, flags) {id, nullptr, nullptr, nullptr, 0, 0, SP, SP, nullptr, flags}

WndInfo* Sub(int i) { return &ITEMSTOREWNDINFO.sub[i]; }

const WindowRule kRules[] = {
    QV_WND(WID_BASICINFO, UIBasicInfoWnd, 220, 112, A(0), A(0), &BASICINFOWNDINFO, LEADER),
    QV_WND(WID_CHAT, UIChatWnd, 600, 0, NM, NM, nullptr, NOSHOW | SIZE),
    QV_WND(WID_SERVICESELECT, UIServiceSelectWnd, 280, 200, CX(185), SY(300, -80), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_LOGIN, UILoginWnd, 280, 120, CX(185), SY(300), nullptr, NEWEACH | NOSHOW),
    QV_WND(WID_CHARMAKE, UICharMakeWnd, 576, 342, CX(33), CY(65), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_SELECTCHAR, UISelectCharWnd, 576, 342, CX(33), CY(65), nullptr, NEWEACH | NOSHOW),
    QV_WND(WID_WAIT, UIWaitWnd, 280, 120, CX(185), SY(300), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_LOADING, UILoadingWnd, 240, 15, HW(-100), HH(160), nullptr, 0),
    QV_WND(WID_ITEM, UIItemWnd, 280, 120, A(0), A(191), &ITEMWNDINFO, DOCK),
    QV_WND(WID_PLACEHOLDERLIST, UIPlaceholderListWnd, 200, 120, CX(185), SY(300), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_EQUIP, UIEquipWnd, 280, 147, CX(185), SY(300), &EQUIPWNDINFO, DOCK),
    QV_WND(WID_STATUS, UIStatusWnd, 280, 103, NM, NM, &STATUSWNDINFO, DOCK),
    QV_WND(WID_ITEMCOLLECTION, UIItemCollectionWnd, 280, 120, CX(185), SY(300), &ITEMCOLLECTIONWNDINFO, 0),
    QV_WND(WID_OPTION, UIOptionWnd, 250, 60, CX(185), SY(300), &OPTIONWNDINFO, DOCK),
    QV_WND(WID_MAPZOOM, UIMapZoomWnd, 12, 24, FW(29), A(17), nullptr, 0),
    QV_WND(WID_ITEMDROPCNT, UIItemDropCntWnd, 182, 46, CX(200), SY(200), nullptr, NOSHOW | KEEP),
    QV_WND(WID_SAYDIALOG, UISayDialogWnd, 280, 180, CX(200), SY(100), &SAYDIALOGWNDINFO, 0),
    QV_WND(WID_CHOOSE, UIChooseWnd, 280, 120, CX(200), SY(300), &CHOOSEWNDINFO, 0),
    QV_WND(WID_POPUPMENU, UIPopupMenuWnd, 4, 4, CX(200), SY(300), nullptr, 0),
    QV_WND(WID_ESC19, UIEsc19Wnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_OKCANCEL20, UIOkCancel20Wnd, 280, 120, CX(185), SY(300), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_BASELEVELUP, UIBaseLevelUpWnd, 43, 43, FW(43), FH(43), nullptr, 0),
    QV_WND(WID_ITEMSHOP, UIItemShopWnd, 280, 120, A(0), A(200), &ITEMSHOPWNDINFO, 0),
    QV_WND(WID_ITEMPURCHASE, UIItemPurchaseWnd, 280, 120, A(300), A(200), &ITEMPURCHASEWNDINFO, 0),
    QV_WND(WID_ITEMSELL, UIItemSellWnd, 280, 120, A(300), A(200), &ITEMSELLWNDINFO, 0),
    QV_WND(WID_YESNO, UIYesNoWnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_DROPDOWNLIST, UIDropDownListWnd, 16, 16, CX(200), SY(300), nullptr, 0),
    QV_WND(WID_CHATROOMMAKE, UIChatRoomMakeWnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_CHATROOM, UIChatRoomWnd, 280, 120, CX(200), SY(300), &CHATROOMWNDINFO, 0),
    QV_WND(WID_INPUT, UIInputWnd, 176, 46, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_CHATROOMCHANGE, UIChatRoomChangeWnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_EXCHANGE, UIExchangeWnd, 560, 377, CX(100), SY(100), nullptr, 0),
    QV_WND(WID_EXCHANGEACCEPT, UIExchangeAcceptWnd, 280, 120, CX(200), SY(200), &EXCHANGEACCEPTWNDINFO, 0),
    QV_WND(WID_ITEMSTORE, UIItemStoreWnd, 280, 330, CX(200), SY(200), &ITEMSTOREWNDINFO, 0),
    QV_WND(WID_MESSENGERGROUP, UIMessengerGroupWnd, 140, 155, CX(200), SY(200), &MESSENGERGROUPWNDINFO, 0),
    QV_WND(WID_YESNO35, UIYesNo35Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_SHORTCUT, UIShortcutWnd, 280, 34, CX(200), SY(200), &SHORTCUTWNDINFO, DOCK | KEEP | NOSHOW),
    QV_WND(WID_SKILLLIST, UISkillListWnd, 560, 400, CX(50), SY(50), &SKILLLISTWNDINFO, 0),
    QV_WND(WID_TIP, UITipWnd, 280, 180, CX(200), SY(120), nullptr, 0),
    QV_WND(WID_SELECTDEST, UISelectDestWnd, 280, 120, CX(200), SY(300), nullptr, 0),
    QV_WND(WID_MERCHANTITEM, UIMerchantItemWnd, 280, 120, CX(200), SY(120), &MERCHANTITEMWNDINFO, 0),
    QV_WNDK(WID_MERCHANTSHOPMAKE, UIMerchantShopMakeWnd, 0, 280, 220, CX(185), SY(200), &MERCHANTSHOPMAKEWNDINFO, 0),
    QV_WNDK(WID_MERCHANTMIRRORITEM, UIMerchantMirrorItemWnd, 0, 280, 120, CX(0), SY(120), &MERCHANTMIRRORITEMWNDINFO,
            0),
    QV_WNDK(WID_MERCHANTITEMSHOP, UIMerchantItemShopWnd, 0, 280, 120, A(0), A(200), &MERCHANTITEMSHOPWNDINFO, 0),
    QV_WNDK(WID_MERCHANTITEMPURCHASE, UIMerchantItemPurchaseWnd, 0, 280, 120, A(300), A(200),
            &MERCHANTITEMPURCHASEWNDINFO, 0),
    QV_WNDK(WID_MERCHANTITEMMYSHOP, UIMerchantItemMyShopWnd, 0, 280, 120, A(0), A(200), &MERCHANTITEMMYSHOPWNDINFO, 0),
    QV_WND(WID_SKILLDESCRIBE, UISkillDescribeWnd, 280, 120, CX(185), SY(300, -120), nullptr, 0),
    QV_WND(WID_CARDITEMILLUST, UICardItemIllustWnd, 300, 417, CX(0), SY(0), nullptr, 0),
    QV_WND(WID_ESC48, UIEsc48Wnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_JOBLEVELUP, UIJobLevelUpWnd, 43, 43, A(0), FH(43), nullptr, 0),
    QV_WND(WID_ITEMPARAMCHANGEDISPLAY, UIItemParamChangeDisplayWnd, 280, 34, CX(185), SY(300, -34),
           &ITEMPARAMCHANGEDISPLAYWNDINFO, 0),
    QV_WND(WID_IMECANDIDATE, UIImeCandidateWnd, 292, 34, SP, SP, nullptr, SIZE),
    QV_WND(WID_ONELINETEXT, UIOneLineTextWnd, 34, 34, A(0), A(0), nullptr, 0),
    QV_WND(WID_PARTYSETTING, UIPartySettingWnd, 130, 180, CX(200), SY(120), &PARTYSETTINGWNDINFO, SIZE),
    QV_WND(WID_SKILLTEXTINPUT, UISkillTextInputWnd, 280, 48, CX(185), CY(180), nullptr, 0),
    QV_WND(WID_NPCINPUTNUM, UINpcInputNumWnd, 176, 46, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_DETAILLEVEL, UIDetailLevelWnd, 260, 175, CX(200), SY(200), &DETAILLEVELWNDINFO, 0),
    QV_WND(WID_TIMEDPOPUP, UITimedPopupWnd, 180, 32, CX(220), A(51), nullptr, 0),
    QV_NONE(WID_GUILD, NOCLASS),
    QV_WND(WID_GUILDINFO, UIGuildInfoWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, 0),
    QV_WND(WID_GUILDMEMBER, UIGuildMemberWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, 0),
    QV_WND(WID_GUILDPOSITION, UIGuildPositionWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, 0),
    QV_WND(WID_GUILDSKILL, UIGuildSkillWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, 0),
    QV_WND(WID_GUILDEXPELLIST, UIGuildExpelListWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, 0),
    QV_WND(WID_GUILDNOTICE, UIGuildNoticeWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, 0),
    QV_WND(WID_GUILDLISTPAGE, UIGuildListPageWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, 0),
    QV_WND(WID_FRIENDOPTION, UIFriendOptionWnd, 213, 90, CX(200), SY(120), &FRIENDOPTIONWNDINFO, 0),
    QV_NONE(WID_MESSENGERGROUPTAB, NOCLASS),
    QV_WND(WID_YESNO70, UIYesNo70Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_YESNO72, UIYesNo72Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_ITEMIDENTIFY, UIItemIdentifyWnd, 200, 200, CX(200), SY(200), &ITEMIDENTIFYWNDINFO, 0),
    QV_WND(WID_ITEMCOMPOSITION, UIItemCompositionWnd, 200, 200, CX(200), SY(200), &ITEMCOMPOSITIONWNDINFO, 0),
    QV_WND(WID_GUILDDIALOG75, UIGuildDialog75Wnd, 280, 80, CX(200), SY(120), nullptr, 0),
    QV_WND(WID_GUILDDIALOG76, UIGuildDialog76Wnd, 280, 80, CX(200), SY(120), nullptr, 0),
    QV_WND(WID_MONINFO, UIMonInfoWnd, 400, 200, A(0), A(0), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_ILLUST, UIIllustWnd, 4, 4, CX(200), SY(120), nullptr, 0),
    QV_WND(WID_DIALOG79, UIDialog79Wnd, 280, 150, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_DIALOG80, UIDialog80Wnd, 280, 150, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_DIALOG81, UIDialog81Wnd, 280, 120, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_COMBINEDCARDITEMCOLLECTION, UICombinedCardItemCollectionWnd, 280, 120, CX(185), SY(300),
           &COMBINEDCARDITEMCOLLECTIONWNDINFO, 0),
    QV_WND(WID_TEXTINPUT84, UITextInput84Wnd, 280, 120, CX(185), SY(300, -60), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_IMESTATE, UIImeStateWnd, 60, 18, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_CHATMACRO, UIChatMacroWnd, 375, 260, CX(185), SY(300, -60), &CHATMACROWNDINFO, 0),
    QV_WND(WID_EMOTION, UIEmotionWnd, 246, 330, CX(185), SY(400, -60), &EMOTIONWNDINFO, 0),
    QV_WND(WID_PETINFO, UIPetInfoWnd, 280, 160, CX(185), SY(400, -60), &PETINFOWNDINFO, 0),
    QV_WND(WID_ITEMLIST90, UIItemList90Wnd, 200, 200, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_SLOTMACHINE, UISlotMachineWnd, 196, 256, HW(-98), HH(-128), nullptr, 0),
    QV_WND(WID_NOTICE, UINoticeWnd, 600, 400, CX(33), CY(40), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_ITEMLIST94, UIItemList94Wnd, 200, 200, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_CARTSELECT, UICartSelectWnd, 372, 98, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_ITEMLIST99, UIItemList99Wnd, 200, 200, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_NPCINPUTSTR, UINpcInputStrWnd, 346, 46, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_OKCANCEL101, UIOkCancel101Wnd, 280, 120, CX(185), SY(300, -60), nullptr, NOMEM | NOSHOW),
    QV_WND(WID_CHATBANLOG, UIChatBanLogWnd, 500, 400, CX(100), SY(100), nullptr, 0),
    QV_WND(WID_YESNO104, UIYesNo104Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_YESNO105, UIYesNo105Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_BOOK, UIBookWnd, 600, 420, CX(0), SY(0), nullptr, 0),
    QV_WND(WID_OKCANCEL107, UIOkCancel107Wnd, 280, 150, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_FRIENDREQUEST, UIFriendRequestWnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_YESNO110, UIYesNo110Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_OKCANCEL111, UIOkCancel111Wnd, 280, 150, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_COMMANDLIST, UICommandListWnd, 250, 200, CX(400), SY(200), nullptr, 0),
    QV_WND(WID_HOMUNINFO, UIHomunInfoWnd, 280, 180, CX(185), SY(400, -60), &HOMUNINFOWNDINFO, 0),
    QV_WND(WID_HOMUNSKILLLIST, UISkillListSubWnd, 280, 120, CX(200), SY(200), &HOMUNSKILLLISTWNDINFO, 0),
    QV_WND(WID_OK116, UIOk116Wnd, 280, 48, CX(185), CY(180), nullptr, 0),
    QV_WND(WID_MAILLIST, UIMailListWnd, 300, 400, CX(100), SY(100), nullptr, 0),
    QV_WND(WID_MAILREAD, UIMailReadWnd, 300, 400, CX(400), SY(100), nullptr, 0),
    QV_WND(WID_YESNO119, UIYesNo119Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_AUCTION, UIAuctionWnd, 550, 300, CX(200), SY(100), nullptr, 0),
    QV_WND(WID_AUCTIONMSG, UIAuctionMsgWnd, 236, 161, CX(300), SY(130), nullptr, 0),
    QV_WND(WID_AUCTIONMENU, UIAuctionMenuWnd, 16, 16, CX(200), SY(300), nullptr, 0),
    QV_WND(WID_MERCENARYINFO, UIMercenaryInfoWnd, 280, 180, CX(185), SY(400, -60), &MERCENARYINFOWNDINFO, 0),
    QV_WND(WID_MERSKILLLIST, UISkillListSubWnd, 280, 120, CX(200), SY(200), &MERSKILLLISTWNDINFO, 0),
    QV_WND(WID_SELECTCHARINTEGRATION, UISelectCharIntegrationWnd, 540, 400, SP, SP, nullptr, NEWEACH | NOSHOW | SIZE),
    QV_WND(WID_CHANGENAME, UIChangeNameWnd, 184, 105, CX(260), CY(180), nullptr, 0),
    QV_WND(WID_ESC129, UIEsc129Wnd, 280, 143, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_SUBCHATST, UISubChatWnd, 300, 95, NM, NM, &SUBCHATWNDST, 0),
    QV_WND(WID_SUBCHATBT, UISubChatWnd, 300, 95, NM, NM, &SUBCHATWNDBT, 0),
    QV_WND(WID_CHATOPTION, UIChatOptionWnd, 280, 200, CX(400), SY(200), nullptr, 0),
    QV_WND(WID_CHATTOGGLE, UIChatToggleWnd, 5, 5, NM, NM, nullptr, 0),
    QV_WND(WID_QUEST, UIQuestWnd, 280, 220, A(0), A(120), &QUESTWNDINFO, DOCK),
    QV_WND(WID_QUESTDETAIL, UIQuestDetailWnd, 350, 375, CX(10), SY(50), nullptr, 0),
    QV_WND(WID_MEMORIALDUN, UIMemorialDunWnd, 200, 150, SP, SP, nullptr, 0),
    QV_WND(WID_YESNO138, UIYesNo138Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_OTHEREQUIP, UIEquipWnd, 280, 147, CX(185), SY(300), nullptr, DOCK),
    QV_WND(WID_WORLDMAP, UIWorldMapWnd, 0, 0, A(0), A(0), nullptr, SIZE),
    QV_WND(WID_QUESTBUTTON, UIQuestButtonWnd, 43, 43, FW(43), FH(43), nullptr, 0),
    QV_WND(WID_ITEMSTORESUB0, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(0), 0),
    QV_WND(WID_ITEMSTORESUB1, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(1), 0),
    QV_WND(WID_ITEMSTORESUB2, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(2), 0),
    QV_WND(WID_ITEMSTORESUB3, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(3), 0),
    QV_WND(WID_ITEMSTORESUB4, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(4), 0),
    QV_WND(WID_ITEMSTORESUB5, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(5), 0),
    QV_WND(WID_ITEMSTORESUB6, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(6), 0),
    QV_WND(WID_ITEMSTOREFIND, UIItemStoreFindWnd, 140, 145, CX(200), SY(200), &ITEMSTOREFINDWNDINFO, 0),
    QV_WND(WID_SYSTEMMENU, UISystemMenuWnd, 280, 143, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_HOTKEY, UIHotKeyWnd, 0, 0, SP, SP, nullptr, LUA),
    QV_NONE(WID_LUAPLACED157, LUA | NOCLASS),
    QV_NONE(WID_LUAPLACED158, LUA | NOCLASS),
    QV_WND(WID_QUICKSLOT, UIQuickSlotWnd, 0, 0, SP, SP, &QUICKSLOTWNDINFO, LUA | NOMEM),
    QV_WND(WID_ITEMEXCHANGESHOP, UIItemExchangeShopWnd, 280, 120, A(0), A(200), &ITEMSHOPWNDINFO, 0),
    QV_WND(WID_ITEMEXCHANGESELL, UIItemExchangeSellWnd, 280, 120, A(300), A(200), &ITEMSELLWNDINFO, 0),
    QV_WND(WID_YESNO163, UIYesNo163Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_PARTYBOOKING, UIPartyBookingWnd, 152, 199, CX(200), SY(200), &BOOKINGWNDINFO, 0),
    QV_NONE(WID_LUAPLACED165, LUA | NOCLASS),
    QV_NONE(WID_LUAPLACED166, LUA | NOCLASS),
    QV_NONE(WID_LUAPLACED167, LUA | NOCLASS),
    QV_WND(WID_PARTYBOOKINGREG, UIPartyBookingRegWnd, 360, 350, CX(200), SY(200), &BOOKINGMBWNDINFO, NOSHOW),
    QV_WND(WID_PARTYBOOKINGLIST, UIPartyBookingListWnd, 550, 350, CX(200), SY(200), &BOOKINGLISTWNDINFO, NOSHOW),
    QV_WND(WID_PARTYBOOKINGJOB, UIPartyBookingJobWnd, 152, 199, CX(200), SY(200), &BOOKINGMBCHECKWNDINFO, NOSHOW),
    QV_WND(WID_PARTYBOOKINGHELP, UIPartyBookingHelpWnd, 320, 199, CX(200), SY(200), nullptr, NOSHOW),
    QV_WNDK(WID_BUYINGSTOREMAKE, UIMerchantShopMakeWnd, 1, 330, 249, CX(185), SY(200), &BUYINGSTOREMAKEWNDINFO, 0),
    QV_WNDK(WID_BUYINGSTOREMIRRORITEM, UIMerchantMirrorItemWnd, 1, 280, 120, CX(0), SY(120),
            &BUYINGSTOREMIRRORITEMWNDINFO, 0),
    QV_WNDK(WID_BUYINGSTOREITEMMYSHOP, UIMerchantItemMyShopWnd, 1, 280, 120, A(0), A(200),
            &BUYINGSTOREITEMMYSHOPWNDINFO, 0),
    QV_WNDK(WID_BUYINGSTOREITEMSHOP, UIMerchantItemShopWnd, 1, 350, 120, A(0), A(200), &BUYINGSTOREITEMSHOPWNDINFO, 0),
    QV_WNDK(WID_BUYINGSTOREITEMSELL, UIMerchantItemPurchaseWnd, 1, 280, 120, A(300), A(200),
            &BUYINGSTOREITEMSELLWNDINFO, 0),
    QV_WNDK(WID_BUYINGSTOREMIRRORSELLLIST, UIMerchantMirrorItemWnd, 2, 280, 120, A(300), A(0),
            &BUYINGSTOREMIRRORSELLLISTWNDINFO, 0),
};

#undef QV_WND
#undef QV_WNDK
#undef QV_NONE

}  // namespace

const WindowRule* GetWindowRules(int* count) {
    if (count) *count = static_cast<int>(std::size(kRules));
    return kRules;
}

const WindowRule* FindWindowRule(int id) {
    const auto it = std::lower_bound(std::begin(kRules), std::end(kRules), id,
                                     [](const WindowRule& rule, int wanted) { return rule.id < wanted; });
    return it != std::end(kRules) && it->id == id ? it : nullptr;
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
