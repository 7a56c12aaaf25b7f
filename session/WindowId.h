// The window ids of UIWindowMgr::MakeWindow (0 to 179), each named after the
// window it makes; used with MakeWindow, GetWindow, DeleteWindow and every
// table of window ids. The numbers are fixed: the script's GetWindowInfo and
// the saved placements name windows by them.
#pragma once

enum WindowId : int {
    WID_BASICINFO = 0,  // UIBasicInfoWnd
    WID_CHAT = 1,  // UIChatWnd
    WID_SERVICESELECT = 2,  // UIServiceSelectWnd
    WID_LOGIN = 3,  // UILoginWnd
    WID_CHARMAKE = 4,  // UICharMakeWnd
    WID_SELECTCHAR = 5,  // UISelectCharWnd
    WID_WAIT = 6,  // UIWaitWnd
    WID_LOADING = 7,  // UILoadingWnd
    WID_ITEM = 8,  // UIItemWnd
    WID_PLACEHOLDERLIST = 9,  // UIPlaceholderListWnd
    WID_EQUIP = 10,  // UIEquipWnd (own equipment)
    WID_STATUS = 11,  // UIStatusWnd
    WID_ITEMCOLLECTION = 12,  // UIItemCollectionWnd
    WID_OPTION = 13,  // UIOptionWnd
    WID_MAPZOOM = 14,  // UIMapZoomWnd
    WID_ITEMDROPCNT = 15,  // UIItemDropCntWnd
    WID_SAYDIALOG = 16,  // UISayDialogWnd
    WID_CHOOSE = 17,  // UIChooseWnd
    WID_POPUPMENU = 18,  // UIPopupMenuWnd
    WID_ESC19 = 19,  // UIEsc19Wnd
    WID_OKCANCEL20 = 20,  // UIOkCancel20Wnd
    WID_BASELEVELUP = 21,  // UIBaseLevelUpWnd
    WID_ITEMSHOP = 22,  // UIItemShopWnd
    WID_ITEMPURCHASE = 23,  // UIItemPurchaseWnd
    WID_ITEMSELL = 24,  // UIItemSellWnd
    WID_YESNO = 25,  // UIYesNoWnd
    WID_DROPDOWNLIST = 26,  // UIDropDownListWnd
    WID_CHATROOMMAKE = 27,  // UIChatRoomMakeWnd
    WID_CHATROOM = 28,  // UIChatRoomWnd
    WID_INPUT = 29,  // UIInputWnd
    WID_CHATROOMCHANGE = 30,  // UIChatRoomChangeWnd
    WID_EXCHANGE = 31,  // UIExchangeWnd
    WID_EXCHANGEACCEPT = 32,  // UIExchangeAcceptWnd
    WID_ITEMSTORE = 33,  // UIItemStoreWnd
    WID_MESSENGERGROUP = 34,  // UIMessengerGroupWnd
    WID_YESNO35 = 35,  // UIYesNo35Wnd
    WID_SHORTCUT = 36,  // UIShortcutWnd
    WID_SKILLLIST = 37,  // UISkillListWnd
    WID_TIP = 38,  // UITipWnd
    WID_SELECTDEST = 39,  // UISelectDestWnd
    WID_MERCHANTITEM = 40,  // UIMerchantItemWnd
    WID_MERCHANTSHOPMAKE = 41,  // UIMerchantShopMakeWnd kind 0
    WID_MERCHANTMIRRORITEM = 42,  // UIMerchantMirrorItemWnd kind 0
    WID_MERCHANTITEMSHOP = 43,  // UIMerchantItemShopWnd kind 0
    WID_MERCHANTITEMPURCHASE = 44,  // UIMerchantItemPurchaseWnd kind 0
    WID_MERCHANTITEMMYSHOP = 45,  // UIMerchantItemMyShopWnd kind 0
    WID_SKILLDESCRIBE = 46,  // UISkillDescribeWnd
    WID_CARDITEMILLUST = 47,  // UICardItemIllustWnd
    WID_ESC48 = 48,  // UIEsc48Wnd
    WID_JOBLEVELUP = 49,  // UIJobLevelUpWnd
    WID_ITEMPARAMCHANGEDISPLAY = 50,  // UIItemParamChangeDisplayWnd
    WID_IMECANDIDATE = 51,  // UIImeCandidateWnd
    WID_ONELINETEXT = 52,  // UIOneLineTextWnd
    WID_PARTYSETTING = 53,  // UIPartySettingWnd
    WID_UNHANDLED54 = 54,  // not handled
    WID_SKILLTEXTINPUT = 55,  // UISkillTextInputWnd
    WID_NPCINPUTNUM = 56,  // UINpcInputNumWnd
    WID_DETAILLEVEL = 57,  // UIDetailLevelWnd
    WID_TIMEDPOPUP = 58,  // UITimedPopupWnd
    WID_GUILD = 59,  // the guild page of the guild record
    WID_GUILDINFO = 60,  // UIGuildInfoWnd
    WID_GUILDMEMBER = 61,  // UIGuildMemberWnd
    WID_GUILDPOSITION = 62,  // UIGuildPositionWnd
    WID_GUILDSKILL = 63,  // UIGuildSkillWnd
    WID_GUILDEXPELLIST = 64,  // UIGuildExpelListWnd
    WID_GUILDNOTICE = 65,  // UIGuildNoticeWnd
    WID_GUILDLISTPAGE = 66,  // UIGuildListPageWnd
    WID_UNHANDLED67 = 67,  // not handled
    WID_FRIENDOPTION = 68,  // UIFriendOptionWnd
    WID_MESSENGERGROUPTAB = 69,  // the messenger group window on its saved tab
    WID_YESNO70 = 70,  // UIYesNo70Wnd
    WID_UNHANDLED71 = 71,  // not handled
    WID_YESNO72 = 72,  // UIYesNo72Wnd
    WID_ITEMIDENTIFY = 73,  // UIItemIdentifyWnd
    WID_ITEMCOMPOSITION = 74,  // UIItemCompositionWnd
    WID_GUILDDIALOG75 = 75,  // UIGuildDialog75Wnd
    WID_GUILDDIALOG76 = 76,  // UIGuildDialog76Wnd
    WID_MONINFO = 77,  // UIMonInfoWnd
    WID_ILLUST = 78,  // UIIllustWnd
    WID_DIALOG79 = 79,  // UIDialog79Wnd
    WID_DIALOG80 = 80,  // UIDialog80Wnd
    WID_DIALOG81 = 81,  // UIDialog81Wnd
    WID_COMBINEDCARDITEMCOLLECTION = 82,  // UICombinedCardItemCollectionWnd
    WID_UNHANDLED83 = 83,  // not handled
    WID_TEXTINPUT84 = 84,  // UITextInput84Wnd
    WID_IMESTATE = 85,  // UIImeStateWnd
    WID_CHATMACRO = 86,  // UIChatMacroWnd
    WID_EMOTION = 87,  // UIEmotionWnd
    WID_PETINFO = 88,  // UIPetInfoWnd
    WID_UNHANDLED89 = 89,  // not handled
    WID_ITEMLIST90 = 90,  // UIItemList90Wnd
    WID_SLOTMACHINE = 91,  // UISlotMachineWnd
    WID_UNHANDLED92 = 92,  // not handled
    WID_NOTICE = 93,  // UINoticeWnd
    WID_ITEMLIST94 = 94,  // UIItemList94Wnd
    WID_CARTSELECT = 95,  // UICartSelectWnd
    WID_UNHANDLED96 = 96,  // not handled
    WID_UNHANDLED97 = 97,  // not handled
    WID_UNHANDLED98 = 98,  // not handled
    WID_ITEMLIST99 = 99,  // UIItemList99Wnd
    WID_NPCINPUTSTR = 100,  // UINpcInputStrWnd
    WID_OKCANCEL101 = 101,  // UIOkCancel101Wnd
    WID_UNHANDLED102 = 102,  // not handled
    WID_CHATBANLOG = 103,  // UIChatBanLogWnd
    WID_YESNO104 = 104,  // UIYesNo104Wnd
    WID_YESNO105 = 105,  // UIYesNo105Wnd
    WID_BOOK = 106,  // UIBookWnd
    WID_OKCANCEL107 = 107,  // UIOkCancel107Wnd
    WID_UNHANDLED108 = 108,  // not handled
    WID_FRIENDREQUEST = 109,  // UIFriendRequestWnd
    WID_YESNO110 = 110,  // UIYesNo110Wnd
    WID_OKCANCEL111 = 111,  // UIOkCancel111Wnd
    WID_COMMANDLIST = 112,  // UICommandListWnd
    WID_HOMUNINFO = 113,  // UIHomunInfoWnd
    WID_HOMUNSKILLLIST = 114,  // UISkillListSubWnd (homunculus skills)
    WID_UNHANDLED115 = 115,  // not handled
    WID_OK116 = 116,  // UIOk116Wnd
    WID_MAILLIST = 117,  // UIMailListWnd
    WID_MAILREAD = 118,  // UIMailReadWnd
    WID_YESNO119 = 119,  // UIYesNo119Wnd
    WID_AUCTION = 120,  // UIAuctionWnd
    WID_AUCTIONMSG = 121,  // UIAuctionMsgWnd
    WID_AUCTIONMENU = 122,  // UIAuctionMenuWnd
    WID_UNHANDLED123 = 123,  // not handled
    WID_UNHANDLED124 = 124,  // not handled
    WID_MERCENARYINFO = 125,  // UIMercenaryInfoWnd
    WID_MERSKILLLIST = 126,  // UISkillListSubWnd (mercenary skills)
    WID_SELECTCHARINTEGRATION = 127,  // UISelectCharIntegrationWnd
    WID_CHANGENAME = 128,  // UIChangeNameWnd
    WID_ESC129 = 129,  // UIEsc129Wnd
    WID_SUBCHATST = 130,  // UISubChatWnd
    WID_SUBCHATBT = 131,  // UISubChatWnd
    WID_CHATOPTION = 132,  // UIChatOptionWnd
    WID_CHATTOGGLE = 133,  // UIChatToggleWnd
    WID_QUEST = 134,  // UIQuestWnd
    WID_QUESTDETAIL = 135,  // UIQuestDetailWnd
    WID_UNHANDLED136 = 136,  // not handled
    WID_MEMORIALDUN = 137,  // UIMemorialDunWnd
    WID_YESNO138 = 138,  // UIYesNo138Wnd
    WID_OTHEREQUIP = 139,  // UIEquipWnd (another player's equipment)
    WID_WORLDMAP = 140,  // UIWorldMapWnd
    WID_UNHANDLED141 = 141,  // not handled
    WID_UNHANDLED142 = 142,  // not handled
    WID_QUESTBUTTON = 143,  // UIQuestButtonWnd
    WID_UNHANDLED144 = 144,  // not handled
    WID_UNHANDLED145 = 145,  // not handled
    WID_ITEMSTORESUB0 = 146,  // UIItemStoreSubWnd
    WID_ITEMSTORESUB1 = 147,  // UIItemStoreSubWnd
    WID_ITEMSTORESUB2 = 148,  // UIItemStoreSubWnd
    WID_ITEMSTORESUB3 = 149,  // UIItemStoreSubWnd
    WID_ITEMSTORESUB4 = 150,  // UIItemStoreSubWnd
    WID_ITEMSTORESUB5 = 151,  // UIItemStoreSubWnd
    WID_ITEMSTORESUB6 = 152,  // UIItemStoreSubWnd
    WID_ITEMSTOREFIND = 153,  // UIItemStoreFindWnd
    WID_UNHANDLED154 = 154,  // not handled
    WID_SYSTEMMENU = 155,  // UISystemMenuWnd
    WID_HOTKEY = 156,  // UIHotKeyWnd
    WID_LUAPLACED157 = 157,  // script-placed, no class
    WID_LUAPLACED158 = 158,  // script-placed, no class
    WID_QUICKSLOT = 159,  // UIQuickSlotWnd
    WID_ITEMEXCHANGESHOP = 160,  // UIItemExchangeShopWnd
    WID_ITEMEXCHANGESELL = 161,  // UIItemExchangeSellWnd
    WID_UNHANDLED162 = 162,  // not handled
    WID_YESNO163 = 163,  // UIYesNo163Wnd
    WID_PARTYBOOKING = 164,  // UIPartyBookingWnd
    WID_LUAPLACED165 = 165,  // script-placed, no class
    WID_LUAPLACED166 = 166,  // script-placed, no class
    WID_LUAPLACED167 = 167,  // script-placed, no class
    WID_PARTYBOOKINGREG = 168,  // UIPartyBookingRegWnd
    WID_PARTYBOOKINGLIST = 169,  // UIPartyBookingListWnd
    WID_PARTYBOOKINGJOB = 170,  // UIPartyBookingJobWnd
    WID_UNHANDLED171 = 171,  // not handled
    WID_UNHANDLED172 = 172,  // not handled
    WID_PARTYBOOKINGHELP = 173,  // UIPartyBookingHelpWnd
    WID_BUYINGSTOREMAKE = 174,  // UIMerchantShopMakeWnd kind 1
    WID_BUYINGSTOREMIRRORITEM = 175,  // UIMerchantMirrorItemWnd kind 1
    WID_BUYINGSTOREITEMMYSHOP = 176,  // UIMerchantItemMyShopWnd kind 1
    WID_BUYINGSTOREITEMSHOP = 177,  // UIMerchantItemShopWnd kind 1
    WID_BUYINGSTOREITEMSELL = 178,  // UIMerchantItemPurchaseWnd kind 1
    WID_BUYINGSTOREMIRRORSELLLIST = 179,  // UIMerchantMirrorItemWnd kind 2
};

// The highest id MakeWindow knows.
constexpr int kLastWindowId = WID_BUYINGSTOREMIRRORSELLLIST;

// Whether MakeWindow has a rule for an id: every id from 0 to the last but
// the 23 not handled.
constexpr bool IsHandledWindowId(int id) {
    if (id < 0 || id > kLastWindowId) return false;
    constexpr int kUnhandled[] = {
        WID_UNHANDLED54,  WID_UNHANDLED67,  WID_UNHANDLED71,  WID_UNHANDLED83,  WID_UNHANDLED89,  WID_UNHANDLED92,
        WID_UNHANDLED96,  WID_UNHANDLED97,  WID_UNHANDLED98,  WID_UNHANDLED102, WID_UNHANDLED108, WID_UNHANDLED115,
        WID_UNHANDLED123, WID_UNHANDLED124, WID_UNHANDLED136, WID_UNHANDLED141, WID_UNHANDLED142, WID_UNHANDLED144,
        WID_UNHANDLED145, WID_UNHANDLED154, WID_UNHANDLED162, WID_UNHANDLED171, WID_UNHANDLED172};
    for (int unhandled : kUnhandled)
        if (id == unhandled) return false;
    return true;
}
