// Picture names that depend on which pictures exist, through the program's
// own picture types: skin, localised and "UI\" paths of the interface
// pictures, and the loading pictures of the client information.
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/text/LanguageSupport.h"
#include "engine/device/BitmapRes.h"
#include "game/GameMode.h"
#include "res/core/ResMgr.h"
#include "platform/win/Win.h"
#include "tests/res/TempFolder.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/TextTableWriter.h"
#include "ui/SkinMgr.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kUi = "유저인터페이스\\";

// A 2 x 2 picture in the format of the name's extension.
std::string PictureFile(const std::string& name) {
    const std::vector<std::uint32_t> pixels = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
    const std::string ext = name.substr(name.rfind('.') + 1);
    std::vector<std::uint8_t> bytes;
    if (ext == "bmp" || ext == "BMP") bytes = WriteBmp24(2, 2, pixels);
    else if (ext == "tga") bytes = WriteTga(2, 2, pixels, 2, 32);
    else bytes = WriteJpeg(2, 2, pixels, 90);
    return std::string(bytes.begin(), bytes.end());
}

// Each test in a data folder of its own, with the client information and the
// language object as a fresh start leaves them.
class PicturePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::make_unique<TempFolder>("picture_paths_" + std::to_string(GetCurrentProcessId()));
        CClientInfo::Reset();
        CClientInfo::SelectLanguage();
        CResMgr::GetInstance()->UnloadAll();
        m_prefix = g_languageSupport->m_folderPrefix;
        g_languageSupport->m_folderPrefix = "german\\";
    }
    void TearDown() override {
        g_languageSupport->m_folderPrefix = m_prefix;
        g_skinMgr.m_skins.clear();
        g_skinMgr.m_curSkin = -1;
        CResMgr::GetInstance()->UnloadAll();
        CClientInfo::Reset();
        CClientInfo::SelectLanguage();
        m_folder.reset();
    }
    // A picture under the texture folder, where the picture types look.
    static void PutPicture(const std::string& name) {
        ASSERT_TRUE(TempFolder::Put("data\\texture\\" + name, PictureFile(name))) << name;
    }
    static void RunInGameMode(const std::function<void()>& body) {
        struct OneFrame : CGameMode {
            void OnInit(const char*) override {}  // no map: the body runs without a world
            void OnExit() override {}
            int Run() override {
                s_body();
                g_modeMgr.Quit();
                return 0;
            }
        };
        s_body = body;
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new OneFrame; });
        g_modeMgr.Run(MODE_GAME, "test.rsw");
        g_modeMgr.Reset();
    }
    static std::function<void()> s_body;
    std::unique_ptr<TempFolder> m_folder;
    std::string m_prefix;
};
std::function<void()> PicturePathTest::s_body;

TEST_F(PicturePathTest, EveryPictureTypeIsRegisteredAndDecodes) {
    for (const char* name : {"a.bmp", "a.tga", "a.jpg"}) {
        PutPicture(name);
        EXPECT_TRUE(CResMgr::GetInstance()->Exists(name)) << name;
        const CResHandle handle = CResMgr::GetInstance()->Get(name);
        const auto* picture = handle.As<CBitmapRes>();
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->m_width, 2) << name;
        EXPECT_EQ(picture->m_height, 2) << name;
    }
}

TEST_F(PicturePathTest, LocalisedThenUiFolderThenTheName) {
    enum : unsigned { kLocal = 1, kUiFolder = 2 };
    enum Result { kName, kLocalPath, kUiPath };
    struct Case {
        int service;
        const char* rest;  // the name after the interface folder
        unsigned present;
        Result expected;
    };
    const Case cases[] = {
        {1, "basic\\a.bmp", kLocal | kUiFolder, kLocalPath},
        {1, "basic\\a.bmp", kUiFolder, kUiPath},
        {1, "basic\\a.bmp", kLocal, kLocalPath},
        {1, "basic\\a.bmp", 0, kName},
        {13, "login\\b.tga", kUiFolder, kUiPath},
        {13, "login\\b.tga", kLocal, kLocalPath},
        {5, "c.jpg", kLocal | kUiFolder, kLocalPath},
        {1, "d.BMP", kUiFolder, kUiPath},  // the manager folds the extension
        // Service type 0 takes the name itself: no localised or "UI\" picture.
        {0, "basic\\a.bmp", kLocal | kUiFolder, kName},
        // Service type 2 has no language folder; its "UI\" picture still counts.
        {2, "basic\\a.bmp", kLocal | kUiFolder, kUiPath},
    };
    int round = 0;
    for (const Case& c : cases) {
        // A folder of its own for each case, so earlier pictures play no part.
        const std::string rest = "case" + std::to_string(round++) + "\\" + c.rest;
        const std::string name = kUi + rest;
        if (c.present & kLocal) PutPicture("german\\" + name);
        if (c.present & kUiFolder) PutPicture("UI\\" + rest);
        g_serviceType = c.service;
        const std::string expected = c.expected == kLocalPath ? "german\\" + name
                                     : c.expected == kUiPath  ? "UI\\" + rest
                                                              : name;
        EXPECT_EQ(ResolveSkinPath(name.c_str()), expected) << "service " << c.service << ", " << c.rest;
    }
}

TEST_F(PicturePathTest, AMissingSkinPictureFallsBackToTheLocalisedOne) {
    g_serviceType = 1;
    g_skinMgr.m_skins = {"skin\\blue\\"};
    g_skinMgr.m_curSkin = 0;
    const std::string name = kUi + "basic\\e.bmp";
    PutPicture("german\\" + name);
    std::string inGame;
    RunInGameMode([&] { inGame = ResolveSkinPath(name.c_str()); });
    EXPECT_EQ(inGame, "german\\" + name);
    PutPicture("skin\\blue\\basic\\e.bmp");
    RunInGameMode([&] { inGame = ResolveSkinPath(name.c_str()); });
    EXPECT_EQ(inGame, "skin\\blue\\basic\\e.bmp");
    EXPECT_EQ(ResolveSkinPath(name.c_str()), "german\\" + name);  // the login mode never takes the skin
}

std::vector<std::string> LoadingNames(std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (int n : numbers) {
        char name[16];
        std::snprintf(name, sizeof name, "loading%02d.jpg", n);
        names.push_back(kUi + name);
    }
    return names;
}

TEST_F(PicturePathTest, LoadingPicturesByServiceCountOnlyWhereTheyExist) {
    for (int i = 0; i < 13; ++i) PutPicture(LoadingNames({i})[0]);
    struct Case { int service, count; };
    const Case cases[] = {{0, 7}, {1, 12}, {3, 4}, {5, 8}, {6, 9}, {7, 6}, {2, 1}, {13, 1}};
    for (const Case& c : cases) {
        g_serviceType = c.service;
        g_loadingImages.clear();
        CClientInfo::BuildLoadingScreens(0);
        ASSERT_EQ(static_cast<int>(g_loadingImages.size()), c.count) << "service " << c.service;
        EXPECT_EQ(g_loadingImages.back(), LoadingNames({c.count - 1})[0]);
    }
    std::remove(("data\\texture\\" + LoadingNames({1})[0]).c_str());
    CResMgr::GetInstance()->UnloadAll();
    g_loadingImages.clear();
    CClientInfo::BuildLoadingScreens(3);
    EXPECT_EQ(g_loadingImages, LoadingNames({0, 2}));
}

TEST_F(PicturePathTest, EtcInfoCountReplacesTheXmlPicturesOrFallsBackToTheServiceCount) {
    const std::string xml = "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
                            "<loading><image>xml.jpg</image></loading></clientinfo>";
    ASSERT_TRUE(TempFolder::Put("data\\etcinfo.txt", WriteTextTable({{"loadingscreen", "3"}})));
    PutPicture(LoadingNames({0})[0]);
    PutPicture(LoadingNames({2})[0]);
    PutPicture(LoadingNames({5})[0]);
    CClientInfo::LoadDocument(xml.data(), xml.data() + xml.size());
    EXPECT_EQ(g_loadingImages, LoadingNames({0, 2}));

    // None of the three: the service's own count (12 for america) is tried.
    for (int n : {0, 2}) std::remove(("data\\texture\\" + LoadingNames({n})[0]).c_str());
    CResMgr::GetInstance()->UnloadAll();
    CClientInfo::Reset();
    CClientInfo::LoadDocument(xml.data(), xml.data() + xml.size());
    EXPECT_EQ(g_loadingImages, LoadingNames({5}));

    // Without the table the XML pictures stay.
    std::remove("data\\etcinfo.txt");
    CClientInfo::Reset();
    CClientInfo::LoadDocument(xml.data(), xml.data() + xml.size());
    EXPECT_EQ(g_loadingImages, std::vector<std::string>{kUi + "xml.jpg"});
}

}  // namespace
