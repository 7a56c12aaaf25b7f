// The sample data's emotion and command-help scripts behind the emotion and
// command-list windows: every button has a face, a chat text of its own that
// performs its emotion, and every listed command has a help text.
#include "tests/wnd/social/SocialWndFixture.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include "game/GameMode.h"
#include "tools/writers/SessionDataWriter.h"
#include "session/WindowId.h"
#include "ui/controls/UISpriteButton.h"
#include "wnd/social/UIEmotionWnd.h"

using namespace socialtest;

namespace {

class SampleEmotionScripts : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        CScriptMgr* scripts = g_session.GetScriptMgr();
        if (!scripts->IsOpen()) scripts->Open();  // an earlier case may have closed it
        BuildChatCommands();
        // The emotion the scripts ask the game mode for, kept instead.
        static const char kRecorder[] = "requested = -1\nfunction c_ReqEmotion(e) requested = e return e end\n";
        ASSERT_TRUE(scripts->RunText("recorder", kRecorder, sizeof kRecorder - 1));
        const auto files = SampleSessionFiles("jellop");
        for (const char* name : {"Lua Files\\Emotion\\EmotionList_F.lua", "Lua Files\\Emotion\\EmotionList.lua",
                                 "Lua Files\\OptionInfo\\OptionInfo_F.lua"}) {
            const std::string& text = files.at(name);
            ASSERT_TRUE(scripts->RunText(name, text.c_str(), text.size())) << name;
        }
        EMOTIONWNDINFO = WndInfo{200, 200, 246, 330};
    }
    static int Requested() { return std::atoi(g_session.GetScriptMgr()->GetGlobalString("requested")); }
};

TEST_F(SampleEmotionScripts, EachButtonHasAFaceAndATextThatPerformsIt) {
    auto* w = dynamic_cast<UIEmotionWnd*>(windowMgr.MakeWindow(WID_EMOTION));
    ASSERT_NE(w, nullptr);
    CScriptMgr* scripts = g_session.GetScriptMgr();
    std::set<std::string> texts;
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(w->m_buttons[i]->m_action, i % 8) << i;  // the sample sprite's eight faces
        const char* text = nullptr;
        ASSERT_TRUE(scripts->Call("GetEmotionMsg", "d>s", i, &text)) << i;
        ASSERT_NE(text, nullptr);
        const std::string word = text;
        EXPECT_EQ(word[0], '/') << i;
        EXPECT_TRUE(texts.insert(word).second) << word << " twice";
        EXPECT_EQ(g_session.GetChatCommandId(word.c_str()), 3) << word << " is a chat command";
        // Typed, the text performs its emotion; so does a double click on its button.
        EXPECT_TRUE(g_session.GetEmotionFromChat(word.c_str())) << word;
        EXPECT_EQ(Requested(), i) << word;
        ASSERT_TRUE(scripts->Call("ReqEmotionByIndex", "d", (i + 1) % 64));
        EXPECT_EQ(Requested(), (i + 1) % 64);
    }
    EXPECT_FALSE(g_session.GetEmotionFromChat("hello"));
}

TEST_F(SampleEmotionScripts, EveryListedCommandHasHelp) {
    CScriptMgr* scripts = g_session.GetScriptMgr();
    ASSERT_EQ(g_session.m_cmdListCommands.size(), 21u);
    for (const ChatCommandEntry& e : g_session.m_cmdListCommands) {
        const char* help = nullptr;
        ASSERT_TRUE(scripts->Call("l_GetCmdHelpMsg", "sd>s", e.m_word, -1, &help)) << e.m_word;
        ASSERT_NE(help, nullptr);
        EXPECT_GT(std::strlen(help), 5u) << e.m_word;
    }
    const char* help = nullptr;
    ASSERT_TRUE(scripts->Call("l_GetCmdHelpMsg", "sd>s", "/bgm", 1, &help));
    EXPECT_STREQ(help, "Music on or off. (now on)");
    ASSERT_TRUE(scripts->Call("l_GetCmdHelpMsg", "sd>s", "/unknown", -1, &help));
    EXPECT_STREQ(help, "");
}

}  // namespace
