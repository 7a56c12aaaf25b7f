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

const char kTable[] = "data\\msgStringTable.txt";

class MsgStringTableTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::remove(kTable);
        g_serviceType = 0;
        g_multiCharset = false;
        CClientInfo::SelectLanguage();
        LoadMsgStringTable();
    }
    static void WriteTable(int count, const char* stem) {
        std::vector<std::vector<std::string>> lines = {{"// generated"}};
        for (int i = 0; i < count; ++i) lines.push_back({stem + std::to_string(i)});
        CreateDirectoryA("data", nullptr);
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
    g_serviceType = 13;
    WriteTable(kMsgStringCount, "t");
    CClientInfo::SelectLanguage();
    LoadMsgStringTable();
    ASSERT_TRUE(g_multiCharset);
    const std::string prefix = g_languageSupport->GetCharsetPrefix(1);
    ASSERT_FALSE(prefix.empty());
    const char* first = GetMsgString(7);
    EXPECT_EQ(first, prefix + "t7");
    EXPECT_EQ(GetMsgString(7), first);  // built once
    EXPECT_STREQ(GetMsgString(661), "t661");  // service 13 never prefixes 661

    std::remove(kTable);
    LoadMsgStringTable();
    EXPECT_STREQ(GetMsgString(3), "NO MSG");
}

TEST_F(MsgStringTableTest, SkinPathsNeverRunPastShortNames) {
    g_serviceType = 0;
    EXPECT_STREQ(ResolveSkinPath(""), "");
    EXPECT_STREQ(ResolveSkinPath("a.bmp"), "a.bmp");
    const char name[] = "유저인터페이스\\basic_interface\\no_such.bmp";
    EXPECT_STREQ(ResolveSkinPath(name), name);  // login mode, no skin: the name
    g_serviceType = 1;
    EXPECT_STREQ(ResolveSkinPath(name), name);
    EXPECT_EQ(ConvertServiceText(nullptr), nullptr);
}

}  // namespace
