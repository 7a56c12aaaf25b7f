/*
 * Fills the window with one picture strip and hands it the three set-up messages; the rest go to
 * the frame. OnCreate must come first, because without a strip those messages return 0 and are
 * lost.
 */
#include "wnd/social/UIAuctionMenuWnd.h"

#include "ui/controls/UIAnimBitmapWnd.h"

void UIAuctionMenuWnd::OnCreate(int w, int h) {
    m_strip = new UIAnimBitmapWnd;
    m_strip->Create(w, h);
    m_strip->Move(0, 0);
    AddChild(m_strip);
}

void UIAuctionMenuWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    if (m_strip) m_strip->Resize(w, h);
}

std::intptr_t UIAuctionMenuWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_SETWNDINFO:
    case kSetControlId:
    case UM_SETOWNER: return m_strip ? m_strip->SendMsg(sender, message, a, b, c, d) : 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
