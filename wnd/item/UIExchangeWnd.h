// The trade window: what the user offers (left pane) and what the partner
// offers (right pane), both Zell amounts and the partner's line. Items come
// from the inventory by drag and drop; OK offers the typed Zell and confirms,
// the exchange button commits once both sides confirmed, cancel aborts. The
// offers live in the session; the window keeps copies and only asks the game
// mode for each step.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "session/ItemInfo.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIEditBox;

class UIExchangeWnd : public UIFrameWnd {
public:
    enum : int {
        UM_EXCHANGE_SETPARTNER = 50,
        UM_EXCHANGE_OWNCONFIRMED = 51,
        UM_EXCHANGE_PARTNERCONFIRMED = 52,
        ID_EXCHANGE = 168,
    };
    static constexpr int kPaneRows = 10;
    // The capital letter of each decimal digit in a partner code.
    static constexpr char kCodeLetters[] = "KQWRTZXVMB";

    UIExchangeWnd() = default;
    ~UIExchangeWnd() override = default;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // One letter per digit from the hundred-millions place down, leading zeros
    // left out; "" for a number below 0 or of 1,000,000,000 and more.
    static std::string PartnerCode(std::int32_t number);
    // The partner line as drawn: the name alone without a number, else with the level (and code).
    std::string PartnerLine() const;
    // The shown record in the pane under the point (hidden entries skipped), or an empty record.
    ItemInfo ItemAt(int x, int y) const;

    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_exchangeButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIEditBox* m_zellEdit = nullptr;
    std::int32_t m_ownConfirmed = 0;
    std::int32_t m_partnerConfirmed = 0;
    std::int32_t m_okSent = 0;
    std::int32_t m_exchangeSent = 0;
    std::int32_t m_cancelSent = 0;
    std::vector<ItemInfo> m_ownItems;
    std::vector<ItemInfo> m_partnerItems;
    std::string m_partnerName;
    std::int32_t m_partnerNumber = 0;
    std::int16_t m_partnerLevel = 0;
    std::int16_t m_rowHeight = 30;

private:
    UIBitmapButton* MakeButton(const char* part, int id);
    void LayOutButtons();
    void Rebuild();
    void OfferZell();
    void RetireZellEntry();
    void DrawPane(const std::vector<ItemInfo>& items, int iconX, int nameX);
};
