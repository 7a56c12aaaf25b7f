// The client information from XML documents and "etcinfo.txt".
#include "app/config/ClientInfo.h"

#include "app/config/XMLDocument.h"
#include "app/text/LanguageSupport.h"
#include "effect/weather/WeatherController.h"
#include "res/file/FileSystem.h"
#include "tests/support/BoxRecorder.h"
#include "tools/writers/ClientInfoWriter.h"
#include "tools/writers/TextTableWriter.h"
#include "ui/UIWindowMgr.h"

#include "platform/win/Win.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <string>

namespace {

const char kEtcInfo[] = "data\\etcinfo.txt";

// CClientInfo works on globals, so each test starts from Reset and hands back a state with its
// language chosen. The exit page and the weather list belong to other objects and are emptied by
// hand.
class ClientInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        CClientInfo::Reset();
        std::remove(kEtcInfo);
        windowMgr.SetExitWebPage("");
        g_weather.m_weatherList.clear();
    }
    void TearDown() override {
        std::remove(kEtcInfo);
        CClientInfo::Reset();
        // Reset comes first: the language is chosen from the service type, which has to be the
        // default again by then.
        CClientInfo::SelectLanguage();
    }
    void Load(const std::string& xml) { CClientInfo::LoadDocument(xml.data(), xml.data() + xml.size()); }
    static void WriteEtcInfo(const std::string& bytes) {
        // An existing directory makes this fail, which does no harm; fopen below is what shows
        // whether the file can be written.
        CreateDirectoryA("data", nullptr);
        // Binary mode, so the table's bytes reach the disk unchanged.
        FILE* f = std::fopen(kEtcInfo, "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

TEST_F(ClientInfoTest, ConnectionsLanguageAndLists) {
    ClientInfoDoc doc;
    doc.serviceType = "japan";
    doc.readFolder = false;
    // The accounts are given out of order, 30, 10, 20; the list below is expected sorted.
    doc.connections.push_back({"first", "10.0.0.1", "7000", 55, 3, {30, 10, 20}});
    doc.connections.push_back({"second", "second.host", "7100", 56, -1, {}});
    Load(WriteClientInfo(doc));
    EXPECT_EQ(g_serviceType, 3);  // connection 0's langtype wins over the root
    EXPECT_EQ(g_codePage, 936);
    EXPECT_EQ(g_langType, 3);
    EXPECT_NE(dynamic_cast<CLanguageSupportCJK*>(g_languageSupport), nullptr);
    EXPECT_EQ(g_serverType, 0);
    EXPECT_EQ(g_serverAddress, "10.0.0.1");
    EXPECT_EQ(g_serverPort, "7000");
    EXPECT_EQ(g_clientVersion, 55);
    EXPECT_EQ(g_adminAccounts, (std::vector<std::uint32_t>{10, 20, 30}));
    EXPECT_EQ(g_yellowAccounts, g_adminAccounts);  // no yellow list: a copy of the admins
    EXPECT_TRUE(IsAdminAccount(20));
    EXPECT_FALSE(IsAdminAccount(21));

    CClientInfo::SelectConnection(1);
    EXPECT_EQ(g_serverAddress, "second.host");
    EXPECT_EQ(g_clientVersion, 56);
    // The lists are replaced, not added to: the second connection has no accounts, so the first
    // one's are gone.
    EXPECT_TRUE(g_adminAccounts.empty());
    CClientInfo::SelectConnection(2);  // no such connection: nothing changes
    EXPECT_EQ(g_serverAddress, "second.host");
    EXPECT_EQ(g_defaultTextHeight, 12);
}

TEST_F(ClientInfoTest, SettingsSubConnectionsAndOddEntities) {
    Load("<clientinfo><servicetype>america</servicetype><servertype>vaskel</servertype>"
         "<loading><image>a.jpg</image><image>b&amp;c.jpg</image></loading>"
         "<viewhomepage>https://quorvale.example/bye?a=1&amp;b=2</viewhomepage>"
         "<connection><address>conn</address><passwordencrypt2/>"
         "<subconnection><address>sub0</address><yellow><admin>7</admin></yellow></subconnection>"
         "<subconnection><address>sub&lt;1&gt;</address><registrationweb>http://r/?x=1&y=2</registrationweb>"
         "</subconnection></connection></clientinfo>");
    EXPECT_EQ(g_serviceType, 1);
    EXPECT_EQ(g_serverType, 1);
    EXPECT_EQ(g_serverAddress, "conn");
    // Only passwordencrypt2 is in the document, so that one tag sets both flags.
    EXPECT_TRUE(g_passwordEncrypt);
    EXPECT_TRUE(g_passwordEncrypt2);
    // Picture names get a folder in front; the entity in the second one comes out as a plain
    // ampersand.
    EXPECT_EQ(g_loadingImages, (std::vector<std::string>{"유저인터페이스\\a.jpg", "유저인터페이스\\b&c.jpg"}));
    EXPECT_EQ(windowMgr.GetExitWebPage(), "https://quorvale.example/bye?a=1&b=2");

    CClientInfo::SelectSubConnection(0, 1);
    EXPECT_EQ(g_serverAddress, "sub<1>");
    // The ampersand before y=2 starts no known entity and stays as written.
    EXPECT_EQ(g_registrationWeb, "http://r/?x=1&y=2");
    CClientInfo::SelectSubConnection(0, 0);
    EXPECT_EQ(g_serverAddress, "sub0");
    // This sub-connection has a yellow list of its own, so no copy of the admins is made.
    EXPECT_EQ(g_yellowAccounts, std::vector<std::uint32_t>{7});
    CClientInfo::SelectSubConnection(0, 5);  // only the language is chosen again
    EXPECT_EQ(g_serverAddress, "sub0");
}

TEST_F(ClientInfoTest, ErrorsAndDefaults) {
    {
        // Holds the message boxes for this block only, so each load is matched against its own
        // errors, in the order they were raised.
        BoxRecorder boxes;
        Load("<clientinfo><servicetype>atlantis</servicetype><viewhomepage>C:\\x.exe</viewhomepage></clientinfo>");
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"No ServerType !!", "ServiceType Error !!"}));
    }
    EXPECT_TRUE(windowMgr.GetExitWebPage().empty());  // only web addresses reach the shell
    // Service type 0 takes the built-in settings.
    EXPECT_EQ(g_serviceType, 0);
    EXPECT_EQ(g_serverPort, "6900");
    EXPECT_TRUE(g_extendedSlot);
    EXPECT_EQ(g_clientVersion, 29);
    EXPECT_EQ(g_adminAccounts.size(), 60u);
    EXPECT_EQ(g_yellowAccounts.size(), 63u);
    EXPECT_EQ(g_codePage, 949);
    EXPECT_EQ(g_defaultTextHeight, 13);
    EXPECT_TRUE(g_nameLabelFlags[0]);

    CClientInfo::Reset();
    {
        BoxRecorder boxes;
        Load("<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
             "<connection><langtype>16</langtype></connection></clientinfo>");
        // 16 is a service type without a name, as the last test shows, and is set by hand after
        // the load. The recorder covers the load and the call below together, and exactly two
        // boxes are expected.
        g_serviceType = 16;
        CClientInfo::ApplyServiceConnection();
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Unknown ServiceType !!!", "no language setting !!!"}));
    }
    // A missing file is no error: the defaults stand.
    CClientInfo::Reset();
    CClientInfo::Load("no such clientinfo.xml");
    EXPECT_EQ(g_serviceType, 0);
    EXPECT_EQ(g_serverType, 1);
    EXPECT_EQ(g_settingsKey, "Software\\Vornetz Soft\\Quorvale");
}

TEST_F(ClientInfoTest, LanguageTable) {
    struct Row {
        int service, langType, codePage;
        int multi;  // -1 unchanged
    } rows[] = {{0, 0, 949, -1},  {1, 1, 0, -1},   {2, 2, 932, -1},  {4, 4, 950, -1},  {5, 5, 874, -1},
                {10, 1, 0, 1},    {11, 1, 0, 0},   {12, 6, 1252, 0}, {14, 1, 1251, 0}, {15, 7, 1258, 0},
                {17, 1, 1145, 0}, {18, 6, 1252, 0}, {19, 11, 1256, -1}};
    for (const Row& r : rows) {
        // Each row runs with the flag off and on, since one run could not tell a value left alone
        // from one set to the same. Service 10 ends true from both starts, 11 ends false, 0 keeps
        // what it had.
        for (bool before : {false, true}) {
            g_serviceType = r.service;
            // Fixed at 1 because server type 3 turns the charset flag on whatever the row says.
            g_serverType = 1;
            g_multiCharset = before;
            CClientInfo::SelectLanguage();
            EXPECT_EQ(g_langType, r.langType) << r.service;
            EXPECT_EQ(g_codePage, r.codePage) << r.service;
            EXPECT_EQ(g_multiCharset, r.multi < 0 ? before : r.multi == 1) << r.service;
        }
    }
    g_serviceType = 5;
    CClientInfo::SelectLanguage();
    EXPECT_NE(dynamic_cast<CLanguageSupportThai*>(g_languageSupport), nullptr);
    g_serviceType = 19;
    g_serverType = 3;
    // Off beforehand, so that true below can only come from the server type: the table's row for
    // service 19 leaves the flag alone.
    g_multiCharset = false;
    CClientInfo::SelectLanguage();
    EXPECT_NE(dynamic_cast<CLanguageSupportArabic*>(g_languageSupport), nullptr);
    EXPECT_TRUE(g_multiCharset);  // server type 3 always carries charsets

    g_serviceType = 1;
    // Under service 1 both arguments at 1 leave the first label flag off; under service 6 the pair
    // (1, 0) turns on the first and not the second.
    CClientInfo::SetLoginFlags(1, 1);
    EXPECT_FALSE(g_nameLabelFlags[0]);
    g_serviceType = 6;
    CClientInfo::SetLoginFlags(1, 0);
    EXPECT_TRUE(g_nameLabelFlags[0]);
    EXPECT_FALSE(g_nameLabelFlags[1]);
    EXPECT_EQ(GetSpecialNameColor(200001), 255);
    g_serviceType = 1;
    // Only the service type changes between the two colour checks: the same account gets 255 under
    // service 6 and 0 under service 1.
    EXPECT_EQ(GetSpecialNameColor(200001), 0);
}

TEST_F(ClientInfoTest, EtcInfoKeys) {
    // The table has to be on disk before Load, which reads it along with the document.
    WriteEtcInfo(WriteTextTable({{"// sample"},
                                 {"loadingscreen", "3"},
                                 {"event", "0"},
                                 {"weather", "Harbour.RSW", "SNOW"},
                                 // Code page 949 0x81 0x41 and 0x81 0x5A: trail bytes in 'A'..'Z'.
                                 {"weather", "\x81\x41" "Cove.RSW", "\x81\x5A" "RAIN"},
                                 {"weather", "meadow.rsw"}}));
    // Taken beforehand, as archives may already be open; only the difference matters.
    const std::uint32_t archives = g_fileSystem.GetArchiveCount();
    Load("<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
         "<loading><image>xml.jpg</image></loading></clientinfo>");
    // The table's count replaces the XML pictures; none of the three exists.
    EXPECT_TRUE(g_loadingImages.empty());
    EXPECT_EQ(g_fileSystem.GetArchiveCount(), archives);  // "event" 0 opens nothing
    ASSERT_EQ(g_weather.m_weatherList.size(), 2u);  // the last key lacks its second value
    EXPECT_EQ(g_weather.m_weatherList[0].m_mapName, "harbour.rsw");
    EXPECT_EQ(g_weather.m_weatherList[0].m_weather, "snow");
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break the c of cove would become part of it. Only the letters after the two-byte character
    // are lowered; lowering 0x41 to 0x61 would turn it into another character.
    EXPECT_EQ(g_weather.m_weatherList[1].m_mapName, "\x81\x41" "cove.rsw");
    EXPECT_EQ(g_weather.m_weatherList[1].m_weather, "\x81\x5A" "rain");
}

// Each service type names the service the client information calls it by.
TEST(ClientInfo, ServiceTypesAreTheNamedServices) {
    const struct {
        ServiceType type;
        const char* name;
    } cases[] = {
        {kServiceKorea, "korea"},       {kServiceAmerica, "america"},     {kServiceJapan, "japan"},
        {kServiceChina, "china"},       {kServiceTaiwan, "taiwan"},       {kServiceThai, "thai"},
        {kServiceIndonesia, "indonesia"}, {kServicePhilippine, "philippine"}, {kServiceMalaysia, "malaysia"},
        {kServiceSingapore, "singapore"}, {kServiceGermany, "germany"},   {kServiceIndia, "india"},
        {kServiceBrazil, "brazil"},     {kServiceAustralia, "australia"}, {kServiceRussia, "russia"},
        {kServiceVietnam, "vietnam"},   {kServiceChile, "chile"},         {kServiceFrance, "france"},
        {kServiceUae, "uae"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(CClientInfo::ServiceName(c.type), nullptr) << c.name;
        EXPECT_STREQ(CClientInfo::ServiceName(c.type), c.name);
    }
    // A number with no service and the count itself both have to give null, so callers must check
    // before using the name.
    EXPECT_EQ(CClientInfo::ServiceName(16), nullptr);
    EXPECT_EQ(CClientInfo::ServiceName(kServiceTypeCount), nullptr);
}

}  // namespace
