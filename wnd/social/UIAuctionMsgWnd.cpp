/*
 * Asks the player to confirm one auction action and sends the matching request to the game mode.
 * Two messages fill in the mode and the auction, in either order, and each asks for a repaint. OK
 * sends from those stored values, and OK, cancel and close all end by deleting the window.
 */
#include "wnd/social/UIAuctionMsgWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/text/TextUtil.h"
#include "game/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowId.h"
#include "ui/controls/UIFormEditBox.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/social/UIAuctionEntry.h"
#include "wnd/social/SocialText.h"

namespace {

constexpr int kAmountBytes = 11;

}  // namespace

void UIAuctionMsgWnd::OnCreate(int w, int h) {
    MakeCloseButton("Close");
    AddLoginButton(this, "btn_ok", w - 92, h - 24, ID_OK);
    AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CANCEL);
    m_defOkId = ID_OK;
    m_defCancelId = ID_CANCEL;
    m_amountBox = new UIFormEditBox;
    m_amountBox->Create(90, 16);
    m_amountBox->m_maxLength = kAmountBytes;
    m_amountBox->SetBackColor(255, 255, 255);
    AddChild(m_amountBox);
    PlaceAmountBox();
}

// Only a bid takes a typed amount.
void UIAuctionMsgWnd::PlaceAmountBox() {
    if (!m_amountBox) return;
    // The other modes move the box 100 pixels below the window's bottom edge instead of removing
    // it, so Confirm and later mode changes can still use the pointer.
    if (m_mode == kBid || m_mode == kBidAgain) m_amountBox->Move(120, 92);
    else m_amountBox->Move(120, m_h + 100);
}

void UIAuctionMsgWnd::OnDraw() {
    const int top = DrawTitleBar(true, GetMsgString(1055));
    DrawBackground(top, nullptr);
    DrawButtonBar(2, 1);
    TextOut(12, 30, m_itemName.c_str(), 0, 0, 12, 0);
    TextOut(12, 52, ("#" + std::to_string(m_auctionId)).c_str(), 0, 0, 12, 0);
    if (m_mode != kEnd) TextOut(12, 72, (GroupedPrice(m_price) + " Z").c_str(), 0, 0, 12, 0);
    if (m_mode == kBid || m_mode == kBidAgain) TextOut(212, 94, "Z", 0, 0, 12, 0);
}

void UIAuctionMsgWnd::OnLBtnDown(int x, int y) {
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIAuctionMsgWnd::Confirm() {
    const auto id = static_cast<std::intptr_t>(m_auctionId);
    switch (m_mode) {
    case kBid:
    case kBidAgain: item_wnd::SendModeMsg(MM_REQ_PKT_024F, id, ParseNumber(m_amountBox->GetText())); break;
    // Buying now is the same request as a bid, with the stored price in place of a typed amount.
    case kBuyNow: item_wnd::SendModeMsg(MM_REQ_PKT_024F, id, static_cast<std::intptr_t>(m_price)); break;
    case kEnd: item_wnd::SendModeMsg(MM_REQ_PKT_025D, id); break;
    default: break;
    }
    // Deletion comes last, since the id, price and typed amount are members of this window.
    windowMgr.DeleteWindow(WID_AUCTIONMSG);
}

std::intptr_t UIAuctionMsgWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_SETSTATE:
        m_mode = static_cast<int>(a);
        PlaceAmountBox();
        Invalidate();
        return 0;
    case UM_SETWNDINFO:
        m_auctionId = static_cast<std::uint32_t>(a);
        // The text is copied here, so the sender's buffer need only last for the call.
        m_itemName = BoundedText(reinterpret_cast<const char*>(b), kNameBytes);
        m_price = static_cast<std::uint32_t>(c);
        Invalidate();
        return 0;
    case UM_COMMAND:
        if (a == ID_OK) Confirm();
        else if (a == ID_CANCEL || a == ID_CLOSE) windowMgr.DeleteWindow(WID_AUCTIONMSG);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
