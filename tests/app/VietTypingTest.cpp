// Vietnamese typing: key sequences by method and the messages they send.
#include "app/text/VietTyping.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Types keys into CVietTyping and compares the characters it sends. Typist sets the sender and the
// mode, SwitchOnOff turns composing on, and Type hands each key to OnKey and, when that returns
// true, to Process; the sender collects the results in sent. A letter that changes after it was
// sent shows up as BS and the new letter, so the expected lists spell out each correction.
constexpr std::uint16_t BS = 8;

struct Typist {
    explicit Typist(int method) {
        // The sender captures this, so a Typist must stay where it was made: a copy's messages
        // would still go to the first one. Its address also serves as the window, to check that
        // the handle is passed through.
        typing.SetSender([this](void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
            EXPECT_EQ(window, this);
            EXPECT_EQ(message, CVietTyping::kCharMessage);
            EXPECT_EQ(lParam, 1);
            sent.push_back(static_cast<std::uint16_t>(wParam));
        });
        EXPECT_TRUE(typing.SetMode(this, CVietTyping::kNewComposer, method));
    }
    // Presses Ctrl (17) and Alt (18) and releases both. The first release toggles while both are
    // held; at the second only one is held, so each call switches exactly once.
    void SwitchOnOff() {
        typing.OnKeyDown(17);
        typing.OnKeyDown(18);
        typing.OnKeyUp(18);
        typing.OnKeyUp(17);
    }
    void Type(const std::string& keys) {
        for (char k : keys) {
            const auto key = static_cast<std::uint8_t>(k);
            if (typing.OnKey(key)) typing.Process(key);
        }
    }
    CVietTyping typing;
    std::vector<std::uint16_t> sent;
};

// The letter sits in the low byte and the tone mark in the high byte: Toned('a', 0xEC) is 0xEC61.
// It goes out as one message but takes two BS to erase.
constexpr std::uint16_t Toned(std::uint8_t bare, std::uint8_t mark) { return static_cast<std::uint16_t>(bare | mark << 8); }

TEST(VietTypingTest, KeySequencesSendComposedLetters) {
    // In "ass" the first s puts a tone on the a; the second takes it off again, with two BS, the
    // bare a and then the s itself. A modifier that does not fit, as in "ds", still erases and
    // resends the letter before the key is sent.
    const struct {
        int method;
        const char* keys;
        std::vector<std::uint16_t> sent;
    } cases[] = {
        {1, "aas", {'a', BS, 0xE2, BS, Toned(0xE2, 0xEC)}},
        {1, "ass", {'a', BS, Toned('a', 0xEC), BS, BS, 'a', 's'}},
        {1, "AW", {'A', BS, 0xC3}},
        {1, "As", {'A', BS, Toned('A', 0xEC)}},
        {1, "ab", {'a', 'b'}},
        {1, "ow", {'o', BS, 0xF5}},
        {1, "oow", {'o', BS, 0xF4, BS, 0xF5}},
        {1, "awa", {'a', BS, 0xE3, BS, 0xE2}},
        {1, "uw", {'u', BS, 0xFD}},
        {1, "ee", {'e', BS, 0xEA}},
        {1, "dd", {'d', BS, 0xF0}},
        {1, "DD", {'D', BS, 0xD0}},
        {1, "ds", {'d', BS, 'd', 's'}},
        {1, "ew", {'e', BS, 'e', 'w'}},
        {1, "ii", {'i', BS, 'i', 'i'}},
        {1, "uu", {'u', BS, 'u', 'u'}},
        {1, "asf", {'a', BS, Toned('a', 0xEC), BS, BS, Toned('a', 0xCC)}},
        {1, "asa", {'a', BS, Toned('a', 0xEC), BS, BS, Toned(0xE2, 0xEC)}},
        {1, "xa", {'x', 'a'}},
        {0, "o73", {'o', BS, 0xF5, BS, Toned(0xF5, 0xD2)}},
        {0, "a8", {'a', BS, 0xE3}},
        {0, "a86", {'a', BS, 0xE3, BS, 0xE2}},
        {0, "u7", {'u', BS, 0xFD}},
        {0, "e65", {'e', BS, 0xEA, BS, Toned(0xEA, 0xF2)}},
        {0, "d9", {'d', BS, 0xF0}},
        {0, "d1", {'d', BS, 'd', '1'}},
        {0, "o67", {'o', BS, 0xF4, BS, 0xF4, '7'}},
        {0, "a11", {'a', BS, Toned('a', 0xEC), BS, BS, 'a', '1'}},
        {0, "a1b", {'a', BS, Toned('a', 0xEC), 'b'}},
        {0, "i6", {'i', BS, 'i', '6'}},
    };
    for (const auto& c : cases) {
        Typist t(c.method);
        t.SwitchOnOff();
        t.Type(c.keys);
        EXPECT_EQ(t.sent, c.sent) << (c.method ? "Telex " : "VNI ") << c.keys;
    }
}

TEST(VietTypingTest, LongLettersKeepTheirLastCharacters) {
    // More modifiers than the history holds, then the last tone undone.
    Typist t(1);
    t.SwitchOnOff();
    t.Type("asfrxjsfrxjs");
    // Only the messages of the next key matter. It repeats the last tone, which is undone in
    // favour of 0xF2, the mark in place before it.
    t.sent.clear();
    t.Type("s");
    EXPECT_EQ(t.sent, (std::vector<std::uint16_t>{BS, BS, Toned('a', 0xF2), 's'}));
}

TEST(VietTypingTest, CtrlAndAltSwitchTypingOnAndOff) {
    Typist t(1);
    EXPECT_FALSE(t.typing.IsEnabled());
    t.Type("aa");
    // While typing is off the second a goes out as it is, where composing would send BS and 0xE2.
    EXPECT_EQ(t.sent, (std::vector<std::uint16_t>{'a', 'a'}));
    t.SwitchOnOff();
    EXPECT_TRUE(t.typing.IsEnabled());
    t.SwitchOnOff();
    EXPECT_FALSE(t.typing.IsEnabled());
    // Every key released while both are held toggles, Ctrl's own included.
    t.typing.OnKeyDown(17);
    t.typing.OnKeyDown(18);
    t.typing.OnKeyUp('A');
    EXPECT_TRUE(t.typing.IsEnabled());
    t.typing.OnKeyUp(17);
    EXPECT_FALSE(t.typing.IsEnabled());
    // Only Alt is still held here, so its release changes nothing.
    t.typing.OnKeyUp(18);
    EXPECT_FALSE(t.typing.IsEnabled());
}

TEST(VietTypingTest, ModeAndMethodChoice) {
    CVietTyping typing;
    EXPECT_FALSE(typing.SetMode(nullptr, 0, 1));  // no composer yet
    EXPECT_TRUE(typing.SetMode(nullptr, CVietTyping::kNewComposer, 0));
    EXPECT_TRUE(typing.SetMethod(1));
    EXPECT_TRUE(typing.SetMethod(1));
    EXPECT_FALSE(typing.SetMethod(5));
    // The same mode 0 that failed at the start now succeeds, because the composer made in between
    // is still there.
    EXPECT_TRUE(typing.SetMode(nullptr, 0, 0));
}

}  // namespace
