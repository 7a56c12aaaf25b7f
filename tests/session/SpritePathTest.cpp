/*
 * Checks the file names the session builds for sprites, palettes and emblems, the weapon and
 * shield classes of item ids, and the status icon textures. The tests share the global g_session:
 * before each one the fixture selects service type 0, opens the script manager and fills the job
 * tables, and afterwards it puts the shared state back. Path builders write into a caller's buffer
 * and are compared byte for byte, while the lookups are compared with listed values and edge ids.
 * Icon lookups also depend on the session's current job, so a test has to set that before the
 * call.
 */
#include "SessionFixture.h"

#include "app/config/ClientInfo.h"
#include "app/script/ScriptMgr.h"
#include "session/tables/EquipClasses.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

class SpritePathTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // Saved before the overwrite below, so that TearDown can put back the service type other
        // tests run with.
        m_service = g_serviceType;
        g_serviceType = 0;
        g_session.GetScriptMgr()->Open();
        g_session.InitJobSpriteTables();
        g_session.InitJobNameTable();
    }
    void TearDown() override {
        g_serviceType = m_service;
        g_session.GetScriptMgr()->Close();
        // g_session outlives a single test. A job or server name left behind here would reach the
        // next test, where a leftover job could change the icon that is looked up.
        g_session.m_job = 0;
        g_session.m_userStateBits = 0;
        g_session.m_serverName.clear();
        SessionFixture::TearDown();
    }

private:
    int m_service = 0;
};

// One row of the path table: a label for failure messages, the call that fills the buffer, and the
// exact bytes wanted. Empty bytes mean the builder must produce an empty path, as for a shield the
// job cannot hold.
struct PathCase {
    const char* what;
    // The rows for heads pass a local int instead of a literal, because the head builders take the
    // style by non-const reference and may rewrite it.
    std::function<char*(const CSession&, char*)> build;
    // A hex escape swallows every hex digit after it, so some literals are split in two: "\xAE"
    // "5_" keeps the 5 as a character, where "\xAE5_" would make it part of the escape.
    const char* bytes;
};

// Sex 0 selects \xBF\xA9 in the body and head paths, while 1, 5 and 7 select \xB3\xB2. The head
// number is looked up from style and sex, not copied: style 3 with sex 1 gives 7, style 2 with sex
// 0 gives 4. Accessory 185 appends the same number, hence Keltavo7 for style 3 and sex 1; its act
// path is empty for style 28, yet its spr path still ends in 2 for style 999. An emblem of version
// 0 is named under the data folder, whereas version 3 joins server name, id and version.
TEST_F(SpritePathTest, NamesAreBuiltByteForByte) {
    const PathCase cases[] = {
        {"body act", [](const CSession& s, char* b) { return s.GetBodyActPath(1, 1, b); }, "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xB0\xCB\xBB\xE7_\xB3\xB2.act"},
        {"body spr", [](const CSession& s, char* b) { return s.GetBodySprPath(4008, 0, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE_\xBF\xA9.spr"},
        {"body base", [](const CSession& s, char* b) { return s.GetBodySpritePath(3951, 0, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xB0\xCB\xBB\xE7_\xBF\xA9"},
        {"body of an id off the table", [](const CSession& s, char* b) { return s.GetBodyActPath(-4, 1, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xC3\xCA\xBA\xB8\xC0\xDA_\xB3\xB2.act"},
        {"body of sex 7", [](const CSession& s, char* b) { return s.GetBodyActPath(1, 7, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xB0\xCB\xBB\xE7_\xB3\xB2.act"},
        {"dye female", [](const CSession& s, char* b) { return s.GetDyeBodySpritePath(4008, 0, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBC\xBA\xC1\xF7\xC0\xDA_\xBF\xA9_dye.spr"},
        {"dye male", [](const CSession& s, char* b) { return s.GetDyeBodySpritePath(1, 1, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xBC\xBA\xC1\xF7\xC0\xDA_\xBF\xA9_dye.spr"},
        {"imf", [](const CSession& s, char* b) { return s.GetImfPath(4008, 1, b); }, "\xB1\xE2\xBB\xE7_\xB3\xB2.imf"},
        {"shield", [](const CSession& s, char* b) { return s.GetShieldActPath(1, 1, 1, b); },
         "\xB9\xE6\xC6\xD0\\\xB0\xCB\xBB\xE7\\\xB0\xCB\xBB\xE7_\xB3\xB2_\xB0\xA1\xB5\xE5.act"},
        {"shield spr", [](const CSession& s, char* b) { return s.GetShieldSprPath(4013, 0, 2, b); },
         "\xB9\xE6\xC6\xD0\\\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5_\xBF\xA9_\xB9\xF6\xC5\xAC\xB7\xAF.spr"},
        {"shield not held", [](const CSession& s, char* b) { return s.GetShieldActPath(13, 1, 1, b); }, ""},
        {"shield class 0", [](const CSession& s, char* b) { return s.GetShieldActPath(1, 1, 0, b); }, ""},
        {"shield class 9", [](const CSession& s, char* b) { return s.GetShieldActPath(1, 1, 9, b); }, ""},
        {"head act", [](const CSession& s, char* b) { int h = 3; return s.GetHeadActPath(h, 1, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xB3\xB2\\7_\xB3\xB2.act"},
        {"head spr", [](const CSession& s, char* b) { int h = 2; return s.GetHeadSprPath(h, 0, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xBF\xA9\\4_\xBF\xA9.spr"},
        {"head sex 5", [](const CSession& s, char* b) { int h = 2; return s.GetHeadSprPath(h, 5, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xB3\xB2\\1_\xB3\xB2.spr"},
        {"head style 50", [](const CSession& s, char* b) { int h = 50; return s.GetHeadActPath(h, 0, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xBF\xA9\\2_\xBF\xA9.act"},
        {"head style 120", [](const CSession& s, char* b) { int h = 120; return s.GetHeadActPath(h, 1, b); },
         "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xB3\xB2\\2_\xB3\xB2.act"},
        {"accessory 0", [](const CSession& s, char* b) { int h = 1; return s.GetAccessoryActPath(h, 1, 0, b); }, ""},
        {"accessory default", [](const CSession& s, char* b) { int h = 1; return s.GetAccessoryActPath(h, 1, 7, b); },
         "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\\xB3\xB2\\\xB3\xB2_\xBA\xB4\xBE\xC6\xB8\xAE\xB8\xF0\xC0\xDA.act"},
        {"accessory 2000", [](const CSession& s, char* b) { int h = 1; return s.GetAccessorySprPath(h, 1, 2000, b); },
         ""},
        {"accessory -1", [](const CSession& s, char* b) { int h = 1; return s.GetAccessorySprPath(h, 0, -1, b); }, ""},
        {"keltavo act", [](const CSession& s, char* b) { int h = 3; return s.GetAccessoryActPath(h, 1, 185, b); },
         "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\\xB3\xB2\\\xB3\xB2_Keltavo7.act"},
        {"keltavo act 28", [](const CSession& s, char* b) { int h = 28; return s.GetAccessoryActPath(h, 1, 185, b); },
         ""},
        {"keltavo spr 50", [](const CSession& s, char* b) { int h = 50; return s.GetAccessorySprPath(h, 0, 185, b); },
         "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\\xBF\xA9\\\xBF\xA9_Keltavo2.spr"},
        {"keltavo spr 999", [](const CSession& s, char* b) { int h = 999; return s.GetAccessorySprPath(h, 0, 185, b); },
         "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\\xBF\xA9\\\xBF\xA9_Keltavo2.spr"},
        {"head palette", [](const CSession& s, char* b) { return s.GetHeadPalettePath(0, 3, 1, 5, b); },
         "\xB8\xD3\xB8\xAE\\\xB8\xD3\xB8\xAE" "5_\xB3\xB2_5.pal"},
        {"head palette job 23", [](const CSession& s, char* b) { return s.GetHeadPalettePath(0, 23, 0, 0, b); },
         "\xB8\xD3\xB8\xAE\\\xB8\xD3\xB8\xAE" "2_\xBF\xA9_0.pal"},
        {"head palette style -7", [](const CSession& s, char* b) { return s.GetHeadPalettePath(-7, 1, 0, 1, b); },
         "\xB8\xD3\xB8\xAE\\\xB8\xD3\xB8\xAE" "2_\xBF\xA9_1.pal"},
        {"body palette", [](const CSession& s, char* b) { return s.GetBodyPalettePath(4001, 0, 0, b); },
         "\xB8\xF6\\\xC3\xCA\xBA\xB8\xC0\xDA_\xBF\xA9_1.pal"},
        {"body palette job 7", [](const CSession& s, char* b) { return s.GetBodyPalettePath(7, 1, 1, b); },
         "\xB8\xF6\\\xB1\xE2\xBB\xE7_\xB3\xB2_0.pal"},
        {"body palette job 4003", [](const CSession& s, char* b) { return s.GetBodyPalettePath(4003, 0, 1, b); },
         "\xB8\xF6\\\xB8\xB6\xB9\xFD\xBB\xE7_\xBF\xA9_1.pal"},
        {"body palette colour 3", [](const CSession& s, char* b) { return s.GetBodyPalettePath(14, 0, 3, b); },
         "\xB8\xF6\\\xC5\xA9\xB7\xE7_\xBF\xA9_3.pal"},
        {"emblem without version", [](const CSession& s, char* b) { return s.GetEmblemFileName(b, 7, 0); },
         "..\\data\\texture\\effect\\flagGraffiti7.ebm"},
        {"emblem", [](const CSession& s, char* b) { return s.GetEmblemFileName(b, 7, 3); }, "Vale_7_3.ebm"},
    };
    // Needed by the last row only: the name becomes the first part of "Vale_7_3.ebm".
    g_session.m_serverName = "Vale";
    for (const PathCase& c : cases) {
        char buffer[CSession::kPathSize];
        // Filling the buffer with a non-zero byte makes the builder responsible for the
        // terminator. Without it, a builder that returned early and wrote nothing could pass the
        // rows that expect an empty path by finding a chance zero.
        std::memset(buffer, 'x', sizeof buffer);
        // Compares addresses: each builder has to hand back the caller's own buffer, so that the
        // result can be used directly in an expression.
        EXPECT_EQ(c.build(g_session, buffer), buffer) << c.what;
        EXPECT_EQ(std::string(buffer), std::string(c.bytes)) << c.what;
    }
}

// The style argument is in and out: a value outside the range is replaced in the caller's variable
// as well as in the path. With -1, 128 or 200 the variable ends as 13 and the file name begins
// with 13.
TEST_F(SpritePathTest, HeadStylesOutsideTheRangeBecomeThirteen) {
    for (const int style : {-1, 128, 200}) {
        char buffer[CSession::kPathSize];
        int hair = style;
        g_session.GetHeadActPath(hair, 0, buffer);
        EXPECT_EQ(hair, 13);
        EXPECT_EQ(std::string(buffer), std::string("\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xBF\xA9\\13_\xBF\xA9.act"));
    }
    // 127 is the last style that is kept, one below the 128 that is replaced above.
    int kept = 127;
    char buffer[CSession::kPathSize];
    g_session.GetHeadSprPath(kept, 1, buffer);
    EXPECT_EQ(kept, 127);
}

// The second argument may be a shield class or an item id. Item 2101 has class 1, so job 0 may
// hold it just as it may hold class 1; item 2109 has class 0 and is refused like a plain 0. Job 13
// is refused even class 4, which job 1 may hold. Classes below 1 or above 4 are refused, and so is
// the negative job.
TEST_F(SpritePathTest, ShieldsByJob) {
    const struct {
        int job;
        int shield;
        bool held;
    } cases[] = {
        {13, 1, false}, {13, 4, false}, {1, 4, true},     {0, 1, true},     {0, 2, false},    {4, 2, true},
        {4, 3, false},  {4108, 2, true}, {4109, 1, false}, {25, 1, false},   {1, 0, false},    {1, 5, false},
        {1, -1, false}, {0, 2101, true}, {0, 2103, false}, {1, 2140, true},  {1, 2109, false}, {-1, 1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CSession::CanJobHoldShield(c.job, c.shield), c.held) << c.job << " " << c.shield;
}

// Weapon ids sit at the edges of their ranges: 1472 and 1473 give class 10 while their neighbours
// 1471 and 1474 give 5, and 1199 gives 3 just before 1200 gives 1. An id without a weapon class,
// such as 1750 or 2100, gives -1, but id 0 gives 0.
TEST_F(SpritePathTest, WeaponAndShieldClasses) {
    const std::pair<int, int> weapons[] = {{1471, 5}, {1472, 10}, {1473, 10}, {1474, 5},   {1199, 3},   {1200, 1},
                                           {1750, -1}, {2100, -1}, {0, 0},    {-1, -1},    {13499, 2},  {18499, 11},
                                           {2099, 23}, {13200, -1}, {1250, 16}, {16099, 8}};
    for (const auto& w : weapons) EXPECT_EQ(GetWeaponClass(w.first), w.second) << w.first;
    // Shields have no -1 answer among these rows: 2109 and 0 both give class 0, the class that
    // CanJobHoldShield refuses.
    const std::pair<int, int> shields[] = {{2101, 1}, {2109, 0}, {2148, 3}, {2140, 4}, {2118, 1}, {2135, 2}, {0, 0}};
    for (const auto& s : shields) EXPECT_EQ(GetShieldClass(s.first), s.second) << s.first;
}

TEST_F(SpritePathTest, StatusIconsPerGroup) {
    // Ids cover every listed state; counts per group.
    const int counts[] = {42, 217, 16, 18, 0};
    for (int group = 0; group < 5; ++group) {
        int found = 0;
        // The scan starts below zero so that negative ids are shown to have no icon, or they would
        // push the count up.
        for (int id = -10; id < 2000; ++id)
            if (GetStateIconTexture(id, group)) ++found;
        EXPECT_EQ(found, counts[group]) << group;
    }
    // A group below the range answers null as well, instead of indexing in front of the tables.
    EXPECT_EQ(GetStateIconTexture(0, -1), nullptr);
    // The same state can have an icon in one group and none in another: 35 and 90 answer in group
    // 0 but give null in group 1, and state 0 does the reverse.
    const struct {
        int state;
        int group;
        const char* texture;
    } cases[] = {
        {35, 0, "effect\\\xB9\xAB\xB0\xD4" "50\xC0\xCC\xBB\xF3.tga"}, {35, 1, nullptr},  {3, 2, "effect\\\xC1\xFD\xC1\xDF\xB7\xC2\xC7\xE2\xBB\xF3.tga"},
        {0, 1, "effect\\\xC7\xC1\xB7\xCE\xBA\xB8\xC5\xA9.tga"},     {0, 0, nullptr},   {90, 1, nullptr},
        {90, 0, "effect\\\xC7\xC1\xB7\xB9\xC0\xD3\xB7\xB1\xC3\xC4.tga"},  {230, 1, "effect\\\xB1\xDB\xB7\xCE\xB8\xAE\xBE\xC6.tga"}, {41, 3, "effect\\\xB9\xCE\xC3\xB8\xBC\xBA\xC1\xF5\xB0\xA1.tga"},
    };
    for (const auto& c : cases) {
        const char* texture = GetStateIconTexture(c.state, c.group);
        // Building a std::string from a null pointer is undefined, so a missing texture is turned
        // into "(none)" on both sides. A mismatch between null and a name then prints as readable
        // text.
        EXPECT_EQ(std::string(texture ? texture : "(none)"), std::string(c.texture ? c.texture : "(none)"))
            << c.state << " " << c.group;
    }
}

// Jobs 4046 and 4049 get the special icon for state 90, while 4045 and 4050 on either side get the
// one that job 0 gets. The job is not an argument of GetStateIconTexture, which reads it from
// g_session.
TEST_F(SpritePathTest, KickfistJobsGetTheirOwnIcons) {
    const struct {
        int job;
        const char* texture;
    } cases[] = {{4045, "effect\\\xC7\xC1\xB7\xB9\xC0\xD3\xB7\xB1\xC3\xC4.tga"}, {4046, "effect\\i_p_FIRE.tga"},
                 {4049, "effect\\i_p_FIRE.tga"},  {4050, "effect\\\xC7\xC1\xB7\xB9\xC0\xD3\xB7\xB1\xC3\xC4.tga"}};
    for (const auto& c : cases) {
        g_session.m_job = c.job;
        EXPECT_EQ(std::string(GetStateIconTexture(90, 0)), std::string(c.texture)) << c.job;
    }
    // The replacement also applies in groups 2 and 3, here for a job inside the range.
    g_session.m_job = 4047;
    EXPECT_STREQ(GetStateIconTexture(17, 3), "effect\\i_p_SAINT.tga");
    EXPECT_STREQ(GetStateIconTexture(93, 2), "effect\\i_p_EARTH.tga");
}

}  // namespace
