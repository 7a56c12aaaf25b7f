// The manager's registry values under the test's own settings key: the
// "\UIRectInfo" order and its load rules, the shortcut names per server and
// slot, the skill use levels, and a placement that survives a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/GameHooks.h"
#include "login/LoginMode.h"
#include "platform/file/Registry.h"
#include "session/MemorialDunInfo.h"
#include "session/Session.h"
#include "tests/support/BoxRecorder.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UIRectValues.h"
#include "ui/WindowMgrLink.h"
#include "ui/WndInfo.h"

namespace {

// Sub-keys that Path() appends to the test's settings key. Registry values outlive a test, so the
// fixture deletes both keys before each one; a test that needs a key to be missing must not open
// it through Key, which creates it.
const std::string kRectKey = "\\UIRectInfo";
const std::string kSkillKey = "\\SkillUseLevelInfo";

std::string Path(const std::string& sub) { return g_settingsKey + sub; }

void DeleteKey(const std::string& path) { DeleteRegistryKey(RegistryRoot::kLocalMachine, path.c_str()); }

// Owns an open registry key, created if it is missing, and closes it at the end of its scope. As a
// temporary, as in Key(path).Dword(...), it is closed by the end of the statement, before the code
// under test runs. It must not be copied, as both copies would close the same handle.
class Key {
public:
    explicit Key(const std::string& path)
        : m_key(OpenRegistryKey(RegistryRoot::kLocalMachine, path.c_str(), RegistryAccess::kAll, true)) {}
    ~Key() { CloseRegistryKey(m_key); }
    // Type and size can be set to odd values to store something a load should refuse. The size
    // must not exceed 4, because the bytes come from the local 32-bit value.
    void Dword(const char* name, std::uint32_t value, std::uint32_t type = kRegistryDword, std::uint32_t size = 4) {
        SetRegistryValue(m_key, name, type, &value, size);
    }
    // Writes exactly the given bytes with no terminator added, so a test controls the stored
    // length.
    void Bytes(const char* name, const std::string& bytes) {
        SetRegistryValue(m_key, name, kRegistryString, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    // The value's type and bytes; false when missing.
    bool Read(const char* name, std::uint32_t* type, std::string* bytes) {
        char data[256];
        // Goes in as the room in the buffer and comes back as the stored length, which the assign
        // below relies on to keep zero bytes.
        std::uint32_t size = sizeof data;
        if (QueryRegistryValue(m_key, name, type, data, &size) != RegistryStatus::kOk) return false;
        bytes->assign(data, size);
        return true;
    }
    void* m_key;
};

// Gives the float's bit pattern as it is stored in a DWORD: 2.5f is 0x40200000. Comparing bits
// also works for NaN, which is never equal to itself as a float.
std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

// Starts each test without stored values and with service 0, server "Main" and slot 2. The tests
// spell these numbers out in value names: entry 12 is "SITEM1202". Changing the defaults here
// means changing those names.
class UiPersist : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        DeleteKey(Path(kRectKey));
        DeleteKey(Path(kSkillKey));
        // The server keys go before their parent, so that it is empty when its turn comes. A test
        // that stores shortcuts under a further server name has to add it to this list.
        for (const char* server : {"Vaskel", "Main", "Other"}) DeleteKey(Path("\\ShortcutItem\\") + server);
        DeleteKey(Path("\\ShortcutItem"));
        m_service = g_serviceType;
        g_serviceType = 0;
        g_session.m_serverName = "Main";
        g_session.m_charSlotNo = 2;
    }
    void TearDown() override {
        g_serviceType = m_service;
        UiFixture::TearDown();
    }
    int m_service = 0;
};

// The value order, spelled out row by row: the record rows expand to .X .Y .W .H and their fields.
std::vector<std::string> ExpectedValueNames() {
    // A row without fields gives its bare name. Any other row gives the four placement names first
    // and then its fields, so ITEMWNDINFO makes ten names and SAYDIALOGWNDINFO, with "-", makes
    // four.
    struct Row {
        const char* name;
        std::vector<const char*> fields;  // empty: a single value; "-": the four placement values only
    };
    // The order of the rows is part of the test, as the lists are compared as a whole.
    // "ITEMSTOREWNDINFO.findWnd" is spelled as a single value because it comes after the seven
    // numbered records, not next to subWnd. "MEMORIALDUNWND.X" and ".Y" are single because that
    // window has no ".W" and ".H".
    const std::vector<Row> rows = {
        {"m_minimapZoomWnd", {}}, {"M_ISDRAGALL", {}}, {"M_ISDRAWCOMPASS", {}}, {"M_MINIMAPARGB", {}},
        {"M_CHATWNDSTATUS", {}}, {"M_CHATWNDHEIGHT", {}}, {"M_CHATWNDX", {}}, {"M_CHATWNDY", {}},
        {"M_CHATWNDSHOW", {}}, {"SAYDIALOGWNDINFO", {"-"}}, {"CHOOSEWNDINFO", {"-"}}, {"BASICINFOWNDINFO", {"-"}},
        {"ITEMWNDINFO", {"ORGHEIGHT", "CURTAB", "CURRADIO1", "CURRADIO2", "CURRADIO3", "SHOW"}},
        {"QUESTWNDINFO", {"ORGHEIGHT", "CURTAB", "SHOW"}}, {"STATUSWNDINFO", {"ORGHEIGHT", "SHOW"}},
        {"EQUIPWNDINFO", {"ORGHEIGHT", "SHOW"}}, {"OPTIONWNDINFO", {"ORGHEIGHT", "SHOW"}},
        {"SHORTENITEMWNDINFO", {"SHOW"}}, {"SHORTCUTWNDINFO", {"SHOW"}}, {"CHATROOMWNDINFO", {"-"}},
        {"ITEMSTOREWNDINFO", {"subWnd"}}, {"ITEMSTOREWNDINFO_0", {"-"}}, {"ITEMSTOREWNDINFO_1", {"-"}},
        {"ITEMSTOREWNDINFO_2", {"-"}}, {"ITEMSTOREWNDINFO_3", {"-"}}, {"ITEMSTOREWNDINFO_4", {"-"}},
        {"ITEMSTOREWNDINFO_5", {"-"}}, {"ITEMSTOREWNDINFO_6", {"-"}}, {"ITEMSTOREWNDINFO.findWnd", {}},
        {"ITEMSTOREFINDWNDINFO", {"-"}}, {"BOOKINGLISTWNDINFO", {"-"}}, {"BOOKINGMBWNDINFO", {"-"}},
        {"BOOKINGWNDINFO", {"-"}}, {"BOOKINGMBCHECKWNDINFO", {"-"}}, {"ITEMSHOPWNDINFO", {"-"}},
        {"ITEMSELLWNDINFO", {"-"}}, {"ITEMPURCHASEWNDINFO", {"-"}}, {"MESSENGERGROUPWNDINFO", {"SHOW", "RADIO"}},
        {"EXCHANGEACCEPTWNDINFO", {"-"}}, {"SKILLLISTWNDINFO", {"SHOW"}}, {"MERCHANTITEMWNDINFO", {"SHOW"}},
        {"MERCHANTMIRRORITEMWNDINFO", {"-"}}, {"MERCHANTSHOPMAKEWNDINFO", {"-"}}, {"MERCHANTITEMSHOPWNDINFO", {"-"}},
        {"MERCHANTITEMMYSHOPWNDINFO", {"-"}}, {"MERCHANTITEMPURCHASEWNDINFO", {"-"}},
        {"ITEMCOLLECTIONWNDINFO", {"-"}}, {"COMBINEDCARDITEMCOLLECTIONWNDINFO", {"-"}},
        {"ITEMPARAMCHANGEDISPLAYWNDINFO", {"-"}}, {"PARTYSETTINGWNDINFO", {"-"}}, {"DETAILLEVELWNDINFO", {"-"}},
        {"WHISPERWNDINFO", {"-"}}, {"FRIENDOPTIONWNDINFO", {"-"}}, {"ITEMCOMPOSITIONWNDINFO", {"-"}},
        {"ITEMIDENTIFYWNDINFO", {"-"}}, {"SUBCHATWNDST", {"-"}}, {"SUBCHATWNDBT", {"-"}}, {"CHATWNDSTICKON", {}},
        {"ONSTSUBCHAT", {}}, {"ONBTSUBCHAT", {}}, {"MEMORIALDUNWND.X", {}}, {"MEMORIALDUNWND.Y", {}},
        {"QUICKSLOTWNDINFO", {"-"}}, {"BUYINGSTOREMAKEWNDINFO", {"-"}}, {"BUYINGSTOREMIRRORITEMWNDINFO", {"-"}},
        {"BUYINGSTOREITEMMYSHOPWNDINFO", {"-"}}, {"BUYINGSTOREITEMSHOPWNDINFO", {"-"}},
        {"BUYINGSTOREITEMSELLWNDINFO", {"-"}}, {"BUYINGSTOREMIRRORSELLLISTWNDINFO", {"-"}},
    };
    std::vector<std::string> names;
    for (const Row& row : rows) {
        if (row.fields.empty()) {
            names.push_back(row.name);
            continue;
        }
        for (const char* part : {".X", ".Y", ".W", ".H"}) names.push_back(std::string(row.name) + part);
        for (const char* field : row.fields)
            if (std::strcmp(field, "-") != 0) names.push_back(std::string(row.name) + "." + field);
    }
    return names;
}

// Fills every field through the value list, saves, checks the raw registry bytes, clears the
// fields and loads them again. Checking the bytes between save and load keeps the two from hiding
// a mistake they share.
TEST_F(UiPersist, RectValuesAreWrittenInOrderAndReadBackByteForByte) {
    // Each entry pairs a value name with a pointer to the live field: real for a float, flag for a
    // single byte, value for a 32-bit number. Writing through the pointer sets what the manager
    // saves, and the same list serves to check the load.
    const std::vector<UIRectValue> values = GetUIRectValues(windowMgr);
    std::vector<std::string> names;
    for (const UIRectValue& v : values) names.push_back(v.name);
    ASSERT_EQ(names, ExpectedValueNames());
    ASSERT_EQ(values.size(), 253u);

    // A distinct pattern per value; the zoom, the drag flag and the colour hold values a load keeps.
    std::vector<std::uint32_t> stored;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const UIRectValue& v = values[i];
        // The index appears in both halves, so entry 3 holds 0x00030103. Fields that are swapped,
        // shifted or cut to 16 bits then show up as a mismatch.
        std::uint32_t bits = 0x10000u * static_cast<std::uint32_t>(i) + 0x100u + static_cast<std::uint32_t>(i);
        // A load turns any non-zero drag flag into 1 and any colour but 0xFFFFFFFF into
        // 0xAAFFFFFF, so the pattern would not come back for these two.
        if (v.name == "M_ISDRAGALL") bits = 1;
        if (v.name == "M_MINIMAPARGB") bits = 0xFFFFFFFF;
        if (v.real) {
            *v.real = 2.5f;
            bits = Bits(2.5f);
        } else if (v.flag) {
            // A flag holds one byte, so its pattern stays within 1 to 200 and is never 0, the
            // value used for clearing: entry 205 gets 6.
            bits = 1 + static_cast<std::uint32_t>(i % 200);
            *v.flag = static_cast<std::uint8_t>(bits);
        } else {
            *v.value = static_cast<std::int32_t>(bits);
        }
        stored.push_back(bits);
    }
    windowMgr.SaveUIRectInfo();
    Key key(Path(kRectKey));
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t type = 0;
        std::string bytes;
        ASSERT_TRUE(key.Read(values[i].name.c_str(), &type, &bytes)) << values[i].name;
        EXPECT_EQ(type, kRegistryDword) << values[i].name;
        // The comparison is over four bytes for flags too: a one-byte field is stored widened to a
        // full DWORD.
        EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(&stored[i]), 4)) << values[i].name;
    }

    // Without this the load could do nothing and the comparison below would still pass.
    for (const UIRectValue& v : values) {
        if (v.real) *v.real = 0;
        if (v.flag) *v.flag = 0;
        if (v.value) *v.value = 0;
    }
    windowMgr.LoadUIRectInfo();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const UIRectValue& v = values[i];
        const std::uint32_t now = v.real ? Bits(*v.real) : v.flag ? *v.flag : static_cast<std::uint32_t>(*v.value);
        EXPECT_EQ(now, stored[i]) << v.name;
    }
}

TEST_F(UiPersist, LoadTreatsMissingAndOddValuesByTheirRule) {
    // The bit pattern of a quiet NaN, which fails every range comparison and so needs a rule of
    // its own on load.
    const std::uint32_t kNaN = 0x7FC00000;
    struct Case {
        const char* name;
        bool present;
        std::uint32_t stored;
        // Chosen to differ from the expected result where a load must change the field, and to
        // equal it where the load must leave the field alone.
        std::uint32_t before;  // the field before the load
        std::uint32_t after;
        std::uint32_t type = kRegistryDword;  // a value of another type or size counts as missing
        std::uint32_t size = 4;
    };
    // A missing value has no common rule: the chat height keeps its 77, the compass goes to 0, the
    // drag flag and RADIO go to 1. The zoom is brought into range: 0.25 becomes 1.0, and NaN
    // becomes 4.0 even over an earlier 2.0. Byte fields keep only the low byte of what is stored:
    // 0x1FF loads as 0xFF.
    const Case cases[] = {
        {"M_ISDRAGALL", false, 0, 0, 1},
        {"M_ISDRAGALL", true, 5, 0, 1},
        {"M_ISDRAGALL", true, 0, 1, 0},
        {"M_ISDRAWCOMPASS", false, 0, 1, 0},
        {"M_MINIMAPARGB", false, 0, 0xFFFFFFFF, 0xAAFFFFFF},
        {"M_MINIMAPARGB", true, 0, 0xFFFFFFFF, 0xAAFFFFFF},
        {"M_MINIMAPARGB", true, 0x12345678, 0, 0xAAFFFFFF},
        {"M_MINIMAPARGB", true, 0xFFFFFFFF, 0, 0xFFFFFFFF},
        {"M_CHATWNDHEIGHT", false, 0, 77, 77},
        {"M_CHATWNDHEIGHT", true, 120, 77, 120},
        {"M_ISDRAWCOMPASS", true, 1, 1, 0, kRegistryString},
        {"M_CHATWNDX", true, 0x0102, 7, 7, kRegistryDword, 2},
        {"SAYDIALOGWNDINFO.W", true, 50, 33, 33, kRegistryBinary},
        {"STATUSWNDINFO.SHOW", false, 0, 1, 0},
        {"SKILLLISTWNDINFO.SHOW", false, 0, 1, 0},
        {"ITEMWNDINFO.SHOW", false, 0, 1, 1},
        {"MESSENGERGROUPWNDINFO.RADIO", false, 0, 0, 1},
        {"SAYDIALOGWNDINFO.W", false, 0, 33, 33},
        {"SAYDIALOGWNDINFO.W", true, 0, 33, 0},  // a zero width is loaded as it is
        {"CHATWNDSTICKON", true, 0x101, 0, 1},
        {"ITEMSTOREWNDINFO.subWnd", true, 0x1FF, 0, 0xFF},
        {"MEMORIALDUNWND.X", true, 0xFFFFFFFF, 5, 0xFFFFFFFF},
        {"m_minimapZoomWnd", false, 0, Bits(3.0f), Bits(3.0f)},
        {"m_minimapZoomWnd", true, Bits(2.5f), Bits(4.0f), Bits(2.5f)},
        {"m_minimapZoomWnd", true, Bits(9.0f), Bits(4.0f), Bits(4.0f)},
        {"m_minimapZoomWnd", true, Bits(0.25f), Bits(4.0f), Bits(1.0f)},
        {"m_minimapZoomWnd", true, kNaN, Bits(2.0f), Bits(4.0f)},
    };
    const std::vector<UIRectValue> values = GetUIRectValues(windowMgr);
    for (const Case& c : cases) {
        const UIRectValue* v = nullptr;
        for (const UIRectValue& each : values)
            if (each.name == c.name) v = &each;
        // Stops on a name that is not in the list, before the pointer is used below.
        ASSERT_NE(v, nullptr) << c.name;
        // Removes what the previous case stored, so each case sees its own value only.
        DeleteKey(Path(kRectKey));
        {
            // The inner block closes the key before the load. The key is made even for a missing
            // value, because a missing key takes another path, tested in the first-run test.
            Key key(Path(kRectKey));  // the key exists: no record defaults
            if (c.present) key.Dword(c.name, c.stored, c.type, c.size);
        }
        // Every load may change these three, whichever value the case is about, so they are set
        // afresh each time. This comes before the case's own starting value, which would otherwise
        // be overwritten.
        windowMgr.M_ISDRAGALL = 0;
        windowMgr.M_MINIMAPARGB = 0xFFFFFFFF;
        windowMgr.m_minimapZoomWnd = 4.0f;
        if (v->real)
            std::memcpy(v->real, &c.before, 4);
        else if (v->flag)
            *v->flag = static_cast<std::uint8_t>(c.before);
        else
            *v->value = static_cast<std::int32_t>(c.before);
        windowMgr.LoadUIRectInfo();
        const std::uint32_t now = v->real ? Bits(*v->real) : v->flag ? *v->flag : static_cast<std::uint32_t>(*v->value);
        EXPECT_EQ(now, c.after) << c.name << (c.present ? " stored " : " missing ") << c.stored;
    }
}

TEST_F(UiPersist, FirstRunKeepsTheStartOptionsAndWritesNothing) {
    // A manager of its own, so that the values checked are its start options and not something the
    // fixture or an earlier test has set.
    UIWindowMgr fresh;
    fresh.SetScreenSize(640, 480);
    fresh.LoadUIRectInfo();
    EXPECT_EQ(fresh.m_minimapZoomWnd, 4.0f);
    EXPECT_EQ(fresh.M_MINIMAPARGB, 0xAAFFFFFFu);
    EXPECT_EQ(fresh.M_ISDRAWCOMPASS, 1);
    EXPECT_EQ(fresh.M_CHATWNDHEIGHT, 98);
    EXPECT_EQ(fresh.m_chatWndShow, 1);
    EXPECT_EQ(fresh.M_CHATWNDSTATUS, 1);
    EXPECT_EQ(fresh.CHATWNDSTICKON, 1);
    EXPECT_EQ(fresh.ONSTSUBCHAT + fresh.ONBTSUBCHAT + fresh.M_ISDRAGALL, 0);
    // These defaults go into the window records in memory and not into the registry, as the next
    // check shows.
    EXPECT_FALSE(ResetAllWndInfo(640, 480));  // the defaults were written, once per run
    // Opened without the create option. The Key class cannot be used for this check, since it
    // would make the very key that must be absent.
    EXPECT_EQ(OpenRegistryKey(RegistryRoot::kLocalMachine, Path(kRectKey).c_str(), RegistryAccess::kRead, false),
              nullptr);
}

// The name is searched for "Vaskel" with case respected: "New Vaskel 2" ends up under "Vaskel",
// while "vaskel" keeps its own name.
TEST_F(UiPersist, ShortcutKeyNamesTheServerAndVaskelServersShareOne) {
    const struct {
        const char* server;
        const char* last;
    } cases[] = {{"Main", "Main"}, {"Vaskel", "Vaskel"}, {"New Vaskel 2", "Vaskel"}, {"vaskel", "vaskel"}};
    for (const auto& c : cases) {
        g_session.m_serverName = c.server;
        EXPECT_EQ(ShortcutItemKeyPath(), g_settingsKey + "\\ShortcutItem\\" + c.last) << c.server;
    }
}

TEST_F(UiPersist, ShortcutNamesAndLevelsRoundTripPerSlot) {
    g_session.ResetShortcutNames();
    g_session.ClearShortcutSkillLevels();
    // Eight bytes more than the 32 that are stored for a name.
    const std::string longName(40, 'n');
    g_session.SetShortcutName("Red Potion", 0);
    g_session.SetShortcutName("Heal", 12);
    g_session.SetShortcutSkillLevel(7, 12);
    g_session.SetShortcutName(longName.c_str(), 35);
    g_session.m_shortcutPage = 1;
    // Set while page 1 is showing, yet read back below as entry 13 with page 0, so the entry
    // number does not shift with the page.
    g_session.SetShortcutNameLevel("#Fire Bolt", 3, 13);
    g_session.m_shortcutPage = 0;
    windowMgr.SaveShortcutItems();

    Key key(ShortcutItemKeyPath());
    std::uint32_t type = 0;
    std::string bytes;
    ASSERT_TRUE(key.Read("SITEM1202", &type, &bytes));  // entry 12, service 0, slot 2
    EXPECT_EQ(type, kRegistryString);
    // A name fills a fixed 32 bytes: four for "Heal" and 28 zeros behind it.
    EXPECT_EQ(bytes, std::string("Heal") + std::string(28, '\0'));
    ASSERT_TRUE(key.Read("S_SKILL_USE_LEVEL1202", &type, &bytes));
    // The length is given because the zero bytes would otherwise end the string after the 7.
    EXPECT_EQ(bytes, std::string("\x07\0\0\0", 4));
    ASSERT_TRUE(key.Read("SITEM3502", &type, &bytes));
    EXPECT_EQ(bytes, std::string(32, 'n'));  // cut to 32 bytes, no terminator

    // Clears the session so that what is checked next can only come from the registry.
    g_session.ResetShortcutNames();
    g_session.ClearShortcutSkillLevels();
    // Any page but 0 will do: the load has to go back to the first one.
    g_session.m_shortcutPage = 2;
    windowMgr.LoadShortcutItems();
    EXPECT_EQ(g_session.m_shortcutPage, 0);
    EXPECT_STREQ(g_session.GetShortcutName(0), "Red Potion");
    EXPECT_STREQ(g_session.GetShortcutName(12), "Heal");
    EXPECT_EQ(g_session.GetShortcutSkillLevel(12), 7);
    EXPECT_STREQ(g_session.GetShortcutName(13), "#Fire Bolt");
    EXPECT_EQ(g_session.GetShortcutSkillLevel(13), 3);
    // The stored bytes have no terminator, so the load must add one for the name to end after 32
    // characters.
    EXPECT_EQ(g_session.GetShortcutName(35), std::string(32, 'n'));
    EXPECT_STREQ(g_session.GetShortcutName(1), "nothing");

    // Another slot has no values of its own: every entry reads as missing.
    g_session.m_charSlotNo = 1;
    windowMgr.LoadShortcutItems();
    EXPECT_STREQ(g_session.GetShortcutName(12), "nothing");
    EXPECT_EQ(g_session.GetShortcutSkillLevel(12), 0);
}

TEST_F(UiPersist, ShortcutLoadDropsPageDuplicatesAndOverlongValues) {
    {
        // Names are entry, service and slot run together: "SITEM002" is entry 0 and "SITEM1002" is
        // entry 10, both for service 0 and slot 2. The block closes the key before the load.
        Key key(ShortcutItemKeyPath());
        key.Bytes("SITEM002", "Apple");
        key.Bytes("SITEM102", "Apple");   // the same page: only the later entry keeps it
        key.Bytes("SITEM1002", "Apple");  // another page keeps it too
        // A save cuts a long name to 32 bytes, but a load does not cut: a longer stored value
        // counts as missing and entry 2 reads "nothing".
        key.Bytes("SITEM202", std::string(40, 'x'));
        key.Dword("SITEM302", 0x00414141);                // a number is no name
        key.Bytes("SITEM402", "Heal");
        key.Dword("S_SKILL_USE_LEVEL402", 9, kRegistryDword, 2);  // a short level reads as none
    }
    windowMgr.LoadShortcutItems();
    EXPECT_STREQ(g_session.GetShortcutName(3), "nothing");
    EXPECT_STREQ(g_session.GetShortcutName(4), "Heal");
    // Name and level are judged apart: the bad level becomes 0 while "Heal" stays in the entry.
    EXPECT_EQ(g_session.GetShortcutSkillLevel(4), 0);
    EXPECT_STREQ(g_session.GetShortcutName(0), "nothing");
    EXPECT_STREQ(g_session.GetShortcutName(1), "Apple");
    EXPECT_STREQ(g_session.GetShortcutName(10), "Apple");
    EXPECT_STREQ(g_session.GetShortcutName(2), "nothing");
}

TEST_F(UiPersist, MissingShortcutKeyKeepsThePreviousCharactersEntries) {
    // SetUp has deleted this server's key and nothing here creates it, so the load finds no key at
    // all. It then leaves names and levels alone, but still goes back to page 0.
    g_session.m_serverName = "Other";
    g_session.ResetShortcutNames();
    g_session.SetShortcutName("Kept", 4);
    g_session.SetShortcutSkillLevel(5, 4);
    g_session.m_shortcutPage = 3;
    windowMgr.LoadShortcutItems();
    EXPECT_STREQ(g_session.GetShortcutName(4), "Kept");
    EXPECT_EQ(g_session.GetShortcutSkillLevel(4), 5);
    EXPECT_EQ(g_session.m_shortcutPage, 0);
}

// Adds a script with the two lookups that saving and loading skill levels depend on: one turns an
// id into the name used in the registry, the other says whether a skill has levels. Only ids 28,
// 8001 and 8300 get a name, one for each of the three level tables.
class UiPersistSkills : public UiPersist {
protected:
    void SetUp() override {
        UiPersist::SetUp();
        g_session.GetScriptMgr()->Open();
        // The Lua ".." joins text and number, so id 28 is named "SK28"; for other ids the function
        // returns nothing. Id 8300 has a name but no levels, which separates the two rules.
        const char* script =
            "function GetSkillIdName(id)\n"
            "  if id == 28 or id == 8001 or id == 8300 then return 'SK' .. id end\n"
            "end\n"
            "function IsLevelUseSkill(id) if id == 8300 then return 0 end return 1 end\n";
        // A failure here ends SetUp, and gtest then skips the test body, so no test runs with half
        // a script.
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("fixture", script, std::strlen(script)));
        // The use-level tables as the session's job tables make them.
        g_session.m_skillUseLevels.assign(2537, 0);
        // The ids 8001 and 8300 lie far beyond the 23 and 243 entries, so the setters count from a
        // base id and do not index by the id itself.
        g_session.m_homunSkillUseLevels.assign(23, 0);
        g_session.m_merSkillUseLevels.assign(243, 0);
    }
    void TearDown() override {
        g_session.GetScriptMgr()->Close();
        UiPersist::TearDown();
    }
};

TEST_F(UiPersistSkills, LevelsRoundTripAndUnnamedSkillsAreLeftAlone) {
    g_session.SetSkillUseLevel(28, 5);
    g_session.SetHomunSkillUseLevel(8001, 3);
    g_session.SetMerSkillUseLevel(8300, 7);
    g_session.SetSkillUseLevel(29, 9);  // no id name
    windowMgr.SaveSkillUseLevels();
    Key key(Path(kSkillKey));
    std::uint32_t type = 0;
    std::string bytes;
    const struct {
        const char* name;
        std::uint32_t level;
    } written[] = {{"SK282", 5}, {"SK80012", 3}, {"SK83002", 7}};
    // The value name is the id name with the slot number behind it and, unlike the shortcuts, no
    // service number: "SK28" in slot 2 is "SK282". The level of 8300 is saved although the script
    // gives it no levels; that rule applies on load.
    for (const auto& w : written) {
        ASSERT_TRUE(key.Read(w.name, &type, &bytes)) << w.name;
        EXPECT_EQ(type, kRegistryDword);
        EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(&w.level), 4)) << w.name;
    }
    EXPECT_FALSE(key.Read("Zero Skill2", &type, &bytes));

    // Each level now differs from the saved one, so the load has to act to pass. Skill 29 goes
    // from 9 to 4 and must stay at 4, because a skill without a name is not touched.
    g_session.SetSkillUseLevel(28, 0);
    g_session.SetHomunSkillUseLevel(8001, 0);
    g_session.SetMerSkillUseLevel(8300, 1);
    g_session.SetSkillUseLevel(29, 4);
    windowMgr.LoadSkillUseLevels();
    EXPECT_EQ(g_session.GetSkillUseLevel(28), 5);
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(8001), 3);
    EXPECT_EQ(g_session.GetMerSkillUseLevel(8300), 0);  // the script says it has no levels
    EXPECT_EQ(g_session.GetSkillUseLevel(29), 4);

    // Another slot: the values are missing and the levels become 0.
    g_session.m_charSlotNo = 0;
    // The key is there but holds nothing for slot 0, so the level is reset. The next test covers
    // the missing key, where levels stay as they are.
    windowMgr.LoadSkillUseLevels();
    EXPECT_EQ(g_session.GetSkillUseLevel(28), 0);
}

TEST_F(UiPersistSkills, MissingSkillKeyKeepsTheLevels) {
    // SetUp removed the key, and opening one with Key here would create it and turn the expected 6
    // into 0.
    g_session.SetSkillUseLevel(28, 6);
    windowMgr.LoadSkillUseLevels();
    EXPECT_EQ(g_session.GetSkillUseLevel(28), 6);
}

TEST_F(UiPersistSkills, ScriptWithoutTheLookupsShowsNoBoxAndKeepsEverything) {
    // A level that would replace the 6 below if the load went ahead without the name lookup.
    Key(Path(kSkillKey)).Dword("SK282", 4);
    g_session.SetSkillUseLevel(28, 6);
    // Opening again drops the functions that SetUp defined.
    g_session.GetScriptMgr()->Open();  // a fresh state: no GetSkillIdName, no IsLevelUseSkill
    // Records the message boxes raised from here on, so a script error reported to the user would
    // be seen.
    BoxRecorder boxes;
    windowMgr.LoadSkillUseLevels();
    windowMgr.SaveSkillUseLevels();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(g_session.GetSkillUseLevel(28), 6);
    std::uint32_t type = 0;
    std::string bytes;
    EXPECT_FALSE(Key(Path(kSkillKey)).Read("Zero Skill2", &type, &bytes));

    // A script that names skills but has no level rule allows no level, still without a box.
    const char* names = "function GetSkillIdName(id) if id == 28 then return 'SK28' end end\n";
    // Skill 28 now has a name, and 4 is stored for it. Without IsLevelUseSkill the answer counts
    // as no, so the load writes 0 and neither keeps the 6 nor takes the 4.
    ASSERT_TRUE(g_session.GetScriptMgr()->RunText("fixture", names, std::strlen(names)));
    windowMgr.LoadSkillUseLevels();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(g_session.GetSkillUseLevel(28), 0);
}

TEST_F(UiPersistSkills, ChoosingACharacterLoadsItsSlotsShortcutsAndSkillLevels) {
    Key(ShortcutItemKeyPath()).Bytes("SITEM1203", "Heal");  // entry 12, service 0, slot 3
    Key(Path(kSkillKey)).Dword("SK283", 4);
    g_session.ResetShortcutNames();
    // Starts from another slot than the one to be chosen, so the change to 3 is visible and slot
    // 0's missing values cannot pass for it.
    g_session.m_charSlotNo = 0;
    g_pendingCharInfo = CHARACTER_INFO{};
    g_pendingCharInfo.slot = 3;  // no character listed there: only the slot's values load
    CLoginMode login;
    // The login mode takes the slot from g_pendingCharInfo, makes it the session's slot and loads
    // both kinds of values for it.
    login.SendMsg(MM_SELECT_CHAR, 0, 0, 0);
    EXPECT_EQ(g_session.m_charSlotNo, 3);
    EXPECT_STREQ(g_session.GetShortcutName(12), "Heal");
    EXPECT_EQ(g_session.GetSkillUseLevel(28), 4);
}

// A whisper window that takes its place from its record and writes it back when stored.
class PlacedWindow : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        // The message carries a pointer to the record. The window keeps that pointer so that
        // StoreInfo can write to the same place, which means the record has to outlive the window.
        if (message == UM_SETWNDINFO) {
            m_info = reinterpret_cast<WndInfo*>(a);
            // A width of 0 marks a record that was never filled. The default place goes into the
            // record itself, and its y of 347 is what the test looks for on the first opening.
            if (m_info->w == 0) *m_info = WndInfo{0, 347, 280, 120};
            Move(m_info->x, m_info->y);
            return 0;
        }
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    void StoreInfo() override {
        // Does nothing for a window that was never given a record. The size is stored with the
        // position, because a width of 0 would make the next opening use the default place.
        if (m_info) *m_info = WndInfo{m_x, m_y, m_w, m_h};
    }
    WndInfo* m_info = nullptr;
};

TEST_F(UiPersist, AMovedWindowComesBackWhereItWasClosedOnTheNextStart) {
    WindowMgrLink link = GetWindowMgrLink();
    // Makes the manager build PlacedWindow for whispers, so the test does not need the real
    // whisper window.
    link.makeWhisperWnd = []() -> UIWindow* { return new PlacedWindow; };
    link.setWhisperNames = [](UIWindow*, const char*, const char*) {};
    SetWindowMgrLink(link);
    // An empty record, so that the first opening takes the default place.
    WHISPERWNDINFO = WndInfo{};
    ASSERT_EQ(windowMgr.SendMsg(14, reinterpret_cast<std::intptr_t>("Bob"), 0, 0, 0), 1);
    UIWindow* window = windowMgr.GetWhisperWindow("Bob");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_y, 347);
    // Differs from the default in y, 90 against 347, so the second opening cannot pass by falling
    // back to it.
    window->Move(150, 90);
    windowMgr.RemoveWindow(window);
    MouseStep(1, 1);
    EXPECT_EQ(windowMgr.GetWhisperWindow("Bob"), nullptr);
    windowMgr.RemoveAllWindows();
    // Writes the records from memory, so it has to follow the removal of the window, by which time
    // StoreInfo must have filled WHISPERWNDINFO.
    windowMgr.SaveUIRectInfo();  // shut-down

    // Wipes the record in memory as a new process would have it; the position can then come back
    // only through the registry.
    WHISPERWNDINFO = WndInfo{};  // the next start
    windowMgr.LoadUIRectInfo();
    ASSERT_EQ(windowMgr.SendMsg(14, reinterpret_cast<std::intptr_t>("Bob"), 0, 0, 0), 1);
    window = windowMgr.GetWhisperWindow("Bob");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 150);
    EXPECT_EQ(window->m_y, 90);
    // The link is global, and later tests would otherwise still get PlacedWindow for their
    // whispers.
    ConnectGameHooks();  // start-up's entries again
}

}  // namespace
