// Map names, chat texts and the forms of an announcement.
#include <gtest/gtest.h>

#include <string>

#include "zone/handlers/ZoneText.h"

TEST(ZoneText, MapNamesLoseOnlyTheirGatExtension) {
    const struct {
        std::string field;
        const char* base;
    } cases[] = {
        {std::string("marshend.gat\0\0\0\0", 16), "marshend"},
        {"FIELD.GAT", "FIELD"},
        {"town.rsw", "town.rsw"},
        {"abc", "abc"},
        {".gat", ""},
        {"", ""},
        {"abcdefghijklmnop", "abcdefghijklmnop"},  // a full field without its terminator
        {std::string("ab\0cd.gat", 9), "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(MapBaseName(c.field), c.base) << c.field;
}

TEST(ZoneText, ChatTextsStopAtTheirNulOrTheLineLimit) {
    const std::string longText(300, 'y');
    EXPECT_EQ(ChatText(longText.data(), longText.size()), longText.substr(0, 255));
    EXPECT_EQ(ChatText("hi\0there", 8), "hi");
    EXPECT_EQ(ChatText("abc", 2), "ab");
    EXPECT_EQ(ChatText("abc", 0), "");
    EXPECT_EQ(ChatText(nullptr, 5), "");
}

TEST(ZoneText, AnnouncementFormsNeedTheirFields) {
    const struct {
        std::string text;
        std::string shown;
        std::uint32_t colour;
        int kind;
        std::string sender;
        bool secondPane;
    } cases[] = {
        {"hello", "hello", 0xffff, 20, "", true},
        {"blue", "", 0xffff00, 20, "", true},
        {"BlueSky", "Sky", 0xffff00, 20, "", true},
        {"\xba\xed\xb7\xe7news", "news", 0xffff00, 20, "", true},
        {"ssssquiet", "quiet", 0xffff, 13, "", false},
        {"tool123456text", "text", 0x563412, 20, "", true},
        {"TOOLff0000red", "red", 0x0000ff, 20, "", true},
        {"toolzz", "toolzz", 0xffff, 20, "", true},                 // too short for its colour: plain
        {"tool12zz56text", "text", 0x120000, 20, "", true},         // the colour ends at its first non-digit
        {"micc" + std::string(24, 'S') + "00ff00says", "says", 0x00ff00, 0, std::string(24, 'S'), true},
        {"miccshort", "miccshort", 0xffff, 20, "", true},            // no room for the sender: plain
        // A sender shorter than its 24-byte field: the colour and text stay at their offsets.
        {"micc" + std::string("Bob\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24) + "0000ffhi", "hi", 0xff0000, 0,
         "Bob", true},
        {"Name#tag : hi", "Name: hi", 0xffff, 20, "", true},
        {"#first : hi", "#first : hi", 0xffff, 20, "", true},       // a hash at 0 cuts nothing
        {"Name#tag", "Name", 0xffff, 20, "", true},
        {"", "", 0xffff, 20, "", true},
    };
    for (const auto& c : cases) {
        const BroadcastLine line = ParseBroadcast(c.text.data(), c.text.size());
        EXPECT_EQ(line.text, c.shown) << c.text;
        EXPECT_EQ(line.colour, c.colour) << c.text;
        EXPECT_EQ(line.kind, c.kind) << c.text;
        EXPECT_EQ(line.sender, c.sender) << c.text;
        EXPECT_EQ(line.secondPane, c.secondPane) << c.text;
    }
    const std::string huge(2000, 'z');
    EXPECT_EQ(ParseBroadcast(huge.data(), huge.size()).text.size(), 1023u);
}
