// Shared set-up of the login tests: a clean login state and the boxes the
// window manager is asked for, recorded and answered at once.
#pragma once
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/ProgramModes.h"
#include "game/GameMode.h"
#include "login/LoginMode.h"
#include "net/Connection.h"
#include "platform/file/Folder.h"
#include "res/core/ByteReader.h"
#include "engine/sound/SoundMgr.h"
#include "session/ModeHandoff.h"
#include "session/Session.h"
#include "tests/support/NoBoxes.h"
#include "tools/writers/ActorSpriteWriter.h"
#include "ui/UIWindowMgr.h"
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct LoginBoxes {
    static std::vector<std::string>& Texts() {
        static std::vector<std::string> texts;
        return texts;
    }
    // Records the text; no box is made, so ErrorMsg answers ID_CANCEL at once.
    static UIWindow* Record(const char* text, int, int, std::uint32_t, const char*) {
        Texts().push_back(text ? text : "");
        return nullptr;
    }
};

inline std::vector<std::string>& OpenedPages() {
    static std::vector<std::string> pages;
    return pages;
}

inline void ResetLoginGlobals(int serviceType) {
    OpenedPages().clear();
    SetLoginPageOpener([](const char* url) {
        OpenedPages().push_back(url);
        return true;
    });
    g_quit = 0;
    g_modeMgr.Reset();
    g_serviceType = serviceType;
    g_serverType = 0;
    g_passwordEncrypt = false;
    g_passwordEncrypt2 = false;
    g_hideAccountList = false;
    g_expectAccountId = 0;
    g_wrongPasswordCount = 0;
    g_pendingCharInfo = CHARACTER_INFO{};
    g_session.m_charCount = 0;
    g_session.InitJobSpriteTables();  // as start-up does: the previews' path builders read them
    // The skill-tree script the character choice asks (the job's inheritance, none here).
    static const char kTreeScript[] = "treeJob = -1\nfunction GetInheritJob(job) treeJob = job return 0 end\n";
    g_session.GetScriptMgr()->RunText("login tree", kTreeScript, sizeof kTreeScript - 1);
    CConnection::GetInstance()->Disconnect();
    CConnection::GetInstance()->ResetQueues();
    LoginBoxes::Texts().clear();
    windowMgr.SetModalBoxMaker(LoginBoxes::Record);
}

// The same for the tests that make login windows: the message texts, no
// sound and a 640 x 480 screen without window snapping.
inline void StartLoginWindowTest(int serviceType) {
    ResetLoginGlobals(serviceType);
    LoadMsgStringTable();
    g_soundMode = 0;
    windowMgr.SetScreenSize(640, 480);
    windowMgr.m_isWindowSnap = false;
}

inline void EndLoginTest() {
    SetLoginPageOpener(nullptr);
    ConnectNoBoxMakers();
    windowMgr.RemoveAllWindows();
    CConnection::GetInstance()->Disconnect();
    CConnection::GetInstance()->ResetQueues();
    g_quit = 0;
    g_modeMgr.Reset();
}

// A packet as the server sends it, given to the login mode's dispatcher.
inline bool Dispatch(CLoginMode& mode, const std::vector<std::uint8_t>& bytes) {
    return mode.DispatchPacket(ByteReader(bytes.data(), bytes.size()));
}

// A 112-byte character record with its id, slot and name; the rest zero.
inline std::vector<std::uint8_t> CharRecord(std::int32_t id, std::uint8_t slot, const char* name) {
    std::vector<std::uint8_t> r(112, 0);
    for (int i = 0; i < 4; ++i) r[i] = static_cast<std::uint8_t>(id >> (8 * i));
    std::memcpy(&r[78], name, std::strlen(name));
    r[108] = slot;
    return r;
}

// Under data\sprite\, the ACT the session names and the SPR beside it.
inline void PutSpriteFiles(const std::string& actName, const SolidSprite& s) {
    const std::string path = "data\\sprite\\" + actName.substr(0, actName.size() - 4);
    for (std::size_t i = path.find('\\'); i != std::string::npos; i = path.find('\\', i + 1))
        MakeFolder(path.substr(0, i).c_str());
    for (const auto& [ext, bytes] : {std::pair{".spr", &s.spr}, std::pair{".act", &s.act}})
        if (FILE* out = std::fopen((path + ext).c_str(), "wb")) {
            std::fwrite(bytes->data(), 1, bytes->size(), out);
            std::fclose(out);
        }
}

// One w x h image in the colour, anchored at (ax, ay).
inline void WriteActorSprite(const std::string& actName, std::uint32_t colour, int w, int h, int clips, int ax,
                             int ay) {
    PutSpriteFiles(actName, WriteSolidSprite(w, h, colour, 1, clips, ax, ay));
}

// A login mode that only runs a test's body as the current mode: every modal
// box opened meanwhile is recorded and answered with the next of the answers
// (ID_CANCEL once they run out).
class AnsweringLogin : public CLoginMode {
public:
    static std::function<void(CLoginMode&)>& Body() {
        static std::function<void(CLoginMode&)> body;
        return body;
    }
    static std::vector<int>& Answers() {
        static std::vector<int> answers;
        return answers;
    }
    static UIWindow* MakeBox(const char* text, int, int, std::uint32_t, const char*) {
        LoginBoxes::Texts().push_back(text ? text : "");
        auto* box = new UIWindow;
        box->Create(8, 8);
        return box;
    }
    void OnInit(const char*) override {
        Body()(*this);
        g_modeMgr.Quit();
    }
    int Run() override { return 1; }
    void OnExit() override {}
    void OnUpdate() override {
        std::vector<int>& a = Answers();
        const int answer = a.empty() ? ID_CANCEL : a.front();
        if (!a.empty()) a.erase(a.begin());
        windowMgr.SetModalResult(answer);
    }
};

// Runs body inside an AnsweringLogin, or a mode derived from it (set up the
// mode's data in the body).
template <class Mode = AnsweringLogin>
void RunAnswering(std::vector<int> answers, std::function<void(CLoginMode&)> body) {
    AnsweringLogin::Answers() = std::move(answers);
    AnsweringLogin::Body() = std::move(body);
    windowMgr.SetModalBoxMaker(AnsweringLogin::MakeBox);
    g_modeMgr.Reset();
    g_modeMgr.SetModeFactory([](int) -> CMode* { return new Mode; });
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    g_modeMgr.Reset();
    ConnectModeFactory();  // the program's own modes again
    windowMgr.SetModalBoxMaker(LoginBoxes::Record);
}
