// Message texts: the built-in table, a short and a full file, prefixes, skin paths.
#include "app/config/MsgStringTable.h"

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"
#include "tools/writers/TextTableWriter.h"

#include "platform/win/Win.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <string>

namespace {

// Checks the message table as built in and as loaded from a file, the skin path lookup and the
// byte substitution of service texts. The service type decides the outcome throughout, so a test
// sets g_serviceType first, writes a file if it needs one and only then calls LoadMsgStringTable.
// The table, the service type and the file on disk outlive a test, so the fixtures restore them
// afterwards.
const char kTable[] = "data\\msgStringTable.txt";

class MsgStringTableTest : public ::testing::Test {
protected:
    // The order matters: the file is removed and the service set back before the reload, so that
    // later tests find the built-in texts again.
    void TearDown() override {
        std::remove(kTable);
        g_serviceType = 0;
        g_multiCharset = false;
        CClientInfo::SelectLanguage();
        LoadMsgStringTable();
    }
    // Returns void because ASSERT_NE needs it. A failed assertion leaves only this helper, not the
    // test that called it.
    static void WriteTable(int count, const char* stem) {
        // The comment line takes no id: the text after it is id 0, so the stem and number of a
        // line match its id.
        std::vector<std::vector<std::string>> lines = {{"// generated"}};
        for (int i = 0; i < count; ++i) lines.push_back({stem + std::to_string(i)});
        CreateDirectoryA("data", nullptr);
        // Binary mode keeps the line ends exactly as WriteTextTable made them.
        FILE* f = std::fopen(kTable, "wb");
        ASSERT_NE(f, nullptr);
        const std::string bytes = WriteTextTable(lines);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

TEST_F(MsgStringTableTest, BuiltInTextsOfServiceZero) {
    g_serviceType = 0;
    LoadMsgStringTable();
    EXPECT_STREQ(GetMsgString(0), "동의 하십니까?");
    EXPECT_STREQ(GetMsgString(29), "프레임스킵 On");
    EXPECT_STREQ(GetMsgString(661), "채팅방을 개설 할 수 없습니다.");
    EXPECT_STREQ(GetMsgString(1794), "버그조사를 위한 블럭상태입니다.");
    for (int id = 0; id < kMsgStringCount; ++id) ASSERT_NE(kBuiltInMsgStrings[id], nullptr) << id;
    // One past the last id. The pointer is kept across the next lookup to show that the two
    // unknown ids don't share one buffer.
    const char* unknown = GetMsgString(1795);
    EXPECT_STREQ(unknown, "NO MSG : 1795");
    EXPECT_STREQ(GetMsgString(-1), "NO MSG : -1");
    EXPECT_STREQ(unknown, "NO MSG : 1795");  // texts handed out stay valid
}

TEST_F(MsgStringTableTest, ShortAndFullFiles) {
    g_serviceType = 1;
    WriteTable(1000, "short ");
    LoadMsgStringTable();
    const char* kept = GetMsgString(999);
    EXPECT_STREQ(kept, "short 999");
    // Ids 1000 to 1794 are valid but absent from the file, so they give the bare "NO MSG"; the
    // form with a number is for ids outside the table.
    EXPECT_STREQ(GetMsgString(1000), "NO MSG");
    EXPECT_STREQ(GetMsgString(1794), "NO MSG");
    EXPECT_STREQ(GetMsgStringFromFile(1000), "NO MSG");

    WriteTable(kMsgStringCount, "full ");
    LoadMsgStringTable();
    EXPECT_STREQ(GetMsgString(1794), "full 1794");
    EXPECT_STREQ(GetMsgStringRaw(5), "full 5");
    EXPECT_STREQ(kept, "short 999");  // a reload does not free earlier texts
}

TEST_F(MsgStringTableTest, CharsetPrefixes) {
    // The service must be set before SelectLanguage and the load, since the prefixes depend on it.
    g_serviceType = 13;
    WriteTable(kMsgStringCount, "t");
    CClientInfo::SelectLanguage();
    LoadMsgStringTable();
    ASSERT_TRUE(g_multiCharset);
    const std::string prefix = g_languageSupport->GetCharsetPrefix(1);
    ASSERT_FALSE(prefix.empty());
    const char* first = GetMsgString(7);
    // One side is a std::string, so this compares the characters.
    EXPECT_EQ(first, prefix + "t7");
    // Both sides are char pointers, so this compares addresses: the prefixed text is made at the
    // first request and handed out again.
    EXPECT_EQ(GetMsgString(7), first);  // built once
    EXPECT_STREQ(GetMsgString(661), "t661");  // service 13 never prefixes 661

    std::remove(kTable);
    LoadMsgStringTable();
    // Without its file this service doesn't fall back on the built-in texts, and the placeholder
    // carries no prefix.
    EXPECT_STREQ(GetMsgString(3), "NO MSG");
}

TEST_F(MsgStringTableTest, SkinPathsNeverRunPastShortNames) {
    g_serviceType = 0;
    EXPECT_EQ(ResolveSkinPath(""), "");
    // Shorter than the interface folder name that skin paths start with, so a comparison of a
    // fixed length would read past its end.
    EXPECT_EQ(ResolveSkinPath("a.bmp"), "a.bmp");
    const char name[] = "유저인터페이스\\basic_interface\\no_such.bmp";
    EXPECT_EQ(ResolveSkinPath(name), name);  // login mode, no skin: the name
    g_serviceType = 1;
    EXPECT_EQ(ResolveSkinPath(name), name);
}

// Texts the windows and handlers quote by number, byte for byte (spaces at
// either end and format fields included).
TEST(BuiltInMsgStrings, QuotedTextsStandAsQuoted) {
    const struct {
        MsgStringId id;
        const char* text;
    } kQuoted[] = {
        {0, "동의 하십니까?"},
        {1, "서버 연결 실패"},
        {2, "서버와 연결이 끊어졌습니다."},
        {29, "프레임스킵 On"},
        {30, "프레임스킵 Off"},
        {96, "탈퇴하기"},
        {143, "MVP가 되셨습니다!! MVP 아이템은 "},
        {144, " !!"},
        {170, " 장비가 장착 되었습니다."},
        {183, "%s : %d 개"},
        {187, "알 수 없는곳"},
        {446, "더블"},
        {450, "의 "},
        {453, "의 윈드 "},
        {544, "/!"},
        {661, "채팅방을 개설 할 수 없습니다."},
        {687, "이펙트 간략화 On"},
        {698, "/최소화"},
        {756, "사랑받고있는 "},
        {901, "[POINT] 블랙스미스 랭킹포인트가 %d 상승해서 %d 포인트가 되었습니다."},
        {927, "[태권미션] Target Monster : %s (%d%%)"},
        {941, "[자동응답] "},
        {1041, "%s 님이 로그인했습니다."},
        {1066, "%m월 %d일 %H시"},
        {1289, "배틀 메시지 창 표시 정보"},
        {1327, "착용하시면 이 아이템은 영구 귀속됩니다. 착용하시겠습니까?"},
        {1337, "%s 대기중"},
        {1610, " [%s]퀘스트의 [%s]몬스터를 처치하였습니다. (%d/%d)"},
        {1732, "%s  :  %s  Zell => %s EA"},
        {1753, "Party ads has been added."},
        {1755, "Roles"},
        {1766, "Select All"},
        {1794, "버그조사를 위한 블럭상태입니다."},
    };
    // Indexes the built-in array directly, so neither the service type nor a loaded file affects
    // the result.
    for (const auto& q : kQuoted) EXPECT_STREQ(kBuiltInMsgStrings[q.id], q.text) << "id " << q.id;
}

// Only ids that nothing shows by number keep "메시지 <id>", and that text
// never stands at another id.
TEST(BuiltInMsgStrings, NeutralTextsOnlyForUnusedIds) {
    // Must equal the number of neutral texts exactly. Giving one of those ids a real text means
    // lowering this by one.
    constexpr int kUnusedIds = 479;
    const std::string neutral = "메시지 ";
    int count = 0;
    for (int id = 0; id < kMsgStringCount; ++id) {
        ASSERT_NE(kBuiltInMsgStrings[id], nullptr) << id;
        EXPECT_NE(kBuiltInMsgStrings[id][0], '\0') << id;
        const std::string text = kBuiltInMsgStrings[id];
        // compare stops at the end of a text shorter than the prefix, so short texts are simply
        // skipped.
        if (text.compare(0, neutral.size(), neutral) != 0) continue;
        // Catches a neutral text copied to another id, as its number would no longer match.
        EXPECT_EQ(text, neutral + std::to_string(id));
        ++count;
    }
    EXPECT_EQ(count, kUnusedIds);
}

class ConvertServiceTextTest : public ::testing::Test {
protected:
    void TearDown() override { g_serviceType = 0; }
};

TEST_F(ConvertServiceTextTest, ServiceZeroSubstitutesUpperBytes) {
    g_serviceType = 0;
    // Each high byte below and its result add up to 0x17F, for example 0xB0 and 0xCF. Bytes are
    // replaced one by one, whether they lead or trail, and those below 0x80 stay.
    const struct {
        const char* in;
        const char* out;
    } kCases[] = {
        {"", ""},
        {"Knife#12\r\n//", "Knife#12\r\n//"},  // separators and ASCII stay
        {"\x80\xFF", "\xFF\x80"},
        {"\xB0\xA1", "\xCF\xDE"},
        {"\x81\x41" "A", "\xFE\x41" "A"},  // a trail byte below 0x80 stays
        {"x\xC7\xD1y", "x\xB8\xAEy"},
    };
    for (const auto& c : kCases) {
        std::string text = c.in;
        char* data = &text[0];
        // Compares addresses: the call returns the buffer it was given. For the empty text that
        // buffer is just the terminating zero.
        EXPECT_EQ(ConvertServiceText(data), data) << c.in;  // in place
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST_F(ConvertServiceTextTest, EveryByteKeepsItsHalfAndComesBack) {
    g_serviceType = 0;
    std::string all;
    // Starts at 1 because a zero byte would end the text early.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    std::string text = all;
    ConvertServiceText(&text[0]);
    ASSERT_EQ(text.size(), all.size());
    int changed = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto before = static_cast<unsigned char>(all[i]);
        const auto after = static_cast<unsigned char>(text[i]);
        // A byte never crosses 0x80 in either direction, so separators and ASCII can't appear out
        // of a Korean text or vanish into one.
        EXPECT_EQ(before < 0x80, after < 0x80) << static_cast<int>(before);
        if (before != after) ++changed;
    }
    EXPECT_EQ(changed, 128);  // the whole upper half moves
    // The same call undoes itself: 0x80 became 0xFF and now turns back into 0x80. Running it twice
    // over one buffer therefore cancels the conversion.
    ConvertServiceText(&text[0]);
    EXPECT_EQ(text, all);
}

TEST_F(ConvertServiceTextTest, OtherServicesAndNullKeepTheText) {
    EXPECT_EQ(ConvertServiceText(nullptr), nullptr);
    for (int service : {1, 13, 19}) {
        g_serviceType = service;
        std::string text = "\xB0\xA1 Knife";
        // Even where nothing is converted the caller gets its own buffer back, so the result can
        // be used without asking for the service.
        EXPECT_EQ(ConvertServiceText(&text[0]), text.data());
        EXPECT_EQ(text, "\xB0\xA1 Knife") << service;
        EXPECT_EQ(ConvertServiceText(nullptr), nullptr);
    }
}

}  // namespace
