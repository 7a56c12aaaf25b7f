// A game mode whose messages to itself are recorded (chat commands still run)
// over a world with a user player on a 20 x 20 cell grid; packets, windows,
// boxes and chat lines are recorded as in GameModeFixture.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/3dAttr.h"
#include "session/GameOptionFlags.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "actor/player/UserPlayer.h"
#include "session/Session.h"
#include "tests/game/GameModeFixture.h"
#include "tests/support/UserWorld.h"

struct ModeCall {
    int message;
    std::intptr_t a, b, c;
    std::string aText;  // the text a points to, for the messages in RecordingMode::textMessages
};

class RecordingMode : public CGameMode {
public:
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        if (message == MM_CHATCOMMAND || passAll) return CGameMode::SendMsg(message, a, b, c);
        // A text the sender owns is gone once it returns: it is read here.
        const bool text = a && textMessages.count(message);
        calls.push_back({message, a, b, c, text ? reinterpret_cast<const char*>(a) : ""});
        return 0;
    }
    std::vector<ModeCall> calls;
    std::set<int> textMessages;  // messages whose a is a text
    bool passAll = false;  // every message goes to the mode's own handler
};

class CommandFixture : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        g_optionFlags = GameOptionFlags();
        g_session.m_accountId = 2000001;
        g_adminAccounts.clear();  // the user is no administrator
        g_session.m_userActorId = 2000001;
        g_session.m_charId = 150000;
        g_session.ClearIgnoreNames();
        g_session.ClearIgnoreIds();
        g_session.m_inventory.clear();
        WindowState().m_chatMode = 0;
        UseFreeCells(m_attr);
        m_user = AdoptUserWorld(m_rec, new CUserPlayer, static_cast<std::uint32_t>(g_session.m_userActorId), &m_attr);
    }
    void TearDown() override {
        if (CWorld* world = m_rec.GetWorld()) {
            world->m_attr = nullptr;
            world->ClearObjects();
        }
        GameModeFixture::TearDown();
    }
    void Run(int id, std::string a1 = "", std::string a2 = "", std::string a3 = "") {
        m_args[0] = std::move(a1);
        m_args[1] = std::move(a2);
        m_args[2] = std::move(a3);
        m_rec.SendMsg(MM_CHATCOMMAND, id, reinterpret_cast<std::intptr_t>(m_args), 0);
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> texts;
        for (const auto& line : WindowState().m_pendingChatLines) texts.push_back(line.text);
        return texts;
    }
    static std::string LastLine() {
        return WindowState().m_pendingChatLines.empty() ? std::string() : WindowState().m_pendingChatLines.back().text;
    }
    static std::uint32_t LastColour() {
        return WindowState().m_pendingChatLines.empty() ? 0 : WindowState().m_pendingChatLines.back().colour;
    }
    static std::string Msg(int number) { return std::string(GetMsgString(number)).substr(0, 94); }
    static std::string TextOf(std::intptr_t a) { return a ? reinterpret_cast<const char*>(a) : ""; }
    static void ClearRecords() {
        Sent().clear();
        ProbeCalls().clear();
        WindowState().m_pendingChatLines.clear();
    }

    C3dAttr m_attr;
    RecordingMode m_rec;
    CUserPlayer* m_user = nullptr;
    std::string m_args[3];
};
