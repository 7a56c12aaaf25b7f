/*
 * Draws and answers the auction confirmation box and hosts the auction menu strip. In the box,
 * UM_SETSTATE picks the mode and UM_SETAUCTION supplies the id, item name and price; OnDraw
 * chooses its texts by mode, and Confirm sends the matching request to the current mode. Both
 * messages have to arrive before OK for the request to fit the auction. The menu window is only a
 * shell whose strip child is given the picture and the messages.
 */
#include "wnd/guild/UIAuctionMsgWnd.h"

#include <string>

#include "app/config/MsgStringTable.h"
#include "app/text/TextUtil.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIAnimBitmapWnd.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIFormEditBox.h"
#include "wnd/guild/GuildWndSupport.h"
#include "wnd/social/SocialText.h"

using namespace guildwnd;

namespace {

constexpr int kFont = 0, kSize = 12;
constexpr std::uint32_t kBlack = 0, kWhite = 0xFFFFFF;
constexpr std::uint32_t kTransparent = 0xFFFF00FF;
const char kMenuBase[] = "유저인터페이스\\basic_interface\\auction_menu";

std::string Money(int value) {
    // The buffer is local, but the result is returned as a std::string and so outlives it.
    char buffer[32] = {};
    return FormatNumber(value, buffer, sizeof buffer);
}

UIBitmapButton* AddBasicButton(UIWindow* parent, const char* base, int x, int y, int id) {
    const std::string name = kBasic + base;
    // Unlike AddUiButton, this uses the "_a" picture for both the second and the third state.
    return MakeBitmapButton(parent, name + ".bmp", name + "_a.bmp", name + "_a.bmp", x, y, id);
}

}  // namespace

void UIAuctionMsgWnd::OnCreate(int w, int) {
    AddBasicButton(this, "close", w - 15, 4, ID_CLOSE)->SetToolTip("Close");
    m_amountEdit = new UIFormEditBox;
    m_amountEdit->Create(65, 16);
    m_amountEdit->Move(-100, -100);
    m_amountEdit->m_maxLength = 11;
    m_amountEdit->SetBackColor(255, 255, 255);
    AddChild(m_amountEdit);
    AddBasicButton(this, "ok", 122, 129, ID_OK);
    AddBasicButton(this, "cancel", 180, 129, ID_CANCEL);
}

void UIAuctionMsgWnd::OnDraw() {
    DrawBitmapByName(0, 0, (kBasic + "auction_msg.bmp").c_str(), false);
    const auto line = [&](int y, const std::string& text) { TextOut(16, y, text.c_str(), 0, kFont, kSize, kBlack); };
    line(31, Printf("%s : %s", GetMsgString(1061), m_itemName));
    // Parked again on each draw, so a change from a bid mode to another one hides the field; only
    // the bid case below moves it back into view.
    m_amountEdit->Move(-100, -100);
    int title = 0;
    switch (m_mode) {
    case kBid:
    case kBidAgain:
        title = m_mode == kBid ? 1084 : 1087;
        line(62, Printf("%s : %s", GetMsgString(m_mode == kBid ? 1075 : 1080), Money(m_price).c_str()));
        line(91, Printf("%s : ", GetMsgString(m_mode == kBid ? 1076 : 1081)));
        m_amountEdit->Move(100, 88);
        break;
    case kBuyNow:
        title = 1085;
        line(62, Printf("%s : %s", GetMsgString(1077), Money(m_price).c_str()));
        line(91, Printf("%s : %s", GetMsgString(1078), Money(g_session.m_money).c_str()));
        line(130, GetMsgString(1082));
        break;
    case kEndOwn:
        title = 1086;
        line(62, Printf("%s : %s", GetMsgString(1079), Money(m_price).c_str()));
        line(91, GetMsgString(1083));
        break;
    default: break;
    }
    // A mode without a case shows the item line but no title.
    if (title == 0) return;
    // The white copy goes first, one pixel right and down, as a shadow; drawn second, it would
    // cover parts of the black text.
    TextOut(11, 4, GetMsgString(title), 0, kFont, kSize, kWhite);
    TextOut(10, 3, GetMsgString(title), 0, kFont, kSize, kBlack);
}

void UIAuctionMsgWnd::Confirm() {
    switch (m_mode) {
    case kBid:
    case kBidAgain: {
        // The field is parsed and rewritten in the form Money gives, but the request carries the
        // plain number.
        const int amount = ParseNumber(m_amountEdit->GetText());
        m_amountEdit->SetText(Money(amount).c_str());
        ToMode(MM_REQ_PKT_024F, m_auctionId, amount);
        break;
    }
    // Buying at once uses the same request as a bid, with the stored price as the amount.
    case kBuyNow: ToMode(MM_REQ_PKT_024F, m_auctionId, m_price); break;
    case kEndOwn: ToMode(MM_REQ_PKT_025D, m_auctionId); break;
    default: break;
    }
}

std::intptr_t UIAuctionMsgWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                       std::intptr_t d) {
    switch (message) {
    case UM_SETSTATE:
        m_mode = static_cast<std::int32_t>(a);
        Invalidate();
        return 0;
    case UM_SETAUCTION: {
        m_auctionId = static_cast<std::int32_t>(a);
        const std::string name = BoundedText(reinterpret_cast<const char*>(b), kNameBytes);
        // std::string::copy writes no terminator, so the next line adds it; m_itemName therefore
        // needs one byte more than the longest name copied.
        name.copy(m_itemName, kNameBytes);
        m_itemName[name.size()] = '\0';
        m_price = static_cast<std::int32_t>(c);
        Invalidate();
        return 0;
    }
    case UM_COMMAND:
        if (a == ID_OK) Confirm();
        // Comes after Confirm, which still needs the edit field and the auction data.
        if (a == ID_OK || a == ID_CANCEL || a == ID_CLOSE) windowMgr.DeleteWindow(WID_AUCTIONMSG);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIAuctionMenuWnd::OnCreate(int w, int h) {
    m_itemStrip = new UIAnimBitmapWnd;
    m_itemStrip->Create(w, h);
    // The base name travels as a pointer in an integer; kMenuBase is a static array, so the
    // pointer stays valid while the program runs.
    m_itemStrip->SendMsg(this, UM_SETWNDINFO, 0, 2, reinterpret_cast<std::intptr_t>(kMenuBase));
    AddChild(m_itemStrip);
}

void UIAuctionMenuWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w + 3, h + 3);
    // The strip is null until OnCreate, so an earlier resize affects only the frame. Later both
    // grow by the same three pixels: a width of 16 becomes 19.
    if (!m_itemStrip) return;
    m_itemStrip->Resize(w + 3, h + 3);
    m_itemStrip->Invalidate();
}

void UIAuctionMenuWnd::Move(int x, int y) {
    const int sw = windowMgr.GetScreenWidth(), sh = windowMgr.GetScreenHeight();
    // Only the right and bottom edges are checked. On a screen 800 wide, a menu 100 wide sent to x
    // = 750 is put at 690, ten pixels clear of the edge, while x = 700 is kept.
    if (x > sw - m_w) x = sw - m_w - 10;
    if (y > sh - m_h) y = sh - m_h - 10;
    UIFrameWnd::Move(x, y);
}

void UIAuctionMenuWnd::OnDraw() { ClearSurface(kTransparent); }

std::intptr_t UIAuctionMenuWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    // The sender is passed on unchanged and UIFrameWnd::SendMsg is not called; before the strip
    // exists the answer is 0.
    return m_itemStrip ? m_itemStrip->SendMsg(sender, message, a, b, c, d) : 0;
}
