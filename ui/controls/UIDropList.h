// The drop-down list behaviour shared by the combo box's list and the pop-up
// drop-down: framed with the small system-box corners, the highlight follows
// the mouse, the button release picks, Up, Down and Return move and choose,
// and the highlighted row stays in view. The choice goes to the window of
// m_ownerId (182 names none: the mouse pick then goes to the parent).
#pragma once
#include <cstdint>

#include "ui/controls/UIListBox.h"

constexpr int kDropListNoOwner = 182;

template <class List>
class UIDropListOf : public List {
public:
    ~UIDropListOf() override = default;
    // Also back to the first row.
    void Resize(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnLBtnDblClk(int, int) override {}
    void OnMouseMove(int x, int y) override;
    // Sends the row under the point (-1 outside) and closes the pop-up host.
    void OnLBtnUp(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The base's, then the highlighted row brought into view.
    void UpdateScrollBar() override;

    std::int32_t m_ownerId = kDropListNoOwner;

protected:
    virtual std::uint32_t RowColor(int row) const { (void)row; return 0; }
    virtual void AddRow(std::intptr_t text, std::intptr_t colour) {
        (void)colour;
        List::AddItem(reinterpret_cast<const char*>(text));
    }
    // The owner by id, or the parent when allowed and there is none.
    UIWindow* Owner(bool parentFallback) const;
};
