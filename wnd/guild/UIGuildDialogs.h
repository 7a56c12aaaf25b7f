// The two reason boxes of the guild: why the user leaves (window 75) and
// why the master expels a member (window 76); OK hands the reason to the
// game mode, which sends the request.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEditBox;
class UILabel;

// The member an expulsion is for.
struct GuildExpelTarget {
    std::int32_t m_guildId = 0;
    std::int32_t m_accountId = 0;
    std::int32_t m_charId = 0;
};

class UIGuildDialog75Wnd : public UIFrameWnd {
public:
    enum : int { kReasonBytes = 39 };
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIEditBox* m_reasonEdit = nullptr;
    UILabel* m_promptLabel = nullptr;
};

class UIGuildDialog76Wnd : public UIGuildDialog75Wnd {
public:
    void OnCreate(int w, int h) override;
    // UM_SETWNDINFO with a GuildExpelTarget's address takes its ids.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    GuildExpelTarget m_target;
};
