// The resource manager: one cached object per folded path, folders, aliases
// and the "@" rule, the purges, and the re-entrant lock across threads.
#include "platform/log/Trace.h"
#include "res/core/Res.h"
#include "res/core/ResMgr.h"
#include "res/file/File.h"
#include "tests/res/TempFolder.h"
#include "tests/support/FakeClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

std::atomic<int> g_loads{0};
std::atomic<bool> g_slowLoading{false};
std::atomic<bool> g_gateEntered{false}, g_gateOpen{true};
std::vector<std::string> g_tried;

// Loads a loose or archived file; "slow" files take a while, "outer" files
// load an inner resource first, as action files load their sprites.
class TestRes : public CRes {
public:
    CRes* Clone() override { return new TestRes; }
    bool Load(const char* path) override {
        g_tried.push_back(path);
        CFile f;
        if (!f.Open(path, CFile::kRead)) return false;
        ++g_loads;
        text.assign(reinterpret_cast<const char*>(f.GetBuffer()), f.GetSize());
        if (text == "slow") {
            g_slowLoading = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (text == "gate") {
            g_gateEntered = true;
            while (!g_gateOpen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (text.rfind("outer:", 0) == 0) inner = CResMgr::GetInstance()->Get(text.substr(6).c_str());
        return true;
    }
    std::string text;
    CResHandle inner;
};

TestRes g_prototype;

class ResMgrTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool registered = false;
        if (!registered) {
            CResMgr::GetInstance()->RegisterType("qtx", "sprite\\", &g_prototype);
            CResMgr::GetInstance()->RegisterType("qgt", "", &g_prototype);
            CResMgr::GetInstance()->RegisterType("qtx", "other\\", &g_prototype);  // keeps its first type
            registered = true;
        }
        s_folder = std::make_unique<TempFolder>("res_mgr");
        const char* files[][2] = {
            {"data\\sprite\\foo.qtx", "foo"}, {"data\\sprite\\b.qtx", "b"}, {"data\\x.qgt", "x"},
            {"data\\sprite\\slow.qtx", "slow"}, {"data\\sprite\\outer.qtx", "outer:inner.qtx"},
            {"data\\sprite\\inner.qtx", "inner"}, {"data\\sprite\\c.qtx", "c"}, {"data\\sprite\\gate.qtx", "gate"},
        };
        for (const auto& f : files) TempFolder::Put(f[0], f[1]);
        TempFolder::Put("data\\ResNameTable.txt",
                        "a.qtx#b.qtx#\r\n//comment line without a mark\r\nname1#\r\nalias1#\r\n"
                        "1@z.qtx#c.qtx#\nfirst#one#first#two#\n#\nempty#");
        CResMgr::GetInstance()->ReadResNameTable();
    }
    static void TearDownTestSuite() { s_folder.reset(); }
    void SetUp() override {
        CResMgr::GetInstance()->UnloadAll();
        g_loads = 0;
        g_tried.clear();
    }
    void TearDown() override { CResMgr::GetInstance()->UnloadAll(); }
    static std::unique_ptr<TempFolder> s_folder;
};
std::unique_ptr<TempFolder> ResMgrTest::s_folder;

CResMgr& Mgr() { return *CResMgr::GetInstance(); }

TEST_F(ResMgrTest, OneObjectPerFoldedPathUnderItsFolder) {
    CResHandle handle = Mgr().Get("Sprite\\Foo.QTX");
    CRes* a = handle.Get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Mgr().Get("sprite\\foo.qtx").Get(), a);
    EXPECT_EQ(Mgr().Get("foo.qtx").Get(), a);
    EXPECT_EQ(a->GetLockCount(), 1);  // the temporaries let go
    EXPECT_STREQ(a->GetName(), "sprite\\foo.qtx");
    EXPECT_EQ(g_loads, 1);
    ASSERT_TRUE(Mgr().Get("x.qgt"));
    EXPECT_EQ(g_tried.back(), "x.qgt");

    std::vector<std::string> traces;
    SetTraceSink([&](const std::string& line) { traces.push_back(line); });
    EXPECT_FALSE(Mgr().Get("x.xyz"));
    EXPECT_FALSE(Mgr().Get("nodot"));
    EXPECT_FALSE(Mgr().Get(nullptr));
    EXPECT_FALSE(Mgr().Get(std::string(124, 'n').append(".qtx").c_str()));  // 128 bytes
    EXPECT_FALSE(Mgr().Get("missing.qtx"));
    SetTraceSink(nullptr);
    EXPECT_EQ(Mgr().GetCachedCount(), 2u);
    EXPECT_NE(std::find(traces.begin(), traces.end(), "ResourceError : xyz is Undefined Ext \n"), traces.end());
    EXPECT_NE(std::find(traces.begin(), traces.end(), "ResourceError : Can't find file missing.qtx\n"), traces.end());
    EXPECT_TRUE(Mgr().Exists("C.QTX"));
    EXPECT_FALSE(Mgr().Exists("a.qtx"));  // aliases play no part
}

// Extensions of up to 8 bytes and longer ones each find their own type, by the whole text.
TEST_F(ResMgrTest, ExtensionsOfAnyLengthFindTheirType) {
    static const bool registered = [] {
        Mgr().RegisterType("qtxlonger", "sprite\\", &g_prototype);  // 9 bytes
        Mgr().RegisterType("qtxlonge", "", &g_prototype);             // 8 bytes
        return true;
    }();
    ASSERT_TRUE(registered);
    const int longer = Mgr().GetTypeIndex("qtxlonger"), eight = Mgr().GetTypeIndex("qtxlonge");
    EXPECT_GE(longer, 0);
    EXPECT_GE(eight, 0);
    EXPECT_NE(longer, eight);
    EXPECT_NE(eight, Mgr().GetTypeIndex("qtx"));
    SetTraceSink([](const std::string&) {});
    for (const char* unknown : {"qtxlongerx", "qtxlong", "qtxlongeR", ""}) EXPECT_EQ(Mgr().GetTypeIndex(unknown), -1);
    SetTraceSink(nullptr);
    TempFolder::Put("data\\sprite\\long.qtxlonger", "long");
    CResHandle handle = Mgr().Get("LONG.QTXLONGER");
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle.Get()->GetTypeIndex(), longer);
    EXPECT_STREQ(handle.Get()->GetName(), "sprite\\long.qtxlonger");
}

TEST_F(ResMgrTest, AMissingFileIsLookedForAgainOnlyUnderAnAlias) {
    SetTraceSink([](const std::string&) {});
    EXPECT_FALSE(Mgr().Get("missing.qtx"));
    EXPECT_EQ(g_tried, std::vector<std::string>{"sprite\\missing.qtx"});
    g_tried.clear();
    EXPECT_TRUE(Mgr().Get("a.qtx"));
    EXPECT_EQ(g_tried, (std::vector<std::string>{"sprite\\a.qtx", "sprite\\b.qtx"}));
    SetTraceSink(nullptr);
}

TEST_F(ResMgrTest, AliasesAndTheirCachedPath) {
    CResHandle viaAlias = Mgr().Get("a.qtx");
    ASSERT_TRUE(viaAlias);
    EXPECT_STREQ(viaAlias->GetName(), "sprite\\b.qtx");
    EXPECT_EQ(Mgr().Get("b.qtx").Get(), viaAlias.Get());
    // Asked again, a.qtx loads b.qtx once more; the cached object stays.
    EXPECT_EQ(Mgr().Get("a.qtx").Get(), viaAlias.Get());
    EXPECT_EQ(Mgr().GetCachedCount(), 1u);
    EXPECT_EQ(viaAlias.As<TestRes>()->text, "b");

    struct Case { const char* name; const char* alias; };
    const Case cases[] = {
        {"name1", "alias1"},           // name and alias on separate lines
        {"first", "one"},              // the first alias of a name stays
        {"0011@z.qtx", "c.qtx"},       // "@" at 4: the three bytes before its neighbour go
        {"011@z.qtx", "011@z.qtx"},    // "@" at 3: not shortened
        {"empty", "empty"},            // no closing "#": no pair
        {"//comment line without a mark", "//comment line without a mark"},
    };
    for (const Case& c : cases) EXPECT_EQ(Mgr().GetAlias(c.name), c.alias) << c.name;
}

TEST_F(ResMgrTest, PurgesKeepLockedAndRecentResources) {
    FakeClock clock(3600000);
    CResHandle held = Mgr().Get("foo.qtx");
    CRes* old = held.Get();
    clock.Advance(3600000);
    const auto recentType = Mgr().Get("b.qtx").Get()->GetTypeIndex();  // the purge below frees it
    EXPECT_TRUE(Mgr().Get("x.qgt"));
    clock.Advance(14999);
    Mgr().PurgeUnused();
    EXPECT_EQ(Mgr().GetCachedCount(), 3u);
    clock.Advance(2);
    Mgr().PurgeUnused();
    EXPECT_FALSE(Mgr().FindCached(recentType, "sprite\\b.qtx"));
    EXPECT_EQ(Mgr().GetCachedCount(), 1u);
    EXPECT_EQ(Mgr().FindCached(old->GetTypeIndex(), "sprite\\foo.qtx").Get(), old);
    EXPECT_EQ(old->GetLockCount(), 1);

    CResHandle otherHandle = Mgr().Get("x.qgt");
    Mgr().UnloadType("qtx");
    EXPECT_EQ(Mgr().GetCachedCount(), 2u);  // the held one and the other type
    TestRes stranger;
    stranger.UpdateInfo("x.qgt", otherHandle->GetTypeIndex(), 0);
    Mgr().Unload(CResHandle(&stranger));  // not the cached object: nothing happens
    EXPECT_EQ(stranger.GetLockCount(), 0);
    CResHandle copy = otherHandle;
    Mgr().Unload(std::move(otherHandle));  // the copy still holds it
    EXPECT_FALSE(otherHandle);
    EXPECT_EQ(Mgr().GetCachedCount(), 2u);
    Mgr().Unload(std::move(copy));
    Mgr().UnloadUnlocked();
    EXPECT_EQ(Mgr().GetCachedCount(), 1u);
    held.Reset();
    Mgr().UnloadUnlocked();
    EXPECT_EQ(Mgr().GetCachedCount(), 0u);
}

TEST_F(ResMgrTest, LoadersMayGetWhileTheLockIsHeldAndThreadsLoadOnce) {
    CResHandle outerHandle = Mgr().Get("outer.qtx");
    auto* outer = outerHandle.As<TestRes>();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->inner.Get(), Mgr().Get("inner.qtx").Get());
    CResHandle seen[2];
    g_slowLoading = false;
    std::thread t([&] { seen[0] = Mgr().Get("slow.qtx"); });
    // Asks while the other thread is inside its load, not merely started.
    for (int i = 0; i < 60000 && !g_slowLoading; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    seen[1] = Mgr().Get("Slow.qtx");
    t.join();
    EXPECT_TRUE(seen[0]);
    EXPECT_EQ(seen[0].Get(), seen[1].Get());
    EXPECT_EQ(seen[0]->GetLockCount(), 2);
    EXPECT_EQ(g_loads, 3);
}

TEST_F(ResMgrTest, StampDoesWhatGetDoesForEachName) {
    struct Seen {
        std::vector<std::string> tried;
        int loads;
        std::size_t cached;
        std::uint32_t stamps[4];
        int locks[4];
        bool operator==(const Seen& o) const {
            return tried == o.tried && loads == o.loads && cached == o.cached &&
                   std::equal(stamps, stamps + 4, o.stamps) && std::equal(locks, locks + 4, o.locks);
        }
    };
    // A file held under its own path, one held under its alias, an orphan the manager let go while held, a
    // file not loaded yet and a missing one.
    const auto run = [](bool stamp) {
        SetTraceSink([](const std::string&) {});
        Mgr().UnloadAll();
        FakeClock clock(1000);
        CResHandle orphan = Mgr().Get("x.qgt");
        Mgr().UnloadAll();
        CResHandle own = Mgr().Get("foo.qtx"), viaAlias = Mgr().Get("a.qtx");
        clock.Advance(500);
        g_tried.clear();
        g_loads = 0;
        const std::vector<std::pair<const char*, CRes*>> held = {
            {"Foo.QTX", own.Get()}, {"a.qtx", viaAlias.Get()}, {"x.qgt", orphan.Get()},
            {"c.qtx", nullptr}, {"missing.qtx", nullptr}};
        if (stamp) Mgr().Stamp(held);
        else
            for (const auto& h : held) Mgr().Get(h.first);
        clock.Advance(500);
        CResHandle c = Mgr().FindCached(own->GetTypeIndex(), "sprite\\c.qtx");
        CResHandle x = Mgr().FindCached(orphan->GetTypeIndex(), "x.qgt");
        Seen seen{g_tried, g_loads, Mgr().GetCachedCount(), {}, {}};
        const CRes* res[4] = {own.Get(), viaAlias.Get(), c.Get(), x.Get()};
        for (int i = 0; i < 4; ++i) {
            seen.stamps[i] = res[i] ? res[i]->GetTimeStamp() : 0;
            seen.locks[i] = res[i] ? res[i]->GetLockCount() : -1;
        }
        SetTraceSink(nullptr);
        return seen;
    };
    const Seen asked = run(false), stamped = run(true);
    EXPECT_TRUE(asked == stamped);
    EXPECT_EQ(stamped.tried, (std::vector<std::string>{"sprite\\a.qtx", "sprite\\b.qtx", "x.qgt", "sprite\\c.qtx",
                                                       "sprite\\missing.qtx"}));
    EXPECT_EQ(stamped.stamps[0], 1500u);
    EXPECT_EQ(stamped.locks[0], 1);
    EXPECT_EQ(stamped.stamps[1], 1500u);
    EXPECT_EQ(stamped.locks[2], 1);  // the look-up's handle
}

TEST_F(ResMgrTest, StampTakesNoLockForResourcesHeldUnderTheirOwnPath) {
    CResHandle own = Mgr().Get("foo.qtx");
    g_gateEntered = false;
    g_gateOpen = false;
    std::thread loader([] { Mgr().Get("gate.qtx"); });  // holds the lock until the gate opens
    for (int i = 0; i < 60000 && !g_gateEntered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::atomic<bool> done{false};
    std::thread stamper([&] {
        Mgr().Stamp({{"foo.qtx", own.Get()}});
        done = true;
    });
    for (int i = 0; i < 60000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool doneWhileLoading = done;
    g_gateOpen = true;
    loader.join();
    stamper.join();
    EXPECT_TRUE(doneWhileLoading);
}

TEST_F(ResMgrTest, UnloadAllEndsHoldersBeforeWhatTheyHold) {
    // outer holds inner: a plain pass in cache order would end inner first
    // and leave outer's handle pointing at freed memory.
    CRes* inner = nullptr;
    {
        CResHandle outer = Mgr().Get("outer.qtx");
        ASSERT_TRUE(outer);
        inner = outer.As<TestRes>()->inner.Get();
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->GetLockCount(), 1);
        Mgr().UnloadUnlocked();
        EXPECT_EQ(Mgr().GetCachedCount(), 2u);  // outer is held, and holds inner
    }
    std::vector<std::string> traces;
    SetTraceSink([&](const std::string& line) { traces.push_back(line); });
    Mgr().UnloadAll();
    SetTraceSink(nullptr);
    EXPECT_EQ(Mgr().GetCachedCount(), 0u);
    EXPECT_TRUE(traces.empty());  // nothing was still held

    CResHandle kept = Mgr().Get("foo.qtx");
    SetTraceSink([&](const std::string& line) { traces.push_back(line); });
    Mgr().UnloadAll();  // shut-down empties even what is held, and says so
    SetTraceSink(nullptr);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "ResourceError : sprite\\foo.qtx still held at unload\n");
    EXPECT_EQ(Mgr().GetCachedCount(), 0u);
    EXPECT_STREQ(kept->GetName(), "sprite\\foo.qtx");  // the handle stays valid
    kept.Reset();  // and the last one deletes it
}

}  // namespace
