// Options by command word: every spelling of a command names one option, the
// script functions read and set it, and set words become command-list rows.
#include <gtest/gtest.h>

#include <cstring>

#include "app/script/ScriptMgr.h"
#include "app/startup/ScriptFunctions.h"
#include "engine/sound/SoundMgr.h"
#include "tests/game/CommandFixture.h"

namespace {

class OptionSwitches : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        g_session.InitChatCommandTable();
        CGameMode::m_cmdOnOffList.clear();
    }
    static int Value(const char* word) {
        int id = 0;
        const OptionFlag flag = CGameMode::FindOptionVariable(word, &id);
        return flag ? flag.Get() & 0xFF : -1;
    }
};

}  // namespace

TEST_F(OptionSwitches, EverySpellingNamesOneOption) {
    const struct {
        const char* set;
        const char* read;
        int id;
    } cases[] = {
        {"/음악", "/bgm", 7},       {"/BGM", "/dmadkr", 7},     {"/nc", "/noctrl", 108},
        {"/showname", "/이름표시", 107}, {"/wi", "/window", 140}, {"/stateinfo", "/상태정보", 197},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        CGameMode::SetOptionVariable(c.set, 0);
        EXPECT_EQ(Value(c.read), 0);
        CGameMode::SetOptionVariable(c.set, 1);
        EXPECT_EQ(Value(c.read), 1);
        ASSERT_FALSE(CGameMode::m_cmdOnOffList.empty());
        EXPECT_EQ(CGameMode::m_cmdOnOffList.back().word, c.set);
        EXPECT_EQ(CGameMode::m_cmdOnOffList.back().commandId, c.id);
    }
    EXPECT_EQ(CGameMode::m_cmdOnOffList.size(), 12u);  // every setting is a row, repeats included
    // The byte option holds a byte; setting runs no side effect of the command.
    CGameMode::SetOptionVariable("/showname", 0);
    EXPECT_EQ(g_optionFlags.m_nameDisplayNormal, 0);
    EXPECT_TRUE(WindowState().m_pendingChatLines.empty());
}

TEST_F(OptionSwitches, WordsWithoutAnOptionSetNothing) {
    for (const char* word : {"", "/help", "/nosuchword", "hello", "/v"}) {
        SCOPED_TRACE(word);
        int id = -1;
        EXPECT_FALSE(CGameMode::FindOptionVariable(word, &id));
        CGameMode::SetOptionVariable(word, 1);
        EXPECT_EQ(Value(word), -1);
    }
    int id = 0;
    CGameMode::FindOptionVariable("", &id);
    EXPECT_EQ(id, 3);
    EXPECT_TRUE(CGameMode::m_cmdOnOffList.empty());
}

TEST_F(OptionSwitches, TypingTheCommandTogglesFromTheSetValue) {
    CGameMode::SetOptionVariable("/aura", 0);
    Run(106);
    EXPECT_EQ(g_optionFlags.m_isAuraOn, 1);
    EXPECT_EQ(LastLine(), Msg(711));
    // A row shows the option's current value, not the value it was set to.
    EXPECT_EQ(CGameMode::m_cmdOnOffList.back().flag.Get(), 1);
}

TEST_F(OptionSwitches, ScriptFunctions) {
    CScriptMgr::SetFunctionRegistrar(RegisterScriptFunctions);  // as start-up connects it
    CScriptMgr scripts;
    scripts.Open();
    const char chunk[] =
        "c_SetCmdOnOffList('/음악', 0)\n"
        "bgm = c_GetCmdOnOffValue('/bgm')\n"
        "c_SetCmdOnOffList('/snap', 1.9)\n"
        "snap = c_GetCmdOnOffValue('/스냅')\n"
        "help = c_GetCmdOnOffValue('/help')\n";
    ASSERT_TRUE(scripts.RunText("options", chunk, std::strlen(chunk)));
    EXPECT_EQ(scripts.GetGlobalInt("bgm"), 0);
    EXPECT_EQ(scripts.GetGlobalInt("snap"), 1);
    EXPECT_EQ(scripts.GetGlobalInt("help"), -1);
    EXPECT_EQ(g_session.isBgmOn, 0);
    EXPECT_EQ(CGameMode::m_cmdOnOffList.size(), 2u);
}
