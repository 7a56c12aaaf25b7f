// The item lists a zone packet opens for a pick: the repair list (107), the
// refine list (111) and the manufacture list (79). OK answers with the chosen
// row, cancel with none; the manufacture list opens the manufacture window.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIListBox;

class UIItemPickListWnd : public UIFrameWnd {
public:
    explicit UIItemPickListWnd(int titleText) : m_titleText(titleText) {}
    ~UIItemPickListWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIListBox* m_itemList = nullptr;
    std::vector<std::int32_t> m_itemIds;

protected:
    // Keeps what a row needs and adds the row with the item's shown name.
    virtual void AddRow(std::intptr_t a, std::intptr_t b) = 0;
    // OK on a row (-1: the list has none), and cancel.
    virtual void Answer(int row) = 0;
    virtual void Cancel() = 0;
    virtual int WindowId() const = 0;
    void AddNamedRow(int itemId);

private:
    int m_titleText;
};

// Rows of 13-byte entries: [0..1] index [2..3] item id [4..12] sent back as they came.
class UIOkCancel107Wnd : public UIItemPickListWnd {
public:
    static constexpr std::size_t kEntrySize = 13;
    UIOkCancel107Wnd() : UIItemPickListWnd(812) {}
    std::vector<std::int32_t> m_entryIndexes;
    std::list<std::vector<std::uint8_t>> m_entries;

protected:
    void AddRow(std::intptr_t a, std::intptr_t b) override;
    void Answer(int row) override;
    void Cancel() override;
    int WindowId() const override;
};

class UIOkCancel111Wnd : public UIItemPickListWnd {
public:
    UIOkCancel111Wnd() : UIItemPickListWnd(910) {}
    std::vector<std::int32_t> m_entryIndexes;

protected:
    void AddRow(std::intptr_t a, std::intptr_t b) override;
    void Answer(int row) override;
    void Cancel() override;
    int WindowId() const override;
};

class UIDialog79Wnd : public UIItemPickListWnd {
public:
    UIDialog79Wnd() : UIItemPickListWnd(425) {}

protected:
    void AddRow(std::intptr_t a, std::intptr_t b) override;
    void Answer(int row) override;
    void Cancel() override;
    int WindowId() const override;
};
