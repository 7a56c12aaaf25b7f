// One opened mail: its title, sender and text, and the money and item
// attached to it, which a click takes. The user replies, returns the mail to
// its sender or deletes it. The opened-mail handler fills the session's
// record of the mail and sends the window UM_REDRAW with the mail's text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "session/ItemInfo.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIChatListBoxEx;

class UIMailReadWnd : public UIFrameWnd {
public:
    enum { kReplyId = 243, kDeleteId = 244, kReturnId = 248 };
    // The piece form holds at most 14 pieces of at most 34 bytes.
    static constexpr int kMaxPieces = 14, kLineBreakPiece = 35;
    static constexpr std::size_t kTextLimit = 14 * 34;
    static constexpr std::uint32_t kTextColour = 0x545D81;

    UIMailReadWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // A mail's text as the opened-mail packet carries it: whole after a
    // length byte, or in pieces. Reads no byte at or past length; the result
    // holds at most kTextLimit bytes, cut after a whole character, and ends
    // at a zero byte.
    static std::string DecodeText(const std::uint8_t* text, int length);
    // The opened mail's values (0 or "" when the session holds no such field).
    static std::uint32_t MailId();
    static std::string Title();
    static std::string Sender();
    static int OpenMoney();
    // The mail still carries an item or money.
    bool HasAttachment() const { return m_item.m_itemIndex != 0 || OpenMoney() > 0; }

    UIChatListBoxEx* m_textList = nullptr;
    UIBitmapButton* m_returnButton = nullptr;
    UIBitmapButton* m_replyButton = nullptr;
    UIBitmapButton* m_deleteButton = nullptr;
    ItemInfo m_item;
    int m_money = 0;
    int m_frameColour[3] = {255, 253, 246};

private:
    void ShowMail(int length, const std::uint8_t* text);
    static bool InArea(int x, int y) { return x >= 145 && x <= 278 && y >= 328 && y <= 362; }
    static bool InItemCell(int x, int y) { return x >= 250 && x <= 272 && y >= 334 && y <= 356; }
};
