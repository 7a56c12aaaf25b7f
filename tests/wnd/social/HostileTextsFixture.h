// Other players' and the server's texts at their worst (very long, without a
// terminator inside their field, format specifiers, device names, control
// bytes, double-byte characters cut by their end), fed to the windows that
// show or keep them under the Korean code page; each window's feed gives back
// what the window keeps.
#pragma once
#include "app/startup/GameHooks.h"
#include "tests/wnd/social/SocialWndFixture.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"
#include "engine/sound/SoundMgr.h"
#include "session/Session.h"
#include "ui/WndInfo.h"
#include "wnd/social/UIWhisperWnd.h"

namespace hostiletexts {

using namespace socialtest;

constexpr std::size_t kRowBytes = 512;  // far more than a row of any of these windows holds

inline std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// True when the text ends inside a double-byte character of code page 949.
inline bool EndsInsideACharacter(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        i += c >= 0x81 && c <= 0xFE ? 2 : 1;
    }
    return i > text.size();
}

// The first 24 bytes, as a name field holds them, ending on a whole character.
inline std::string NameField(const char* text) {
    std::string name = std::string(text).substr(0, 24);
    if (EndsInsideACharacter(name)) name.pop_back();
    return name;
}

// What a window keeps of the text, and how long each piece may be.
struct Kept {
    std::vector<std::string> texts;
    std::size_t bound;
};

inline void Add(Kept& kept, const std::vector<std::string>& texts) {
    kept.texts.insert(kept.texts.end(), texts.begin(), texts.end());
}

class HostileTexts : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        m_savedLanguage = g_languageSupport;
        m_savedCodePage = g_codePage;
        g_codePage = 949;
        m_korean = std::make_unique<CLanguageSupport>();
        g_languageSupport = m_korean.get();
        g_session.SetPlayerName("Me");
        g_session.InitChatCommandTable();
        g_serviceType = 0;
        m_soundMode = g_soundMode;
        g_soundMode = 0;
        ConnectGameHooks();  // the whisper windows as start-up connects them
        WHISPERWNDINFO = WndInfo{0, 100, 280, 120};
        CHATROOMWNDINFO = WndInfo{300, 100, 280, 120};
    }
    void TearDown() override {
        SocialWndFixture::TearDown();
        g_languageSupport = m_savedLanguage;
        g_codePage = m_savedCodePage;
        g_soundMode = m_soundMode;
    }
    CLanguageSupport* m_savedLanguage = nullptr;
    int m_savedCodePage = 0;
    int m_soundMode = 0;
    std::unique_ptr<CLanguageSupport> m_korean;

    // A window's feed: it takes the text, draws, and gives back what it keeps.
    struct Window {
        const char* name;
        Kept (*feed)(const char*);
    };
    // Every hostile text to each window: what each keeps is bounded,
    // terminated, and whole characters where the text was.
    void FeedEveryText(std::initializer_list<Window> windows) {
        struct Text {
            const char* what;
            std::string text;
        };
        const Text kTexts[] = {
            {"long", std::string(5000, 'w')},
            {"long words", Repeat("word ", 1000)},
            {"formats", "%s%n%x%p%d%%%n%s%999999d"},
            {"device", "CON"},
            {"devices", "NUL COM1 LPT1.txt CONOUT$ \\\\.\\PhysicalDrive0"},
            {"controls", "a\x01\x02\x1b[31m\x7f\tb\r\nc^FF00"},
            {"cut at an odd byte", "x" + Repeat("\xB0\xA1", 400)},
            {"cut by its end", "ab\xB0"},
            {"lead bytes only", std::string(301, '\xB0')},
        };
        for (const Text& t : kTexts) {
            const bool inputCut = EndsInsideACharacter(t.text);
            for (const Window& window : windows) {
                const Kept kept = window.feed(t.text.c_str());
                EXPECT_FALSE(kept.texts.empty()) << window.name << " / " << t.what;
                for (const std::string& s : kept.texts) {
                    EXPECT_LE(s.size(), kept.bound) << window.name << " / " << t.what;
                    EXPECT_EQ(s.find('\0'), std::string::npos) << window.name << " / " << t.what;
                    EXPECT_EQ(std::strlen(s.c_str()), s.size());
                    if (!inputCut) {
                        EXPECT_FALSE(EndsInsideACharacter(s))
                            << window.name << " / " << t.what << ": " << s.substr(0, 40);
                    }
                }
                windowMgr.RemoveAllWindows();
                Frame();
            }
        }
    }
};

}  // namespace hostiletexts
