// A game mode over a small world whose actors, user character and windows
// record what reaches them as lines, with the sent packets and the launched
// effects; and the packets the handlers are fed, built field by field.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/NullActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/GroundSkill.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "engine/path/PathFinder.h"
#include "engine/scene/3dAttr.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/GroupMemberInfo.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "tests/support/FakeClock.h"
#include "tests/support/KeptWindows.h"
#include "tests/support/UserWorld.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowLink.h"

namespace zonetest {

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
inline void Add(std::string line) { Log().push_back(std::move(line)); }

// Messages whose first value is a text.
inline bool TextFirst(int message) { return message == UM_SETCHATLINE || message == 115 || message == UM_SETMSGBOXTEXT; }
inline std::string Text(std::intptr_t v) { return v ? reinterpret_cast<const char*>(v) : "(null)"; }

// "W<id>.<message>:<a>,<b>,<c>" (a as text for the chat lines and the box text).
class RecWindow : public UIWindow {
public:
    explicit RecWindow(int id) : m_windowId(id) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (m_windowId == WID_TIMEDPOPUP && message == kPopupItem) {  // the item record of the pick-up pop-up
            const auto* item = reinterpret_cast<const ItemInfo*>(a);
            Add("W58.34:item " + item->m_itemName + " #" + std::to_string(item->m_itemIndex) + " x" +
                std::to_string(item->m_num));
        } else if (m_windowId == WID_TIMEDPOPUP && message == kPopupText) {
            Add("W58.36:" + std::to_string(a) + "," + std::to_string(b) + "," + Text(c));
        } else if (message != UM_SETWNDINFO) {
            Add("W" + std::to_string(m_windowId) + "." + std::to_string(message) + ":" +
                (TextFirst(message) ? Text(a) : std::to_string(a)) + "," + std::to_string(b) + "," +
                std::to_string(c) + (message == UM_SETCHATLINE && d && *Text(d).c_str() ? "," + Text(d) : ""));
        }
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    int m_windowId;
    static constexpr int kPopupItem = 34, kPopupText = 36;
};

// Actor messages as "<tag>.<message>:<v1>,<v2>" (v1 as text for AM_SAY) and
// the look setters as "<tag>.<setter>=<value>".
template <class Base>
class Rec : public Base {
public:
    explicit Rec(std::string tag) : m_tag(std::move(tag)) {}
    std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t) override {
        Add(m_tag + "." + std::to_string(message) + ":" + (message == AM_SAY ? Text(v1) : std::to_string(v1)) + "," +
            std::to_string(v2));
        return 0;
    }
    void SetJobSprite(int job) override { Set("job", job); }
    void SetHead(int v) override { Set("head", v); }
    void SetWeapon(int v) override { Set("weapon", v); }
    void SetAccessory1(int v) override { Set("acc1", v); }
    void SetAccessory2(int v) override { Set("acc2", v); }
    void SetAccessory3(int v) override { Set("acc3", v); }
    void SetShield(int v) override { Set("shield", v); }
    void SetHeadPalette(int v) override { Set("headPal", v); }
    void SetBodyPalette(int v) override { Set("bodyPal", v); }
    void UpdateImfName() override { Add(m_tag + ".imf"); }
    void UpdateHeadPalette() override { Add(m_tag + ".headPalUpdate"); }
    void UpdateBodyPalette() override { Add(m_tag + ".bodyPalUpdate"); }

private:
    void Set(const char* what, int v) { Add(m_tag + "." + what + "=" + std::to_string(v)); }
    std::string m_tag;
};
using RecActor = Rec<CGameActor>;
using RecUser = Rec<CUserPlayer>;
using RecSkill = Rec<CGroundSkill>;

// Effects launched on an actor as "effect <id> on <actor id>".
class RecHost : public CNullActorHost {
public:
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector&) override {
        Add("effect " + std::to_string(effectId));
        (void)owner;
        return nullptr;
    }
};

inline std::vector<std::vector<std::uint8_t>>& Sent() {
    static std::vector<std::vector<std::uint8_t>> sent;
    return sent;
}
inline void RecordPacket(const std::uint8_t* data, int length) { Sent().emplace_back(data, data + length); }

constexpr std::uint32_t kUserId = 2000001;

// An inventory record (type 3: a stackable item).
inline ItemInfo Held(int index, int itemId, int count, int type = 3) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.SetItemId(itemId);
    item.m_num = count;
    item.m_itemType = type;
    return item;
}

// A valid friend or party member record.
inline GroupMemberInfo Member(int account, int character, const char* name) {
    GroupMemberInfo m;
    m.valid = 1;
    m.accountId = account;
    m.charId = character;
    m.name = name;
    return m;
}

// A packet built field by field; variable packets get their length at offset 2.
class Packet {
public:
    explicit Packet(std::uint16_t id) { U16(id); }
    Packet& U8(std::uint32_t v) { return Put(v, 1); }
    Packet& U16(std::uint32_t v) { return Put(v, 2); }
    Packet& U32(std::uint32_t v) { return Put(v, 4); }
    Packet& Text(const std::string& s, std::size_t field) {
        for (std::size_t i = 0; i < field; ++i) bytes.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
        return *this;
    }
    Packet& Raw(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    Packet& Length() {  // the variable packet's stated length, after the id
        const std::size_t n = bytes.size();
        bytes[2] = static_cast<std::uint8_t>(n);
        bytes[3] = static_cast<std::uint8_t>(n >> 8);
        return *this;
    }
    std::vector<std::uint8_t> bytes;

private:
    Packet& Put(std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
};
// A variable packet: id, a length to be filled, then the fields.
inline Packet Variable(std::uint16_t id) { return Packet(id).U16(0); }

class HandlerFixture : public ::testing::Test {
public:  // the rows' set-ups reach the fixture
    void SetUp() override {
        Log().clear();
        Sent().clear();
        SetGamePacketSink(RecordPacket);
        SetActorHost(&m_host);
        windowMgr.RemoveAllWindows();
        windowMgr.SetScreenSize(640, 480);
        m_probe = [](int id) -> UIWindow* { return new RecWindow(id); };
        g_session.m_userActorId = static_cast<std::int32_t>(kUserId);
        g_serviceType = 0;
        LoadMsgStringTable();
        g_soundMode = 0;  // no wave files here: the handlers' sounds stay silent
        g_session.m_statusValues.clear();
        std::memset(g_session.m_look, 0, sizeof g_session.m_look);
        g_session.ClearIgnoreIds();
        g_session.m_inventory.clear();
        g_session.ClearEquipSlots();
        g_session.m_isHideTalkMsg = g_session.m_isHideTalkMsg2 = 0;
        g_session.m_homunId = g_session.m_merId = 0;  // no companion of the user's
        g_session.m_thirdCompanionId = -1;
        UseFreeCells(m_attr);
        m_user = AdoptUserWorld(m_mode, new RecUser("U"), kUserId, &m_attr);
    }
    void TearDown() override {
        g_serviceType = 0;
        if (CWorld* world = m_mode.GetWorld()) {
            world->m_attr = nullptr;
            world->ClearObjects();  // the user and the actors the case made
        }
        g_pathFinder.SetAttr(nullptr);  // a map entry gave it the fixture's cells
        windowMgr.RemoveAllWindows();
        m_mode.m_broadcastBalloon = nullptr;  // went with the windows
        SetActorHost(nullptr);
        SetGamePacketSink(nullptr);
    }
    // A message table whose texts are "t<id>" but for the ones given (service
    // type 1 reads it; the next set-up goes back to the built-in texts).
    static void UseTexts(const std::map<int, std::string>& texts) {
        std::filesystem::create_directories("data");
        {
            std::ofstream table("data/msgStringTable.txt", std::ios::binary);
            for (int i = 0; i < kMsgStringCount; ++i) {
                const auto it = texts.find(i);
                table << (it == texts.end() ? "t" + std::to_string(i) : it->second) << "#\r\n";
            }
        }
        g_serviceType = 1;
        LoadMsgStringTable();
    }
    // An actor "A<id>" in the world's lists.
    RecActor* AddActor(std::uint32_t id, int job = 1002) {
        auto* actor = new RecActor("A" + std::to_string(id));
        actor->m_id = id;
        actor->m_baseJob = job;
        m_mode.GetWorld()->m_objects.push_back(actor);
        m_mode.GetWorld()->m_actors.push_back(actor);
        return actor;
    }
    // A probe of the fixture's kind kept under each id, so that the handlers'
    // MakeWindow reuses it by the id's rule and its messages become lines.
    void KeepProbes(std::initializer_list<int> ids) {
        KeepWindows(ids, m_probe);
        Log().clear();
    }
    // Calls the handler with the packet in a buffer of exactly its size.
    void Feed(void (CGameMode::*handler)(const char*), const std::vector<std::uint8_t>& bytes) {
        std::vector<char> buffer(bytes.begin(), bytes.end());
        (m_mode.*handler)(buffer.data());
    }
    // One handler call per row, each on a fresh fixture: the lines recorded
    // after the row's set-up must be the expected ones. A window an expected
    // line names ("W<id>.") that the set-up left closed gets a probe first, so
    // the handler's MakeWindow reuses it; a handler that closes the window
    // before making it makes the real one, whose state its test reads instead.
    struct Row {
        const char* name;
        void (CGameMode::*handler)(const char*);
        std::vector<std::uint8_t> packet;
        std::function<void(HandlerFixture&)> setUp;
        std::vector<std::string> expected;
    };
    void RunRows(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            TearDown();
            SetUp();
            if (row.setUp) row.setUp(*this);
            for (const std::string& line : row.expected) {
                const int id = LineWindowId(line);
                if (id >= 0 && !windowMgr.GetWindowById(id)) windowMgr.KeepWindow(id, MakeProbe(id));
            }
            Log().clear();
            Feed(row.handler, row.packet);
            EXPECT_EQ(Take(), row.expected) << row.name;
        }
    }
    // The id of "W<id>.<message>:..." lines, else -1.
    static int LineWindowId(const std::string& line) {
        if (line.size() < 3 || line[0] != 'W') return -1;
        int id = 0;
        std::size_t at = 1;
        for (; at < line.size() && at < 5 && line[at] >= '0' && line[at] <= '9'; ++at) id = id * 10 + (line[at] - '0');
        return at > 1 && at < line.size() && line[at] == '.' ? id : -1;
    }
    UIWindow* MakeProbe(int id) {
        UIWindow* probe = m_probe(id);
        probe->Create(20, 20);
        return probe;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Log());
        return out;
    }

    UIWindow* (*m_probe)(int id) = nullptr;
    FakeClock m_clock{100000};
    RecHost m_host;
    C3dAttr m_attr;
    CGameMode m_mode;
    RecUser* m_user = nullptr;
};

}  // namespace zonetest
