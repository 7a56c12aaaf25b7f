// The login as a player at the windows does it: the first server of the list,
// the first character. A test's login mode calls Play() for each of its passes.
#pragma once
#include "login/LoginMode.h"

class PlayingLogin : public CLoginMode {
protected:
    // One pass of the login mode, then the player's answer to the step it
    // settled in, once a step; false when the login went back to its window.
    bool Play() {
        CLoginMode::OnUpdate();
        bool going = true;
        if (m_subModeCnt == 0 && m_nextSubMode == -1 && m_loopCond == 1 && m_subMode != m_reacted) {
            m_reacted = m_subMode;
            if (m_subMode == LS_SERVER_LIST) SendMsg(MM_SELECT_SERVER, 0, 0, 0);
            if (m_subMode == LS_CHAR_SELECT) {
                g_pendingCharInfo.slot = 0;
                SendMsg(MM_SELECT_CHAR, 0, 0, 0);
                SendMsg(MM_LOGIN_SETSTATE, MM_REQ_SELECT_CHAR, 0, 0);
            }
            going = m_subMode != LS_LOGIN_WND;
        }
        if (m_nextSubMode != -1) m_reacted = -1;
        return going;
    }

private:
    int m_reacted = -1;
};
