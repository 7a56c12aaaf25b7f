// The server's other selection lists: pet eggs to hatch (90), items of a list
// the server names by item ids (94) and spells by skill id (99). None keeps a
// placement record, and none takes Enter or Escape.
#pragma once
#include <cstdint>
#include <vector>

#include "wnd/social/UIItemIdentifyWnd.h"

class UIItemList90Wnd : public UIItemIdentifyWnd {
public:
    UIItemList90Wnd() = default;

protected:
    int ListId() const override;
    void RefreshTitle() override;
    void AnswerOk() override;
    void AnswerCancel() override;
    void TakeWndInfo(std::intptr_t) override {}
    // A second list for an open window is appended to the first.
    bool ClearsOnClearList() const override { return false; }
    bool PassesOtherMessages() const override { return false; }
};

class UIItemList94Wnd : public UIItemIdentifyWnd {
public:
    UIItemList94Wnd() = default;
    std::int16_t m_listType = 0;

protected:
    int ListId() const override;
    void RefreshTitle() override;
    // a points at the item id, two bytes as they stand in the packet.
    void AddEntry(std::intptr_t a, std::intptr_t b) override;
    void AnswerOk() override;
    void AnswerCancel() override;
    // The list type, not a record.
    void TakeWndInfo(std::intptr_t a) override;
    bool PassesOtherMessages() const override { return false; }
};

class UIItemList99Wnd : public UIItemIdentifyWnd {
public:
    UIItemList99Wnd() = default;
    void OnCreate(int w, int h) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    std::vector<int> m_skillIds;  // one per row; m_items holds empty records to count the rows
    std::int16_t m_listParam = 0;

protected:
    int ListId() const override;
    bool TitleHasBaseIcon() const override { return true; }
    void AddEntry(std::intptr_t a, std::intptr_t b) override;
    void DrawEntry(int entry, int y) override;
    void AnswerOk() override;
    void AnswerCancel() override;
    void TakeWndInfo(std::intptr_t) override {}
    bool PassesOtherMessages() const override { return false; }
};
