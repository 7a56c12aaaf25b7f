// Names from other players made one file-name part: the table of hostile
// names and what each becomes, and the path check accepting every result.
#include <gtest/gtest.h>

#include <string>

#include "res/file/SafePath.h"

namespace {

TEST(SafeFileName, HostileNamesBecomeOnePart) {
    struct Case {
        std::string name;
        std::string part;
    };
    const Case cases[] = {
        {"Sea:Wolf", "Sea_Wolf"},
        {"a\"b*c/d<e>f?g\\h|i", "a_b_c_d_e_f_g_h_i"},
        {"..\\..\\up", ".._.._up"},
        {"CON", "_CON"},
        {"con", "_con"},
        {"NUL.txt", "_NUL.txt"},
        {"Com1", "_Com1"},
        {"LPT9.x.y", "_LPT9.x.y"},
        {"CONOUT$", "_CONOUT$"},
        {"COM10", "COM10"},
        {"CONSOLE", "CONSOLE"},
        {"CON ", "CON_"},
        {"dots. . .", "dots_____"},
        {"...", "___"},
        {"", "_"},
        {std::string("a\x01\x1F\x7F" "b\tc\r\n", 9), "a___b_c__"},
        {"\xB0\xA1\xB0", "\xB0\xA1_"},              // a cut double-byte character at the end
        {"\xB0\\x", "__x"},                          // a lead byte before a separator
        {"\xFF\x80" "ab", "__ab"},                   // bytes that begin no character
        {"%s%n%x", "%s%n%x"},
    };
    for (const Case& c : cases) {
        const std::string part = SafeFileNamePart(c.name, 64);
        EXPECT_EQ(part, c.part) << c.name;
        EXPECT_TRUE(IsSafeRelativePath("Whisper\\" + part + ".txt")) << c.name;
        EXPECT_TRUE(IsSafeRelativePath("Whisper\\" + part + "001.txt")) << c.name;
    }
}

TEST(SafeFileName, LongNamesAreCutOnACharacterBoundary) {
    EXPECT_EQ(SafeFileNamePart(std::string(200, 'n'), 64), std::string(63, 'n'));
    // 31 whole characters fit in 63 bytes; the 32nd is left out, not split.
    std::string korean;
    for (int i = 0; i < 40; ++i) korean += "\xB0\xA1";
    const std::string part = SafeFileNamePart(korean, 64);
    EXPECT_EQ(part.size(), 62u);
    EXPECT_EQ(part, korean.substr(0, 62));
    // A device name at the limit still gets its mark in front, within the bound.
    EXPECT_EQ(SafeFileNamePart("AUX", 4), "_AUX");
}

}  // namespace
