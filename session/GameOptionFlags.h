// The client's on/off options that chat commands switch and that scripts
// reach by the command's word. They live as long as the process; the options
// the session already keeps (music, effects, snaps, fog, talk lines, trade
// refusal, log-in notices ...) stay there.
#pragma once
#include <cstdint>

struct GameOptionFlags {
    int m_isNoShift = 0;
    int m_isAuraOn = 1;                    // 0: simplified auras
    std::uint8_t m_nameDisplayNormal = 1;  // 0: the thin font with party names
    int m_isQuickSpell = 0;
    int m_isQuickSpell2 = 0;
    int m_isOneClickShopping = 0;
    int m_isShowStateInfo = 1;
    int m_isBattleChat = 0;
    std::uint8_t m_isShowGuildEmblem = 1;
    std::uint8_t m_isFixedLoadingScreen = 0;
    int m_isFrameSkip = 0;
    int m_isEquipOpen = 0;  // the user's equipment is open to others (the server's answer sets it)
};

extern GameOptionFlags g_optionFlags;
