// The mailbox. The list page shows the headers of the user's mail seven to a
// page and asks for a mail by a click on its title; the compose page takes a
// receiver, a title, a text, one attached inventory item and an amount of
// money, checks title and text against the bad-word list and asks the game
// mode to send the mail. Two tabs at the left edge switch the pages.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "session/ItemInfo.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIFormEditBox;
class UILabel;
class UIMultiLineEditBox;
class UITextButton;

class UIMailListWnd : public UIFrameWnd {
public:
    enum {
        UM_TEXTBUTTON_CLICK = 98,
        UM_ITEMBUTTON_RCLICK = 101,
        UM_MAIL_COMPOSE = 103,
        UM_MAIL_DETACH_ITEM = 104,
    };
    enum {
        kSendId = 243,
        kCancelId = 245,
        kMoneyEntryId = 246,
        kMoneyConfirmId = 247,
        kPrevId = 254,
        kNextId = 255,
        kSenderId = 260,
        kTitleId = 261,
    };
    enum { kListPage = 0, kComposePage = 1 };
    static constexpr int kRows = 7;
    // Field sizes of a mail header and of the send request.
    static constexpr std::size_t kTitleBytes = 40, kNameBytes = 24;
    static constexpr int kBoxBytes = 50, kTextBytes = 198, kMoneyBytes = 9;
    // A list row: the header it shows and its base line.
    struct Row {
        std::size_t header;
        int y;
    };

    UIMailListWnd() = default;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Places the controls of the current page.
    void ArrangeControls();
    // Send enabled again, attachment, money and receiver emptied; with
    // resetAll also the title and the text, and the list back at page 1,
    // else the receiver box takes the focus. Then UM_REDRAW.
    void ClearAttachment(bool resetAll);
    // The page count of the session's mail list, and the current page kept
    // within it while the list is not empty.
    void SettlePages();
    // The rows the current list page shows, top first.
    std::vector<Row> ShownRows() const;
    // The header's time as the list shows it (local time, message text 1066).
    static std::string TimeText(std::uint32_t seconds);
    bool HasAttachment() const { return m_item.m_itemIndex != 0; }

    UITextButton* m_senderButtons[kRows] = {};
    UITextButton* m_titleButtons[kRows] = {};
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    UIFormEditBox* m_receiverBox = nullptr;
    UIFormEditBox* m_titleBox = nullptr;
    UIMultiLineEditBox* m_textBox = nullptr;
    UIFormEditBox* m_moneyBox = nullptr;
    UIBitmapButton* m_moneyEntryButton = nullptr;
    UIBitmapButton* m_moneyConfirmButton = nullptr;
    UIBitmapButton* m_sendButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UILabel* m_moneyLabel = nullptr;
    int m_page = kListPage;
    // Set by the messenger: the list tab does nothing, cancel closes, and the
    // list packets leave the page as it is.
    int m_composeOnly = 0;
    int m_curPage = 1;
    int m_pageCount = 0;
    int m_moneyEntry = 0;
    ItemInfo m_item;
    // The sender names of the shown rows, bounded; a sender button's value is its row.
    std::string m_rowSenders[kRows];

private:
    void ShowRow(int row, const Row& at);
    void Send();
    void ConfirmMoney();
    void TakeDrop();
    void Close();
    void ShowAttachmentDescription();
    bool InAttachmentCell(int x, int y) const { return x >= 250 && x <= 272 && y >= 334 && y <= 356; }
};
