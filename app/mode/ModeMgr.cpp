/*
 * Drives the program's main loop and owns the running mode. Run has the factory build a mode,
 * takes it through OnInit, Run and OnExit, deletes it, and repeats with whatever type and map the
 * next fields hold. Switch and Quit do not destroy anything: they clear the mode's loop flag, so
 * its current pass can finish first.
 */
#include <cstring>
#include <cstdio>
#include "app/mode/ModeMgr.h"

#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "platform/log/Trace.h"
#include "platform/shell/WebPage.h"

int g_quit = 0;
CModeMgr g_modeMgr;

namespace {

const char kService11HomePage[] = "https://www.quorvale.in/";

// Null becomes an empty name, and a name longer than 39 bytes is cut to fit with its terminator.
void CopyMapName(char (&out)[40], const char* name) { snprintf(out, sizeof out, "%s", name ? name : ""); }

}  // namespace

void OpenQuitHomePage() {
    if (g_serviceType == kServiceIndia) OpenWebPage(kService11HomePage);
}

void CModeMgr::Run(int type, const char* mapName) {
    m_curModeType = m_nextModeType = type;
    CopyMapName(m_mapName, mapName);
    CopyMapName(m_nextMapName, mapName);
    if (!m_running) return;
    if (!m_factory.IsSet()) {
        Trace("mode manager: no mode factory, no mode runs");
        return;
    }
    while (!g_quit) {
        m_curModeType = m_nextModeType;
        CopyMapName(m_mapName, m_nextMapName);
        m_curMode = m_factory(m_curModeType);
        m_curMode->OnInit(m_mapName);
        m_curMode->Run();
        m_curMode->OnExit();
        delete m_curMode;
        // Cleared so that the getters answer null and Switch touches no deleted object before the
        // next mode exists.
        m_curMode = nullptr;
        if (!m_running) break;
    }
}

void CModeMgr::Switch(int type, const char* mapName) {
    if (m_curMode) m_curMode->m_loopCond = 0;
    CopyMapName(m_nextMapName, mapName);
    m_nextModeType = type;
}

void CModeMgr::Quit() {
    if (m_curMode) m_curMode->m_loopCond = 0;
    OpenQuitHomePage();
    m_running = 0;
}

CLoginMode* CModeMgr::GetLoginMode() const {
    return m_curModeType == MODE_LOGIN && m_curMode ? m_curMode->AsLoginMode() : nullptr;
}

// A current mode of another class under this type is not taken for one.
CGameMode* CModeMgr::GetGameMode() const {
    return m_curModeType == MODE_GAME && m_curMode ? m_curMode->AsGameMode() : nullptr;
}

void CModeMgr::Reset() { *this = CModeMgr(); }
