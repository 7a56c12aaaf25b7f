// The NPC deal choice (buy, sell or cancel) and the base of the question
// boxes: the message-box picture with a question list over it.
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIRecordFrameWnd.h"

class UITextListBox;

class UIYesNoWnd : public UIRecordFrameWnd {
public:
    enum { kBuyId = 162, kSellId = 161, kLineWidth = 38 };
    UIYesNoWnd() : m_boxId(25) {}
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // UM_SETNAID keeps the NPC id; UM_COMMAND answers (see the source).
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UITextListBox* m_list = nullptr;
    int m_npcId = 0;

protected:
    explicit UIYesNoWnd(int boxId) : m_boxId(boxId) {}
    // The question list at (10, 22) and the two answer buttons of every box but the deal choice.
    void MakeQuestionList(int w, int h);
    // Empties the list and adds the text with the width (138: outlined rows).
    void Ask(const std::string& text, int width = kLineWidth);
    void AddLine(const std::string& text, int width);
    // Closes this box by its window id (the close takes effect after this message).
    void CloseBox();
    // Sends the current mode a message.
    static void Tell(int message, std::intptr_t a = 0, std::intptr_t b = 0, std::intptr_t c = 0);

    int m_boxId;
};
