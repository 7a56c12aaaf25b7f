/*
 * Tells the window manager how to make and run the item, shop, storage, trade, quest and book
 * windows. RegisterItemWindows first adds the plain rows of kRules, then attaches steps to the ids
 * that need more than a row, and last names the windows the manager reaches by role or group. The
 * steps run later, when a window is asked for, made or closed, so they look other windows up by id
 * at that moment and keep no pointers to them.
 */
#include "wnd/item/ItemWindows.h"

#include <iterator>

#include "app/config/MsgStringTable.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRuleRows.h"
#include "ui/WndInfo.h"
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

namespace {

using namespace window_rows;

// The seven storage category windows keep their placement inside the storage window's own record,
// one entry of sub each.
WndInfo* Sub(int i) { return &ITEMSTOREWNDINFO.sub[i]; }

// A class may stand under several ids. The number after the class in a QV_WNDK row tells such uses
// apart: UIMerchantMirrorItemWnd appears with 0, 1 and 2. A placement record may be shared as
// well: WID_ITEMEXCHANGESHOP uses that of WID_ITEMSHOP, and WID_ITEMEXCHANGESELL that of
// WID_ITEMSELL, so a change to either record touches both windows. Rows with nullptr have no
// record.
const WindowRule kRules[] = {
    QV_WND(WID_ITEM, UIItemWnd, 280, 120, A(0), A(120), &ITEMWNDINFO, DOCK),
    QV_WND(WID_ITEMCOLLECTION, UIItemCollectionWnd, 280, 120, CX(185), SY(300), &ITEMCOLLECTIONWNDINFO, 0),
    QV_WND(WID_ITEMDROPCNT, UIItemDropCntWnd, 182, 46, CX(200), SY(200), nullptr, NOSHOW | KEEP | NOREC),
    QV_WND(WID_ITEMSHOP, UIItemShopWnd, 280, 120, A(0), A(200), &ITEMSHOPWNDINFO, 0),
    QV_WND(WID_ITEMPURCHASE, UIItemPurchaseWnd, 280, 120, A(300), A(200), &ITEMPURCHASEWNDINFO, NOREC),
    QV_WND(WID_ITEMSELL, UIItemSellWnd, 280, 120, A(300), A(200), &ITEMSELLWNDINFO, 0),
    QV_WND(WID_EXCHANGE, UIExchangeWnd, 560, 377, CX(100), SY(100), nullptr, NOREC),
    QV_WND(WID_ITEMSTORE, UIItemStoreWnd, 280, 330, CX(200), SY(200), &ITEMSTOREWNDINFO, NOREC),
    QV_WND(WID_MERCHANTITEM, UIMerchantItemWnd, 280, 120, CX(200), SY(120), &MERCHANTITEMWNDINFO, 0),
    QV_WNDK(WID_MERCHANTSHOPMAKE, UIMerchantShopMakeWnd, 0, 280, 220, CX(185), SY(200), &MERCHANTSHOPMAKEWNDINFO, 0),
    QV_WNDK(WID_MERCHANTMIRRORITEM, UIMerchantMirrorItemWnd, 0, 280, 120, CX(0), SY(120), &MERCHANTMIRRORITEMWNDINFO,
            NOREC),
    QV_WNDK(WID_MERCHANTITEMSHOP, UIMerchantItemShopWnd, 0, 280, 120, A(0), A(200), &MERCHANTITEMSHOPWNDINFO, 0),
    QV_WNDK(WID_MERCHANTITEMPURCHASE, UIMerchantItemPurchaseWnd, 0, 280, 120, A(300), A(200),
            &MERCHANTITEMPURCHASEWNDINFO, 0),
    QV_WNDK(WID_MERCHANTITEMMYSHOP, UIMerchantItemMyShopWnd, 0, 280, 120, A(0), A(200), &MERCHANTITEMMYSHOPWNDINFO,
            NOREC),
    QV_WND(WID_SKILLDESCRIBE, UISkillDescribeWnd, 280, 120, CX(185), SY(300, -120), nullptr, 0),
    QV_WND(WID_CARDITEMILLUST, UICardItemIllustWnd, 300, 417, CX(0), SY(0), nullptr, 0),
    QV_WND(WID_COMBINEDCARDITEMCOLLECTION, UICombinedCardItemCollectionWnd, 280, 120, CX(185), SY(300),
           &COMBINEDCARDITEMCOLLECTIONWNDINFO, NOREC),
    QV_WND(WID_BOOK, UIBookWnd, 600, 420, CX(0), SY(0), nullptr, 0),
    QV_WND(WID_QUEST, UIQuestWnd, 280, 220, A(0), A(120), &QUESTWNDINFO, DOCK),
    QV_WND(WID_ITEMSTORESUB0, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(0), 0),
    QV_WND(WID_ITEMSTORESUB1, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(1), 0),
    QV_WND(WID_ITEMSTORESUB2, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(2), 0),
    QV_WND(WID_ITEMSTORESUB3, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(3), 0),
    QV_WND(WID_ITEMSTORESUB4, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(4), 0),
    QV_WND(WID_ITEMSTORESUB5, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(5), 0),
    QV_WND(WID_ITEMSTORESUB6, UIItemStoreSubWnd, 140, 145, CX(200), SY(200), Sub(6), 0),
    QV_WND(WID_ITEMSTOREFIND, UIItemStoreFindWnd, 140, 145, CX(200), SY(200), &ITEMSTOREFINDWNDINFO, 0),
    QV_WND(WID_ITEMEXCHANGESHOP, UIItemExchangeShopWnd, 280, 120, A(0), A(200), &ITEMSHOPWNDINFO, 0),
    QV_WND(WID_ITEMEXCHANGESELL, UIItemExchangeSellWnd, 280, 120, A(300), A(200), &ITEMSELLWNDINFO, 0),
    QV_WNDK(WID_BUYINGSTOREMAKE, UIMerchantShopMakeWnd, 1, 330, 249, CX(185), SY(200), &BUYINGSTOREMAKEWNDINFO, NOREC),
    QV_WNDK(WID_BUYINGSTOREMIRRORITEM, UIMerchantMirrorItemWnd, 1, 280, 120, CX(0), SY(120),
            &BUYINGSTOREMIRRORITEMWNDINFO, NOREC),
    QV_WNDK(WID_BUYINGSTOREITEMMYSHOP, UIMerchantItemMyShopWnd, 1, 280, 120, A(0), A(200),
            &BUYINGSTOREITEMMYSHOPWNDINFO, 0),
    QV_WNDK(WID_BUYINGSTOREITEMSHOP, UIMerchantItemShopWnd, 1, 350, 120, A(0), A(200), &BUYINGSTOREITEMSHOPWNDINFO,
            NOREC),
    QV_WNDK(WID_BUYINGSTOREITEMSELL, UIMerchantItemPurchaseWnd, 1, 280, 120, A(300), A(200),
            &BUYINGSTOREITEMSELLWNDINFO, NOREC),
    QV_WNDK(WID_BUYINGSTOREMIRRORSELLLIST, UIMerchantMirrorItemWnd, 2, 280, 120, A(300), A(0),
            &BUYINGSTOREMIRRORSELLLISTWNDINFO, NOREC),
};

// A shop window is refused while a mail window is open (the chat line says so).
bool AdmitMerchantItem(UIWindowMgr& mgr, int, UIWindow**) {
    // Either mail window alone is enough to refuse, and the chat line appears only on refusal.
    if (!mgr.GetWindowById(WID_MAILLIST) && !mgr.GetWindowById(WID_MAILREAD)) return true;
    ShowRefusalLine(mgr, 1174);
    return false;
}

// A storage category window knows its index before it is made and is titled by it.
void CreateStoreSub(int id, UIWindow* window, int w, int h) {
    // The cast holds because this step is attached only to the ids WID_ITEMSTORESUB0 to
    // WID_ITEMSTORESUB6, whose rows all name UIItemStoreSubWnd. Attaching it to another class
    // would break it.
    auto* sub = static_cast<UIItemStoreSubWnd*>(window);
    // The index is the distance from the first id, so the seven ids must stay consecutive and in
    // order. WID_ITEMSTORESUB3 gets index 3 and, below, the title text 1465 + 3 = 1468.
    sub->SetIndex(id - WID_ITEMSTORESUB0);
    window->Create(w, h);
    sub->SetTitle(GetMsgString(1465 + id - WID_ITEMSTORESUB0));
}

void CreateStoreFind(int, UIWindow* window, int w, int h) {
    // As with the category windows, the title is set once Create has run. The cast below relies on
    // this step being attached to WID_ITEMSTOREFIND alone.
    window->Create(w, h);
    static_cast<UIItemStoreFindWnd*>(window)->SetTitle(GetMsgString(1095));
}

// A shop set-up comes with its mirror list, which goes first when it closes; Escape cancels it.
template <int Mirror>
WindowSteps ShopSetupSteps() {
    // Mirror is a template argument, so the lambdas can use it without capturing anything. Each
    // set-up window gets its own instance, which makes and deletes only its own mirror list.
    return WindowSteps()
        .EscapePresses(ID_CANCEL)
        .Follow([](UIWindowMgr& m, int, UIWindow*) { m.MakeWindow(Mirror); })
        .Closing([](UIWindowMgr& m, int) {
            m.DeleteWindow(Mirror);
            return false;
        });
}

}  // namespace

void RegisterItemWindows(UIWindowMgr& mgr) {
    // The count comes from the array itself, so a row added to kRules is registered without a
    // number to update here.
    mgr.AddWindowRules(kRules, std::size(kRules));

    // This stays empty and const: each chain below starts from it afresh, so the steps of one
    // window do not carry over to the next.
    const WindowSteps none;
    // The address of the flag is handed over, not its present value, so the manager can consult
    // the flag after registration. The record must therefore outlive the manager's use of it.
    mgr.SetWindowSteps(WID_ITEM, none.SavedOpen(&ITEMWNDINFO.show));
    mgr.SetWindowSteps(WID_ITEMPURCHASE,
                       none.Follow([](UIWindowMgr& m, int, UIWindow*) { m.MakeWindow(WID_ITEMPARAMCHANGEDISPLAY); }));
    // The merchant shop and the buying store follow the same set-up course and differ only in the
    // mirror window named here.
    mgr.SetWindowSteps(WID_MERCHANTSHOPMAKE, ShopSetupSteps<WID_MERCHANTMIRRORITEM>());
    mgr.SetWindowSteps(WID_BUYINGSTOREMAKE, ShopSetupSteps<WID_BUYINGSTOREMIRRORITEM>());
    // Opening the quest window takes away WID_QUESTBUTTON, and its open state is tied to the flag
    // in its record.
    mgr.SetWindowSteps(WID_QUEST, none.SavedOpen(&QUESTWNDINFO.show).Follow([](UIWindowMgr& m, int, UIWindow*) {
        m.DeleteWindow(WID_QUESTBUTTON);
    }));
    // This window has both an admission test and a saved open flag; the test looks for the mail
    // windows at the time of the request, not at registration.
    mgr.SetWindowSteps(WID_MERCHANTITEM, none.Admit(AdmitMerchantItem).SavedOpen(&MERCHANTITEMWNDINFO.show));
    // Escape cancels the shop windows that take a list.
    mgr.SetWindowSteps(WID_MERCHANTITEMPURCHASE, none.EscapePresses(ID_CANCEL));
    mgr.SetWindowSteps(WID_BUYINGSTOREITEMSELL, none.EscapePresses(ID_CANCEL));
    // Closing the skill description clears the option that shows it.
    mgr.SetWindowSteps(WID_SKILLDESCRIBE, none.Closed([](UIWindowMgr&, int) { g_session.m_bShowSkillDescript = 0; }));

    // The drop-count window asked for again stays as it is.
    mgr.SetWindowSteps(WID_ITEMDROPCNT, none.Reuse([](UIWindow*) {}));

    // The storage window hears of its category and find windows' closing.
    for (int id = WID_ITEMSTORESUB0; id <= WID_ITEMSTORESUB6; ++id)
        mgr.SetWindowSteps(id, none.Create(CreateStoreSub).Closed([](UIWindowMgr& m, int closed) {
            // The storage window may be gone by the time a category window closes, so it is looked
            // up anew and the notice is dropped if it is missing. The message carries the category
            // index, not the window id: closing WID_ITEMSTORESUB2 sends 2.
            if (UIWindow* store = m.GetWindowById(WID_ITEMSTORE))
                store->SendMsg(nullptr, UM_SUBWNDCLOSED, closed - WID_ITEMSTORESUB0, 0, 0);
        }));
    // There is one find window, so its closing notice needs no index; it too is dropped when the
    // storage window is gone.
    mgr.SetWindowSteps(WID_ITEMSTOREFIND, none.Create(CreateStoreFind).Closed([](UIWindowMgr& m, int) {
        if (UIWindow* store = m.GetWindowById(WID_ITEMSTORE)) store->SendMsg(nullptr, UM_FINDWNDCLOSED, 0, 0, 0);
    }));

    // What the manager's own services reach of this family.
    mgr.SetRoleWindow(WindowRole::ItemDropCount, WID_ITEMDROPCNT);
    // Roles let the manager reach these windows without knowing the ids of this family, so a
    // window that takes over a role has to be named here.
    mgr.SetRoleWindow(WindowRole::SkillDescription, WID_SKILLDESCRIBE);
    mgr.SetRoleWindow(WindowRole::Exchange, WID_EXCHANGE);
    mgr.AddGroupWindow(WindowGroup::SideKeys, WID_BOOK, 2);
    mgr.AddGroupWindow(WindowGroup::ItemRefresh, WID_ITEM, 1);
}
