// The game mode's mouse work without a device: camera limits, map fog, the
// status-icon tooltip, name labels and the hover and click rules of the pick
// boxes. The user player records the actor messages it gets.
#include <gtest/gtest.h>


#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/npc/ActorAiWorld.h"
#include "actor/npc/AiHost.h"
#include "actor/npc/NpcActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "engine/input/Mouse.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/View.h"
#include "game/GameInputKeys.h"
#include "game/GameMode.h"
#include "game/GameModeMinimap.h"
#include "session/GameOptionFlags.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "platform/file/Folder.h"
#include "platform/ime/ImeSystem.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "tests/engine/RecordingDevice.h"
#include "tests/support/DiskFile.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeIme.h"
#include "tests/support/UserWorld.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"
#include "session/SessionRecords.h"
#include "session/UIMessages.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UINameLabel.h"
#include "actor/UITitleBox.h"

namespace {
// Drives single CGameMode methods with prepared state and compares what they leave behind. A case
// sets fields of the mode, world, session and window state directly, picks held keys with Hold and
// button states with SetMouse, then calls the method it is about. Results are read from the mode's
// own fields and from three logs: the messages the user player gets, those the noting windows get,
// and the packets handed to the packet sink. The logs, session, mouse and window manager are
// globals that outlive a case, so SetUp resets the state the cases rely on and TearDown unhooks
// what points into the fixture. Time comes from a fake clock that stands at 100000 ms, so age
// limits can be tested to the millisecond.
constexpr std::uint32_t kUserId = 2000001;
// Windows virtual-key codes, in the form the fake IME's set of held keys takes them.
constexpr int kShift = 0x10, kCtrl = 0x11, kAlt = 0x12;

// A function-local static, so the player can write to it without knowing the fixture. It lives as
// long as the program, and a case that compares the whole log depends on it having been cleared
// first.
std::vector<std::string>& UserLog() {
    static std::vector<std::string> log;
    return log;
}

// The user player: its actor messages as "<message>:<a>,<b>,<c>".
class RecordingUser : public CUserPlayer {
public:
    // The base class handler is not called, so an order to walk or attack is written down but the
    // player's own handling of it does not run. The sender is left out of the log.
    std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        // An attack on actor 3001 with the arguments 1 and 0 is logged as "10:3001,1,0". Rows
        // compare these strings exactly, so number, order and arguments of the messages all count.
        UserLog().push_back(std::to_string(message) + ":" + std::to_string(a) + "," + std::to_string(b) + "," +
                            std::to_string(c));
        return 0;
    }
};

// Windows made by id only note the messages they get.
struct WindowCall {
    int id, message;
    // Only the first argument is kept; a rule that depends on the later ones cannot be checked
    // through this log.
    std::intptr_t a;
};
std::vector<WindowCall>& WindowCalls() {
    static std::vector<WindowCall> calls;
    return calls;
}
class NoteWindow : public UIWindow {
public:
    // The id is the one written into the log, and need not match the id the window is registered
    // under. A window whose messages are of no interest can take -1.
    explicit NoteWindow(int id) : m_id(id) {}
    std::intptr_t SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t, std::intptr_t, std::intptr_t) override {
        WindowCalls().push_back({m_id, message, a});
        return 0;
    }
    int m_id;
};

// Down/up of one button over three polls that end in the state.
const bool* DownSteps(MouseButtonState state) {
    // The enum value picks the row, so the rows must stay in the enum's order: up, pressed, held,
    // released, double click. The last poll decides down or up and the one before it tells a
    // change from a steady state: false, true is a press, true, true a hold. The double click is
    // down, up, down within the three polls.
    static const bool kSteps[5][3] = {
        {false, false, false}, {false, false, true}, {false, true, true}, {false, true, false}, {true, false, true}};
    return kSteps[state];
}

// Holds each packet as its own copy of the bytes, in the order of sending.
std::vector<std::vector<std::uint8_t>>& SentPackets() {
    static std::vector<std::vector<std::uint8_t>> sent;
    return sent;
}

// Poll time for the mouse only, separate from the fake clock. It keeps growing over all cases,
// since each SetMouse moves it on by ten seconds.
std::uint32_t g_pollTime = 100000;

// The mouse at (x, y) with the two buttons (left, right) in those states and the wheel delta.
void SetMouse(int x, int y, MouseButtonState left, MouseButtonState right, int wheel = 0) {
    // Drops the button history, so that the three polls below alone decide the state. Without it a
    // button left down by the previous call would turn a press into a hold.
    g_mouse.ResetButtons();
    const bool* l = DownSteps(left);
    const bool* r = DownSteps(right);
    // The polls of one call are 1 ms apart and those of two calls about ten seconds, so two
    // separate presses lie far too wide apart to pair up as a double click.
    g_pollTime += 10000;
    for (int i = 0; i < 3; ++i) {
        MouseReading reading;
        reading.ok = true;
        reading.down[0] = l[i];
        reading.down[1] = r[i];
        // The wheel moves in the last poll only; given in each poll, one notch would be reported
        // three times.
        reading.dz = i == 2 ? wheel : 0;
        g_mouse.Apply(reading, g_pollTime + static_cast<std::uint32_t>(i), 0, 0);
    }
    // The readings are given no movement, so the position is set directly. It is not compared with
    // the previous one here: a case that needs a drag sets m_prevMouseX and m_prevMouseY itself.
    g_mouse.SetPos(x, y);
}

void WriteData(const char* name, const std::string& text) {
    // A fatal assertion in a helper returns from the helper only, and the calling case goes on.
    // The path is relative to the working directory.
    ASSERT_TRUE(WriteDiskFile(std::string("data\\") + name, text)) << name;
}
}  // namespace

// Every case gets a new mode, view and user player from this fixture, while the session, options,
// mouse and window manager are shared by the whole program. A case that changes a global not
// listed in SetUp has to put it back itself, as the cell cursor case does with its option.
class GamePickTest : public ::testing::Test {
public:
    void SetUp() override {
        g_serviceType = 0;
        LoadMsgStringTable();
        SetImeSystem(&m_ime);
        UserLog().clear();
        WindowCalls().clear();
        SentPackets().clear();
        // The lambda captures nothing and copies the bytes into the log, so the sender's buffer
        // need not outlive the call.
        SetGamePacketSink([](const std::uint8_t* data, int length) { SentPackets().emplace_back(data, data + length); });
        windowMgr.SetScreenSize(640, 480);
        g_optionFlags = GameOptionFlags();
        // Must be the id that the recording player gets below, as the rules tell the user from
        // other actors by it.
        g_session.m_userActorId = static_cast<std::int32_t>(kUserId);
        g_session.m_statusValues.clear();
        g_session.m_partyMembers.clear();
        g_session.m_mapType = -1;
        g_session.m_mapInfoFlag17 = 0;
        g_session.m_hasHomunculus = g_session.m_hasMercenary = 0;
        g_session.m_isNoCtrl = 0;
        g_aimSkillListed = 0;
        WindowState().m_userStateIcons.clear();
        // -1 marks a place without an icon. Cases fill only the places they need and count on the
        // rest being empty.
        for (int& s : WindowState().m_stateIconOrder) s = -1;
        m_user = AdoptUserWorld(m_mode, new RecordingUser, kUserId);
        m_view = new CView();
        // The mode's smart pointer owns the view; m_view is a borrowed pointer for the cases to
        // read and set the wanted angles and distance.
        m_mode.m_view.reset(m_view);
        g_mouse.ResetButtons();
        g_mouse.SetPos(320, 240);
    }
    void TearDown() override {
        if (CWorld* world = m_mode.GetWorld()) world->ClearObjects();  // the actors the case made
        windowMgr.RemoveAllWindows();
        // m_ime is a member of the fixture, so the global must let go of it before the fixture is
        // destroyed.
        SetImeSystem(nullptr);
        SetGamePacketSink(nullptr);
        // A shift attack on a player sets this global; left alone, it would carry the followed
        // target into the next case.
        g_followTargetId = 0;
    }
    void Hold(std::initializer_list<int> keys) {
        // Replaces the whole set rather than adding to it, so Hold({}) lets go of all keys.
        m_ime.held.clear();
        for (int k : keys) m_ime.held.insert(k);
    }
    // Puts a new actor into both of the world's lists, as a real one would be. It does not look
    // for an actor that already has the id: a case that reuses an id first sets the older actors'
    // ids to 0, so that a lookup finds the new one.
    CGameActor* AddActor(std::uint32_t id, int job, int state = 0) {
        auto* actor = new CGameActor();
        actor->m_id = id;
        actor->m_baseJob = job;
        actor->m_state = state;
        m_mode.GetWorld()->m_objects.push_back(actor);
        m_mode.GetWorld()->m_actors.push_back(actor);
        return actor;
    }

    // Member order matters. The clock and the IME are built before the mode and destroyed after
    // it, so they exist for its whole life. The start value is the "now" that the time cases write
    // out as 100000.
    FakeClock m_clock{100000};
    FakeIme m_ime;
    CGameMode m_mode;
    CView* m_view = nullptr;
    RecordingUser* m_user = nullptr;
};

// ---- camera

TEST_F(GamePickTest, CameraDragAndWheelKeepTheMapLimits) {
    struct Case {
        const char* name;
        bool outdoor;
        std::vector<int> keys;
        MouseButtonState right;
        // dx and dy are pixels of drag from (300, 200). overWindow goes straight to ProcessWheel;
        // a non-zero value keeps the wheel from the camera unless ctrl is held.
        int dx, dy, wheel, overWindow;
        float latitude, longitude, distance;           // before
        float wantLatitude, wantLongitude, wantDistance;  // after
    };
    // A ctrl drag changes the distance by half the vertical movement in whole steps: 41 pixels up
    // give 20, so 400 becomes 420. Down 40 with ctrl and shift gives 300 - 20 = 280 and stops the
    // latitude at -55. Outdoor rotation adds a degree per pixel and does not wrap: 300 + 100 stays
    // 400. Indoors 60 + 30 is cut to 65 and 30 - 30 to 25. One wheel notch is 24.3, so 800 would
    // become 824.3 and is cut to 816, and 240 would become 215.7 and is cut to 230.
    const Case cases[] = {
        {"indoor shift drag ends at -60", false, {kShift}, MOUSE_HELD, 0, -30, 0, 0, -45, 45, 300, -60, 45, 300},
        {"indoor shift wheel ends at -60", false, {kShift}, MOUSE_UP, 0, 0, 1, 0, -45, 45, 300, -60, 45, 300},
        {"indoor ctrl shift drag: low bound", false, {kCtrl, kShift}, MOUSE_HELD, 0, 40, 0, 0, -45, 45, 300, -55, 45, 280},
        {"indoor ctrl shift drag: high bound", false, {kCtrl, kShift}, MOUSE_HELD, 0, -60, 0, 0, -45, 45, 300, -35, 45, 300},
        {"indoor rotation stops at 65", false, {}, MOUSE_HELD, 30, 0, 0, 0, -60, 60, 300, -60, 65, 300},
        {"indoor rotation stops at 25", false, {}, MOUSE_HELD, -30, 0, 0, 0, -60, 30, 300, -60, 25, 300},
        {"outdoor rotation is free", true, {}, MOUSE_HELD, 100, 0, 0, 0, -45, 300, 400, -45, 400, 400},
        {"outdoor ctrl drag: distance by half the rise", true, {kCtrl}, MOUSE_HELD, 0, -41, 0, 0, -45, 0, 400, -45, 0, 420},
        {"indoor ctrl drag stops at 300", false, {kCtrl}, MOUSE_HELD, 0, -100, 0, 0, -60, 45, 290, -60, 45, 300},
        {"double click ctrl shift: distance and pitch", true, {kCtrl, kShift}, MOUSE_DOUBLE, 0, 0, 0, 0, -30, 33, 500, -50, 33, 300},
        {"double click plain outdoor: longitude", true, {}, MOUSE_DOUBLE, 0, 0, 0, 0, -30, 33, 500, -30, 0, 500},
        {"double click plain indoor keeps longitude", false, {}, MOUSE_DOUBLE, 0, 0, 0, 0, -60, 50, 300, -60, 50, 300},
        {"wheel up outdoor stops at 816", true, {}, MOUSE_UP, 0, 0, 1, 0, -45, 0, 800, -45, 0, 816},
        {"wheel in", true, {}, MOUSE_UP, 0, 0, 1, 0, -45, 0, 400, -45, 0, 424.3f},
        {"wheel over a window does nothing", true, {}, MOUSE_UP, 0, 0, 1, 1, -45, 0, 400, -45, 0, 400},
        {"wheel over a window with ctrl", true, {kCtrl}, MOUSE_UP, 0, 0, 1, 1, -45, 0, 400, -45, 0, 424.3f},
        {"wheel down stops at 230", true, {}, MOUSE_UP, 0, 0, -1, 0, -45, 0, 240, -45, 0, 230},
    };
    for (const Case& c : cases) {
        m_mode.m_isOutdoorMap = c.outdoor ? 1 : 0;
        // Without a view point entry the limits depend on indoor or outdoor alone. The mode is
        // shared by all rows, so each input is set again on every pass.
        m_mode.m_hasViewPoint = 0;
        m_view->m_wantedLatitude = c.latitude;
        m_view->m_wantedLongitude = c.longitude;
        m_view->m_wantedDistance = c.distance;
        Hold({});
        for (int k : c.keys) m_ime.held.insert(k);
        // A drag is the distance from the previous position to the current one, so these two lines
        // and the SetMouse below yield exactly the row's dx and dy.
        m_mode.m_prevMouseX = 300;
        m_mode.m_prevMouseY = 200;
        SetMouse(300 + c.dx, 200 + c.dy, MOUSE_UP, c.right, c.wheel);
        // Both methods run for every row. A drag row thus also shows that an idle wheel changes
        // nothing, and a wheel row that a released right button turns nothing.
        m_mode.ProcessCameraDrag();
        m_mode.ProcessWheel(c.overWindow);
        EXPECT_FLOAT_EQ(m_view->m_wantedLatitude, c.wantLatitude) << c.name;
        EXPECT_FLOAT_EQ(m_view->m_wantedLongitude, c.wantLongitude) << c.name;
        EXPECT_FLOAT_EQ(m_view->m_wantedDistance, c.wantDistance) << c.name;
    }
}

TEST_F(GamePickTest, AViewPointEntryBoundsTheCameraAndIgnoresTheDoubleClick) {
    m_mode.m_isOutdoorMap = 1;
    // Makes the nine numbers of m_viewPoint the source of the limits in place of the indoor and
    // outdoor ones.
    m_mode.m_hasViewPoint = 1;
    // min distance, span, start distance, min and max longitude, start longitude, max and min latitude, start latitude
    const std::int16_t entry[9] = {250, 100, 300, 10, 40, 20, -30, -70, -50};
    std::copy(std::begin(entry), std::end(entry), m_mode.m_viewPoint);
    m_view->m_wantedLatitude = -50;
    m_view->m_wantedLongitude = 20;
    m_view->m_wantedDistance = 300;
    Hold({kCtrl, kShift});
    SetMouse(300, 200, MOUSE_UP, MOUSE_DOUBLE);
    m_mode.ProcessCameraDrag();
    EXPECT_FLOAT_EQ(m_view->m_wantedLatitude, -50);
    EXPECT_FLOAT_EQ(m_view->m_wantedDistance, 300);

    Hold({});
    // A drag of 100 pixels from longitude 20 would reach 120; the entry's maximum longitude stops
    // it at 40.
    m_mode.m_prevMouseX = 300;
    SetMouse(400, 200, MOUSE_UP, MOUSE_HELD);
    m_mode.ProcessCameraDrag();
    EXPECT_FLOAT_EQ(m_view->m_wantedLongitude, 40);

    SetMouse(300, 200, MOUSE_UP, MOUSE_UP, 1);
    // The mouse is not polled between the calls, so the same notch counts ten times. 300 + 10 x
    // 24.3 would be 543, well past the limit of 250 + 100.
    for (int i = 0; i < 10; ++i) m_mode.ProcessWheel(0);
    EXPECT_FLOAT_EQ(m_view->m_wantedDistance, 350);  // minimum + span
    SetMouse(300, 200, MOUSE_UP, MOUSE_UP, -1);
    for (int i = 0; i < 10; ++i) m_mode.ProcessWheel(0);
    EXPECT_FLOAT_EQ(m_view->m_wantedDistance, 250);

    // With shift the wheel changes the pitch instead of the distance, and the entry's maximum
    // latitude, -30, ends it.
    Hold({kShift});
    SetMouse(300, 200, MOUSE_UP, MOUSE_UP, 1);
    for (int i = 0; i < 10; ++i) m_mode.ProcessWheel(0);
    EXPECT_FLOAT_EQ(m_view->m_wantedLatitude, -30);
}

TEST_F(GamePickTest, ShortcutOptionsTakeTheSecondaryPressAndTheWheel) {
    // Kept under the shortcut window's id before MakeWindow asks for that id, so the messages
    // reach a window that notes them.
    windowMgr.KeepWindow(WID_SHORTCUT, new NoteWindow(WID_SHORTCUT));
    windowMgr.MakeWindow(WID_SHORTCUT);
    g_optionFlags.m_isQuickSpell = 1;
    g_optionFlags.m_isQuickSpell2 = 1;
    m_view->m_wantedDistance = 400;
    // A right press and a wheel step in the same poll: the drag method serves the press and the
    // wheel method the step, each with its own option on.
    SetMouse(300, 200, MOUSE_UP, MOUSE_PRESSED, -1);
    m_mode.ProcessCameraDrag();
    m_mode.ProcessWheel(0);
    SetMouse(300, 200, MOUSE_UP, MOUSE_UP, 2);
    m_mode.ProcessWheel(0);
    std::vector<std::intptr_t> slots;
    for (const WindowCall& call : WindowCalls())
        if (call.id == 36 && call.message == 41) slots.push_back(call.a);
    // Compared in the order of sending, so the two methods must run in the order used above for
    // slot 8 to come first.
    EXPECT_EQ(slots, (std::vector<std::intptr_t>{8, 6, 7}));
    // The wheel was used up by the shortcuts, so the camera distance must not move;
    // m_wheelServedShortcut records this.
    EXPECT_FLOAT_EQ(m_view->m_wantedDistance, 400);
    EXPECT_EQ(m_mode.m_wheelServedShortcut, 1);
    EXPECT_EQ(m_mode.m_rightPressX, 300);
}

TEST_F(GamePickTest, FogFollowsTheTableAndTheOption) {
    // The fields, separated by #, are the map name, fog start, fog end, colour and density. They
    // are read back one by one at the end of the case.
    WriteData("fogParameterTable.txt", "#fogmap.rsw#0.1#0.9#0xFF8040#0.25#\n");
    ASSERT_EQ(g_session.LoadFogParameterTable(), 1);
    auto* device = new RecordingDevice;
    CRenderer renderer{PF_8888, device};
    // The global points at a local object. The only assertion that can end the case early stands
    // before this line, so the reset at the end is always reached once the pointer is set.
    g_renderer = &renderer;
    const struct {
        const char* map;
        bool enable, wantOn;
    } cases[] = {{"fogmap.rsw", true, true}, {"fogmap.rsw", false, false}, {"clear.rsw", true, false}};
    for (const auto& c : cases) {
        m_mode.m_mapName = c.map;
        // Starts from the opposite of the wanted value, so a call that leaves the flag untouched
        // fails.
        renderer.m_fogEnabled = !c.wantOn;
        m_mode.ApplyMapFog(c.enable);
        EXPECT_EQ(renderer.m_fogEnabled, c.wantOn) << c.map << " " << c.enable;
    }
    // The last row left the fog off, so it is switched on again before the values of the entry are
    // compared.
    m_mode.m_mapName = "fogmap.rsw";
    m_mode.ApplyMapFog(true);
    EXPECT_FLOAT_EQ(renderer.m_fogStart, 0.1f);
    EXPECT_FLOAT_EQ(renderer.m_fogEnd, 0.9f);
    EXPECT_EQ(renderer.m_fogColour, 0xFF8040u);
    EXPECT_FLOAT_EQ(renderer.m_fogDensity, 0.25f);
    g_renderer = nullptr;
}

// ---- status tooltip

namespace {
void LoadTooltipScripts() {
    // The script's ids stand for the situations to test: 99 has no description, 55 has one that
    // never ends, 7 has a second line with a place for the time, and any other id has a single
    // line "State <id>" coloured 1, 2, 3. The counter "calls" shows how often a description line
    // was asked for, which tells a remembered tooltip from one built again.
    const char* script =
        "calls = 0\n"
        "function GetTimeLimitInfo(id) if id == 42 or id == 7 then return 1, 2 end return 0, -1 end\n"
        "function GetStateIconDescript(id, line)\n"
        "  calls = calls + 1\n"
        "  if id == 99 then return '', 0, 0, 0 end\n"
        "  if id == 55 then return 'again ' .. line, 0, 0, 0 end\n"
        "  if id == 7 then if line == 1 then return 'Blessed', 255, 0, 0 elseif line == 2 then return 'left %d %s %n %s', 0, 255, 0 end return '', 0, 0, 0 end\n"
        "  if line == 1 then return 'State ' .. id, 1, 2, 3 end\n"
        "  return '', 0, 0, 0\n"
        "end\n";
    CScriptMgr* scripts = g_session.GetScriptMgr();
    scripts->Open();
    // The script runs in the session's own script manager, the one the mode asks. Running it also
    // sets "calls" back to 0.
    ASSERT_TRUE(scripts->RunText("tips", script, std::strlen(script)));
}
}  // namespace

TEST_F(GamePickTest, StatusTooltipFindsTheIconUnderTheMouse) {
    LoadTooltipScripts();
    windowMgr.SetScreenSize(1024, 768);  // 17 icons a column
    // One icon more than a column holds: the rows start at y 168 and are 35 pixels apart, and 17
    // of them take 595 of the 600 pixels below that. Icon 17, status 117, is therefore the first
    // of the second column.
    for (int i = 0; i < 18; ++i) {
        WindowState().m_userStateIcons.push_back({100 + i});
        WindowState().m_stateIconOrder[i] = 100 + i;
    }
    // The right edge of the icon grid. Columns are 45 pixels apart and grow to the left, so a
    // point 55 pixels left of the edge is in column 1, and in the top row names icon 1 x 17 + 0 =
    // 17.
    const int right = 1024 - 18;
    const struct {
        int x, y, wantState;
    } cases[] = {
        {right - 45 - 10, 168 + 5, 117},  // second column, first row
        {right - 10, 168 + 5, 100},
        {right - 10, 168 + 35 * 3 + 2, 103},
        {right - 31, 168 + 5, -2},        // the gap left of the icon: unchanged
        {right - 10, 168 + 31, -2},       // the gap below the icon
        {right + 1, 168 + 5, -1},         // outside the grid
        {right - 10, 167, -1},
        {right - 45 - 10, 168 + 35 + 5, -2},  // second column, past the last icon
    };
    for (const auto& c : cases) {
        // -2 is no result of the method, so it tells "left as it was" in the gaps and past the
        // last icon from the -1 that is set outside the grid.
        m_mode.m_hoverStateIcon = -2;
        m_mode.UpdateStateIconTooltip(c.x, c.y);
        EXPECT_EQ(m_mode.m_hoverStateIcon, c.wantState) << c.x << "," << c.y;
    }
    // The tooltip itself is checked on row 3 of the first column: 168 + 3 x 35 + 2 = 275 lies
    // inside the icon of status 103.
    m_mode.m_hoverStateIcon = -1;
    m_mode.UpdateStateIconTooltip(right - 10, 168 + 35 * 3 + 2);
    ASSERT_NE(m_mode.m_stateIconTooltip, nullptr);
    EXPECT_EQ(m_mode.m_stateIconTooltip->GetLine(0), "State 103");
    // The script's three colour numbers are packed with the first in the lowest byte: 1, 2, 3
    // becomes 0x030201.
    EXPECT_EQ(m_mode.m_stateIconTooltip->m_lineColors[0], 0x030201u);
    EXPECT_TRUE(m_mode.m_stateIconTooltip->m_show);
    // 276, which is 3 pixels below the top of row 3 at 273.
    EXPECT_EQ(m_mode.m_stateIconTooltip->m_y, 3 * 35 + 171);
}

TEST_F(GamePickTest, StatusTooltipBoundsItsIndexAndSmallScreens) {
    LoadTooltipScripts();
    CScriptMgr* scripts = g_session.GetScriptMgr();
    // More statuses than the icon table has places: the ones past it name no icon.
    windowMgr.SetScreenSize(1024, 204);  // one row
    // With one row a column holds a single icon, so the column number is also the index: 120
    // statuses against 100 filled places in the order table.
    for (int i = 0; i < 120; ++i) WindowState().m_userStateIcons.push_back({100 + i});
    for (int i = 0; i < 100; ++i) WindowState().m_stateIconOrder[i] = 100 + i;
    const int right = 1024 - 18;
    // Column 77, hence status 177. The x value is negative, as 78 columns are wider than the
    // screen; the method works from the distance to the right edge alone.
    m_mode.UpdateStateIconTooltip(right - 45 * 77 - 10, 170);
    EXPECT_EQ(m_mode.m_hoverStateIcon, 177);
    m_mode.m_hoverStateIcon = -5;
    const int callsBefore = scripts->GetGlobalInt("calls");
    // Indices 100 and 119 have a status but no place in the order table. The hovered id must stay
    // at -5 and the script must not be asked, which shows that the lookup stops before the end of
    // the table.
    m_mode.UpdateStateIconTooltip(right - 45 * 100 - 10, 170);
    m_mode.UpdateStateIconTooltip(right - 45 * 119 - 10, 170);
    EXPECT_EQ(m_mode.m_hoverStateIcon, -5);
    EXPECT_EQ(scripts->GetGlobalInt("calls"), callsBefore);
    // Too low a screen for one row: nothing is hovered and nothing divides by zero.
    for (int h : {0, 100, 168, 203}) {
        // At height 203 there is still no full row, while 204 gives one, so this is the exact
        // edge. With no rows the column cannot be worked out by dividing by the row count and the
        // method has to leave early.
        windowMgr.SetScreenSize(1024, h);
        m_mode.m_hoverStateIcon = 5;
        m_mode.UpdateStateIconTooltip(right - 10, 170);
        EXPECT_EQ(m_mode.m_hoverStateIcon, -1) << h;
    }
}

TEST_F(GamePickTest, StatusTimeTextAndTheTimeLine) {
    // The fake clock's start value; the clock does not move, so the remaining times are exact.
    const std::uint32_t now = 100000;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Parts that are zero are left out, so 3600
    // gives only "1 hours " with its blank. End times of 0 and 999999 give no text. Asking for 12
    // finds the entry of 42 and reports that id, while a status without an entry gives back the id
    // that was asked for.
    const struct {
        int listId;
        std::uint32_t end;
        int askId;
        const char* want;
        int wantId;
    } cases[] = {
        {5, now + 3725 * 1000, 5, "1 hours 2mins 5 secs", 5},
        {5, now + 3600 * 1000, 5, "1 hours ", 5},
        {5, now + 59 * 1000, 5, "59 secs", 5},
        {5, 999999, 5, "", 5},
        {5, 0, 5, "", 5},
        {42, now + 61 * 1000, 12, "1mins 1 secs", 42},
        {5, now + 10000, 6, "", 6},
    };
    for (const auto& c : cases) {
        WindowState().m_userStateIcons = {{c.listId, c.end}};
        // Set to a value that no row expects, so the id has to be written on every path, also when
        // the text is empty.
        int id = -1;
        EXPECT_EQ(m_mode.GetStateTimeText(c.askId, &id), c.want) << c.listId << " " << c.end;
        EXPECT_EQ(id, c.wantId);
    }
    // The time line's format gets the time for its first text placeholder only.
    LoadTooltipScripts();
    windowMgr.SetScreenSize(640, 480);
    WindowState().m_userStateIcons = {{7, now + 3725 * 1000}};
    WindowState().m_stateIconOrder[0] = 7;
    m_mode.UpdateStateIconTooltip(640 - 18 - 10, 170);
    ASSERT_NE(m_mode.m_stateIconTooltip, nullptr);
    EXPECT_EQ(m_mode.m_stateIconTooltip->GetLine(0), "Blessed");
    // %d, %n and the second %s stay as they are. Script text must not be used as a printf format,
    // where they would read or write through arguments that were not passed.
    EXPECT_EQ(m_mode.m_stateIconTooltip->GetLine(1), "left %d 1 hours 2mins 5 secs %n %s");
    // A status without description: no tooltip, and the script is not asked again on it.
    WindowState().m_userStateIcons = {{99}};
    WindowState().m_stateIconOrder[0] = 99;
    m_mode.UpdateStateIconTooltip(640 - 18 - 10, 170);
    // The id is remembered even though there is nothing to show. This is what keeps the second
    // call on the same icon from asking the script again.
    EXPECT_EQ(m_mode.m_hoverStateIcon, 99);
    EXPECT_FALSE(m_mode.m_stateIconTooltip->m_show);
    const int calls = g_session.GetScriptMgr()->GetGlobalInt("calls");
    m_mode.UpdateStateIconTooltip(640 - 18 - 10, 170);
    EXPECT_EQ(g_session.GetScriptMgr()->GetGlobalInt("calls"), calls);
    // A description that never ends is cut at 64 lines.
    WindowState().m_userStateIcons = {{55}};
    WindowState().m_stateIconOrder[0] = 55;
    m_mode.UpdateStateIconTooltip(640 - 18 - 10, 170);
    EXPECT_EQ(m_mode.m_hoverStateIcon, 55);
    EXPECT_EQ(g_session.GetScriptMgr()->GetGlobalInt("calls"), calls + 64);
    EXPECT_EQ(m_mode.m_stateIconTooltip->GetLine(63), "again 64");
    EXPECT_EQ(m_mode.m_stateIconTooltip->GetLine(64), "");
}

// ---- name labels

TEST_F(GamePickTest, NameColoursFollowTheRuleOrder) {
    // Marked ids win over the job: 3001 has a monster's job and 3002 an NPC's, and both get the
    // mark's colour. For an unmarked actor the job decides, with 46 to 999 and 1001 to 3999 as the
    // tested ends of two bands; 45 and 4000 lie just outside and are white.
    m_mode.m_markedActorIds = {3001, 3002};
    const struct {
        std::uint32_t id;
        int job;
        std::uint32_t want;
    } cases[] = {{3001, 1002, 0x6A6DEE}, {3002, 50, 0x6A6DEE}, {3003, 50, 0xF7B895}, {3003, 46, 0xF7B895},
                 {3003, 999, 0xF7B895}, {3003, 1001, 0xC3C3FF}, {3003, 3999, 0xC3C3FF}, {3003, 4000, 0xFFFFFF},
                 {3003, 1, 0xFFFFFF}, {3003, 45, 0xFFFFFF}};
    for (const auto& c : cases) EXPECT_EQ(m_mode.GetNameColor(c.id, c.job), c.want) << c.id << " " << c.job;
}

TEST_F(GamePickTest, LabelsSitBesideTheAnchorAndStayOnScreen) {
    auto* label = new NoteWindow(-1);
    // The size enters the results: half the width, 30, centres the label on the anchor.
    label->Create(60, 20);
    windowMgr.AddWindow(label);
    CGameActor* actor = AddActor(3001, 1002);
    // The factor k of the offsets. Style 0 on the small screen gives x = 300 - 30 = 270 and y =
    // 200 + 20 x 1.5 = 230. Style 2 gives x = 300 - 45 - 30 = 225 and y = 200 + trunc(-37.5 - 10)
    // = 200 - 47 = 153; rounding in another way would move it by a pixel.
    actor->m_depthScale = 1.5f;
    const struct {
        int sw, sh, style, ax, ay, wantX, wantY;
    } cases[] = {
        {640, 480, 0, 300, 200, 270, 230},    // 20 x k below
        {1024, 768, 0, 300, 200, 270, 248},   // 32 x k below
        {640, 480, 1, 300, 200, 270, 50},     // 100 x k above
        {640, 480, 2, 300, 200, 225, 153},    // left: -30 k - w/2, trunc(-25 k - h/2)
        {640, 480, 3, 300, 200, 315, 153},
        {640, 480, 0, 5, 475, -3, 463},       // pushed back: 3 pixels over the edges at most
        {640, 480, 0, 630, -100, 583, -3},
    };
    for (const auto& c : cases) {
        // The screen size is part of each row, as it chooses between the offsets 20 and 32 and
        // sets the edges. At 640 the largest x for this label is 640 + 3 - 60 = 583.
        windowMgr.SetScreenSize(c.sw, c.sh);
        m_mode.m_nameBalloonStyle = c.style;
        actor->m_screenX = c.ax;
        actor->m_screenY = c.ay;
        m_mode.PlaceNameLabel(label, actor);
        EXPECT_EQ(label->m_x, c.wantX) << c.sw << " style " << c.style;
        EXPECT_EQ(label->m_y, c.wantY) << c.sw << " style " << c.style;
    }
}

TEST_F(GamePickTest, HoverLabelNeedsTheNameAndSkipsPortals) {
    CGameActor* portal = AddActor(3001, 45);
    CGameActor* monster = AddActor(3002, 1002);
    monster->m_level = 30;
    // The portal has a known name, so the missing label can only come from its job, 45.
    m_mode.m_actorNames[3001] = "Gate";
    m_mode.m_actorNameRecords[3001] = {"Gate", "", "", ""};
    (void)portal;
    m_mode.ShowHoverBalloon(3001);
    EXPECT_EQ(m_mode.m_hoverLabel, nullptr);

    // No name yet: no label shown (the request goes out).
    m_mode.ShowHoverBalloon(3002);
    // The label object is made before the name is known but holds no lines. Code that uses it must
    // not take its existence as a sign that there is text.
    ASSERT_NE(m_mode.m_hoverLabel, nullptr);
    EXPECT_TRUE(m_mode.m_hoverLabel->m_lines.empty());

    m_mode.m_actorNames[3002] = "Slime";
    m_mode.m_actorNameRecords[3002] = {"Slime", "", "", ""};
    // The colour depends on the level difference. The monster is level 30: at user level 19 it is
    // 11 above and has the first colour, from 20 to 45 it is at most 10 above or 15 below, and at
    // 46 it is 16 below and has the last one.
    const struct {
        int userLevel;
        std::uint32_t want;
    } cases[] = {{19, 0x0000FF}, {20, 0xC3C3FF}, {45, 0xC3C3FF}, {46, 0x9B9B9B}};
    for (const auto& c : cases) {
        g_session.m_baseLevel = c.userLevel;
        m_mode.ShowHoverBalloon(3002);
        EXPECT_EQ(m_mode.m_hoverLabel->m_textColor, c.want) << c.userLevel;
    }
    // One update without a show ages the label, the next removes it.
    m_mode.UpdateNameBalloons();
    EXPECT_NE(m_mode.m_hoverLabel, nullptr);
    m_mode.UpdateNameBalloons();
    EXPECT_EQ(m_mode.m_hoverLabel, nullptr);
}

TEST_F(GamePickTest, AimCaptionsLiveWhileASkillIsAimed) {
    // A non-zero aiming mode is what makes UpdateNameBalloons create the two labels; back at 0,
    // the next update removes them.
    m_mode.m_skillTargetMode = 2;
    m_mode.m_skillTargetId = 20000;
    m_mode.UpdateNameBalloons();
    ASSERT_NE(m_mode.m_aimCaptionLabel, nullptr);
    ASSERT_NE(m_mode.m_aimHintLabel, nullptr);
    EXPECT_EQ(m_mode.m_aimCaptionLabel->GetLine(0), "Please Marry Me");
    EXPECT_EQ(m_mode.m_aimCaptionLabel->m_textColor, 0x32FF32u);
    EXPECT_EQ(m_mode.m_aimHintLabel->m_y, 400);
    // An id that yields no skill name: the caption falls back to question marks, and the existing
    // label is updated with the new text.
    m_mode.m_skillTargetId = 295;
    m_mode.UpdateNameBalloons();
    EXPECT_EQ(m_mode.m_aimCaptionLabel->GetLine(0), "????");
    m_mode.m_skillTargetMode = 0;
    m_mode.UpdateNameBalloons();
    EXPECT_EQ(m_mode.m_aimCaptionLabel, nullptr);
    EXPECT_EQ(m_mode.m_aimHintLabel, nullptr);
}

// ---- hover and click rules

TEST_F(GamePickTest, HoverAndClickRulesPerClassAndJob) {
    // One picked object with the keys and buttons held over it, and all that ProcessPickedObject
    // may change. setUp adjusts the world after the common reset.
    struct Row {
        const char* name;
        // kind selects the rule set: 0 an actor ruled by its job, 1 a ground item, 2 a skill unit,
        // 3 something that cannot be targeted, 4 a homunculus or mercenary, told apart by the job.
        int kind, job;
        std::vector<int> keys;
        MouseButtonState left, right;
        std::function<void(GamePickTest&)> setUp;
        int wantCursor, wantResult;
        std::uint32_t wantPlayer, wantMonster;
        std::vector<std::string> wantUser;
        int wantNpcContacts;
    };
    // 3001 is 0x0BB9; the contact packet below is recognised by these two bytes.
    const std::uint32_t a = 3001;
    const auto none = [](GamePickTest&) {};
    const auto pvp = [](GamePickTest& t) { t.m_mode.GetWorld()->m_isPvpMap = 1; };
    // The skill's id and range come back in message 41 and its level in message 90, so a click
    // that uses it logs "41:3001,28,9" and then "90:3,0,0".
    const auto aim = [](GamePickTest& t) {
        t.m_mode.m_skillTargetMode = 2;
        t.m_mode.m_skillTargetId = 28;
        t.m_mode.m_skillTargetRange = 9;
        t.m_mode.m_skillTargetLevel = 3;
    };
    // Status 24 is the carried weight and 25 the most that can be carried. Of 1000, 900 is exactly
    // 90 percent and stops the attack, while 899 lets it through.
    const auto weight = [](int w) {
        return [w](GamePickTest&) {
            g_session.m_statusValues[24] = w;
            g_session.m_statusValues[25] = 1000;
        };
    };
    // Message 10 is an attack: its second argument is 1 for a single one and 0 when ctrl makes it
    // go on. Message 16 turns the user to the NPC's cell before the contact packet goes out. Shift
    // works in opposite ways: it allows an attack on a player, but over a monster it takes the
    // attack cursor away. A cursor of -1 means the method did not choose one.
    const Row rows[] = {
        {"portal", 0, 45, {}, MOUSE_UP, MOUSE_UP, none, 7, 2, 0, 0, {}, 0},
        {"portal press does nothing", 0, 45, {}, MOUSE_PRESSED, MOUSE_UP, none, 7, 2, 0, 0, {}, 0},
        {"player without shift", 0, 0, {}, MOUSE_UP, MOUSE_UP, none, 0, 0, a, 0, {}, 0},
        {"player with shift", 0, 4001, {kShift}, MOUSE_UP, MOUSE_UP, none, 5, 1, a, 0, {}, 0},
        {"player on a fight map", 0, 7, {}, MOUSE_UP, MOUSE_UP, pvp, 5, 1, a, 0, {}, 0},
        {"player party member on a fight map", 0, 7, {}, MOUSE_UP, MOUSE_UP,
         [](GamePickTest& t) {
             t.m_mode.GetWorld()->m_isPvpMap = 1;
             GroupMemberInfo member;
             member.valid = 1;
             member.accountId = 3001;
             g_session.m_partyMembers.push_back(member);
         },
         0, 0, a, 0, {}, 0},
        {"player with the no-shift option", 0, 7, {}, MOUSE_UP, MOUSE_UP,
         [](GamePickTest&) { g_optionFlags.m_isNoShift = 1; }, 5, 1, a, 0, {}, 0},
        {"player, listed skill aimed", 0, 7, {}, MOUSE_UP, MOUSE_UP,
         [aim](GamePickTest& t) {
             aim(t);
             g_aimSkillListed = 1;
         },
         11, 1, a, 0, {}, 0},
        {"player, skill aimed", 0, 7, {}, MOUSE_UP, MOUSE_UP, aim, 10, 0, a, 0, {}, 0},
        {"dead player, skill aimed", 0, 7, {kShift}, MOUSE_UP, MOUSE_UP,
         [aim](GamePickTest& t) {
             aim(t);
             t.m_mode.GetWorld()->FindActor(3001)->m_state = 3;
         },
         0, 0, a, 0, {}, 0},
        {"player shift press attacks", 0, 7, {kShift}, MOUSE_PRESSED, MOUSE_UP, none, 5, 1, a, a, {"10:3001,1,0"}, 0},
        {"npc", 0, 100, {}, MOUSE_UP, MOUSE_UP, none, 1, 1, 0, 0, {}, 0},
        {"npc held", 0, 100, {}, MOUSE_HELD, MOUSE_UP, none, 1, 2, 0, 0, {}, 0},
        {"npc left press talks", 0, 100, {}, MOUSE_PRESSED, MOUSE_UP, none, 1, 1, 0, 0, {"16:12,34,0"}, 1},
        {"npc right press talks", 0, 999, {}, MOUSE_UP, MOUSE_PRESSED, none, 1, 1, 0, 0, {"16:12,34,0"}, 1},
        {"npc while walking is not contacted", 0, 46, {}, MOUSE_PRESSED, MOUSE_UP,
         [](GamePickTest& t) { t.m_user->m_state = 1; }, 1, 1, 0, 0, {}, 0},
        {"monster", 0, 1002, {}, MOUSE_UP, MOUSE_UP, none, 5, 1, 0, a, {}, 0},
        {"monster with shift", 0, 1002, {kShift}, MOUSE_UP, MOUSE_UP, none, 0, 1, 0, a, {}, 0},
        {"monster, skill aimed", 0, 3999, {}, MOUSE_UP, MOUSE_UP, aim, 11, 1, 0, a, {}, 0},
        {"monster held", 0, 1001, {}, MOUSE_UP, MOUSE_HELD, none, 5, 2, 0, a, {}, 0},
        {"monster press attacks once", 0, 1002, {}, MOUSE_PRESSED, MOUSE_UP, none, 5, 1, 0, a, {"10:3001,1,0"}, 0},
        {"monster ctrl press attacks on", 0, 1002, {kCtrl}, MOUSE_PRESSED, MOUSE_UP, none, 5, 1, 0, a,
         {"10:3001,0,0"}, 0},
        {"monster press with a skill aimed", 0, 1002, {}, MOUSE_PRESSED, MOUSE_UP, aim, 11, 1, 0, a,
         {"41:3001,28,9", "90:3,0,0"}, 0},
        {"monster press at 90 percent weight", 0, 1002, {}, MOUSE_PRESSED, MOUSE_UP, weight(900), 5, 1, 0, a, {}, 0},
        {"monster press below 90 percent weight", 0, 1002, {}, MOUSE_PRESSED, MOUSE_UP, weight(899), 5, 1, 0, a,
         {"10:3001,1,0"}, 0},
        {"other job", 0, 5000 + 1500, {}, MOUSE_UP, MOUSE_UP, none, -1, 1, 0, 0, {}, 0},
        {"ground item", 1, 0, {}, MOUSE_UP, MOUSE_UP, none, 9, 1, 0, 0, {}, 0},
        {"ground item press picks up", 1, 0, {}, MOUSE_PRESSED, MOUSE_UP, none, 9, 1, 0, 0, {"18:3001,0,0"}, 0},
        {"ground item press while aiming", 1, 0, {}, MOUSE_PRESSED, MOUSE_UP, aim, 9, 1, 0, 0, {}, 0},
        {"trap unit", 2, 141, {}, MOUSE_UP, MOUSE_UP, none, 5, 1, 0, 0, {}, 0},
        {"trap unit press", 2, 141, {}, MOUSE_PRESSED, MOUSE_UP, none, 5, 1, 0, 0, {"103:3001,0,0"}, 0},
        {"trap unit press with skill 215 aimed", 2, 141, {}, MOUSE_PRESSED, MOUSE_UP,
         [](GamePickTest& t) {
             t.m_mode.m_skillTargetMode = 5;
             t.m_mode.m_skillTargetId = 215;
         },
         10, 1, 0, 0, {}, 0},
        {"other unit", 2, 150, {}, MOUSE_PRESSED, MOUSE_UP, none, 0, 1, 0, 0, {}, 0},
        {"other unit aimed at", 2, 150, {}, MOUSE_PRESSED, MOUSE_UP,
         [](GamePickTest& t) { t.m_mode.m_skillTargetMode = 5; }, 10, 1, 0, 0, {"103:3001,5,0"}, 0},
        {"other unit on a free-attack map", 2, 150, {}, MOUSE_UP, MOUSE_UP,
         [](GamePickTest& t) { t.m_mode.GetWorld()->m_isFreeAttackMap = 1; }, 5, 1, 0, 0, {}, 0},
        {"untargetable", 3, 1002, {}, MOUSE_PRESSED, MOUSE_UP, none, 0, 0, 0, 0, {}, 0},
        {"homunculus", 4, 6001, {}, MOUSE_UP, MOUSE_UP, none, 0, 0, 0, 0, {}, 0},
        {"homunculus on a fight map", 4, 6001, {}, MOUSE_UP, MOUSE_UP, pvp, 5, 1, 0, a, {}, 0},
        {"homunculus press on a fight map", 4, 6016, {}, MOUSE_PRESSED, MOUSE_UP, pvp, 5, 0, 0, a,
         {"10:3001,1,0"}, 0},
        {"mercenary", 4, 6017, {}, MOUSE_UP, MOUSE_UP, none, 0, 0, 0, 0, {}, 0},
        {"mercenary with shift", 4, 6017, {kShift}, MOUSE_UP, MOUSE_UP, none, 5, 1, a, 0, {}, 0},
        {"mercenary shift press", 4, 6052, {kShift}, MOUSE_PRESSED, MOUSE_UP, none, 0, 0, a, 0, {"10:3001,1,0"}, 0},
    };
    for (const Row& row : rows) {
        // The actors of earlier rows stay in the world until TearDown. Their ids are cleared so
        // that looking up 3001 finds this row's actor.
        for (CGameActor* actor : m_mode.GetWorld()->m_actors) actor->m_id = 0;
        CGameActor* actor = AddActor(a, row.job);
        actor->m_cellX = 12;
        actor->m_cellY = 34;
        m_user->m_state = 0;
        m_mode.GetWorld()->m_isPvpMap = m_mode.GetWorld()->m_isFreeAttackMap = 0;
        m_mode.m_pendingPlayerTarget = m_mode.m_pendingMonsterTarget = m_mode.m_lastAttackTarget = 0;
        m_mode.m_actionLock = m_mode.m_continuousAttack = 0;
        // An attack needs a button release since the last one. Left at 0 by an earlier row, it
        // would suppress the presses of this one.
        m_mode.m_releasedSinceAttack = 1;
        m_mode.m_skillTargetMode = m_mode.m_skillTargetId = 0;
        g_aimSkillListed = 0;
        g_optionFlags.m_isNoShift = 0;
        g_session.m_statusValues.clear();
        g_session.m_partyMembers.clear();
        UserLog().clear();
        SentPackets().clear();
        // Outside the cursor numbers in use, so a row that expects -1 shows that the cursor was
        // not touched.
        m_mode.m_cursorActNum = -1;
        Hold({});
        for (int k : row.keys) m_ime.held.insert(k);
        // Runs after the resets, which would undo it, and after the actor is added, since the dead
        // player row looks the actor up to change its state.
        row.setUp(*this);
        SetMouse(320, 240, row.left, row.right);
        // Equal to the mouse position, so the mouse counts as resting. A movement ends pending
        // targets, and the expected ones would be lost.
        m_mode.m_prevMouseX = 320;
        m_mode.m_prevMouseY = 240;
        ActorPickBox pick;
        pick.id = a;
        pick.job = row.job;
        pick.kind = row.kind;
        const int result = m_mode.ProcessPickedObject(pick, 0);
        EXPECT_EQ(m_mode.m_cursorActNum, row.wantCursor) << row.name;
        EXPECT_EQ(result, row.wantResult) << row.name;
        EXPECT_EQ(m_mode.m_pendingPlayerTarget, row.wantPlayer) << row.name;
        EXPECT_EQ(m_mode.m_pendingMonsterTarget, row.wantMonster) << row.name;
        EXPECT_EQ(UserLog(), row.wantUser) << row.name;
        int contacts = 0;
        // Other packets may be in the log, so only the contact is counted: 7 bytes, the packet id
        // 0x0090 and the actor id low byte first, and 1 as the last byte.
        for (const auto& p : SentPackets())
            if (p.size() == 7 && p[0] == 0x90 && p[1] == 0x00 && p[2] == 0xB9 && p[3] == 0x0B && p[6] == 1) ++contacts;
        EXPECT_EQ(contacts, row.wantNpcContacts) << row.name;
    }
}

TEST_F(GamePickTest, AltClicksMarkThenCommandTheCompanion) {
    g_session.m_hasHomunculus = 1;
    // The companion is found through the session's id, which must be that of the actor added next.
    g_session.m_homunId = 4001;
    CGameActor* homunculus = AddActor(4001, 6001);
    AddActor(3001, 1002);
    ActorPickBox pick;
    pick.id = 3001;
    pick.job = 1002;
    Hold({kAlt});
    // Not polled again between the two calls below, so the same press counts first as the marking
    // click and then as the ordering one.
    SetMouse(320, 240, MOUSE_UP, MOUSE_PRESSED);
    m_mode.ProcessPickedObject(pick, 0);
    EXPECT_EQ(m_mode.m_companionOrders[0].attackPending, 1);
    EXPECT_EQ(homunculus->m_aiMsg[0][0], 0);  // only marked
    m_mode.ProcessPickedObject(pick, 0);
    EXPECT_EQ(m_mode.m_companionOrders[0].attackPending, 0);
    // Remembers that the click went into an order. The next ground click with Alt is swallowed
    // because of it.
    EXPECT_EQ(m_mode.m_companionOrders[0].consumed, 1);
    EXPECT_TRUE(UserLog().empty());  // no attack of the user's own
}

TEST_F(GamePickTest, PendingTargetsEndWhenTheMouseLeavesOrTheyDie) {
    CGameActor* monster = AddActor(3001, 1002);
    m_mode.m_pendingMonsterTarget = 3001;
    m_mode.m_prevMouseX = 320;
    m_mode.m_prevMouseY = 240;
    SetMouse(320, 240, MOUSE_UP, MOUSE_UP);
    EXPECT_EQ(m_mode.ProcessMonsterTarget(0, monster), 1);
    EXPECT_EQ(m_mode.m_pendingMonsterTarget, 3001u);
    // Ten pixels away from the previous position; this alone drops the target, although the
    // monster is alive.
    SetMouse(330, 240, MOUSE_UP, MOUSE_UP);
    m_mode.ProcessMonsterTarget(0, monster);
    EXPECT_EQ(m_mode.m_pendingMonsterTarget, 0u);
    m_mode.m_pendingMonsterTarget = 3001;
    // State 3 is dead. The target is pending again at this point, so it has to be dropped by the
    // call below.
    monster->m_state = 3;
    SetMouse(320, 240, MOUSE_UP, MOUSE_UP);
    m_mode.ProcessMonsterTarget(0, monster);
    EXPECT_EQ(m_mode.m_pendingMonsterTarget, 0u);

    // Shift with a press on a player-type target attacks it and follows it.
    CGameActor* player = AddActor(3002, 7);
    // Set by hand, as hovering would do it; ProcessPlayerTarget only works on from there.
    m_mode.m_pendingPlayerTarget = 3002;
    Hold({kShift});
    SetMouse(320, 240, MOUSE_PRESSED, MOUSE_UP);
    m_mode.m_prevMouseX = 320;
    EXPECT_EQ(m_mode.ProcessPlayerTarget(0, player), 1);
    EXPECT_EQ(UserLog(), (std::vector<std::string>{"10:3002,1,0"}));
    EXPECT_EQ(g_followTargetId, 3002u);
    EXPECT_EQ(m_mode.m_lastAttackTarget, 3002u);
}

// ---- companions and walking

namespace {
// A companion of the user's (0 homunculus, 1 mercenary), with its AI script loaded or not.
CNpcActor* AddCompanion(CWorld& world, int kind, std::uint32_t id, int job, bool aiLoaded) {
    // A CNpcActor rather than a plain actor, because the AI host pointers that decide whether
    // orders arrive are members of it.
    auto* companion = new CNpcActor();
    companion->m_id = id;
    companion->m_baseJob = job;
    world.m_objects.push_back(companion);
    world.m_actors.push_back(companion);
    if (aiLoaded) {
        std::filesystem::create_directories("AI");
        // The temporary stream is closed at the end of the statement, so the script is complete on
        // disk before Load reads it. An empty AI function is enough: the orders are checked in the
        // actor's message slots, not by what a script does with them.
        std::ofstream(CAiHost::ScriptFile(kind, false)) << "function AI(id) end";
        auto* host = new CAiHost(kind, AiWorld());
        (kind == 0 ? companion->m_homunAiHost : companion->m_merAiHost) = host;
        EXPECT_EQ(host->Load(CAiHost::ScriptFile(kind, false)), 0);
    }
    return companion;
}

// A 20 x 20 grid of walkable cells of 5 units with the user on cell (10, 10).
struct WalkGrid {
    // The world only borrows this grid, so the WalkGrid must live as long as the mode uses the
    // cells.
    C3dAttr attr;
    WalkGrid(CGameMode& mode) : m_mode(mode) {
        attr.m_width = attr.m_height = 20;
        attr.m_cellSize = 5;
        // 400 is 20 x 20. A default cell has a type that can be walked on, and SetType makes the
        // exceptions.
        attr.m_cells.assign(400, GatCell{});
        mode.GetWorld()->m_attr = &attr;
        float x = 0, z = 0;
        mode.CellToWorld(10, 10, &x, &z);
        mode.GetWorld()->m_player->m_pos = C3dVector(x, 0, z);
    }
    // The world outlives the grid and would otherwise keep a pointer to a destroyed object.
    ~WalkGrid() { m_mode.GetWorld()->m_attr = nullptr; }
    // Cells are stored row by row: (14, 10) is index 10 x 20 + 14 = 214. x and y are not checked
    // and must lie within 0 to 19.
    void SetType(int x, int y, int type) { attr.m_cells[static_cast<std::size_t>(y * 20 + x)].type = type; }
    CGameMode& m_mode;
};
}  // namespace

TEST_F(GamePickTest, CompanionOrdersReachOnlyALoadedAi) {
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "AI loaded" : "no AI");
        CWorld& world = *m_mode.GetWorld();
        WalkGrid grid(m_mode);
        // The second pass adds companions and a monster with the same ids again, so those of the
        // first pass must no longer be found.
        for (CGameActor* actor : world.m_actors) actor->m_id = 0;
        m_mode.m_companionOrders[0] = m_mode.m_companionOrders[1] = CGameMode::CompanionOrder();
        m_mode.m_skillTargetMode = m_mode.m_skillTargetId = 0;
        g_session.m_hasHomunculus = g_session.m_hasMercenary = 1;
        g_session.m_homunId = 4001;
        g_session.m_merId = 4002;
        CNpcActor* homunculus = AddCompanion(world, 0, 4001, 6001, loaded);
        CNpcActor* mercenary = AddCompanion(world, 1, 4002, 6017, loaded);
        CGameActor* monster = AddActor(3001, 1002);

        // A second Alt right press on the marked monster orders the homunculus to attack it.
        m_mode.m_companionOrders[0].target = 3001;
        // With the target above, this is the state after a first Alt click; the press below then
        // counts as the second.
        m_mode.m_companionOrders[0].attackPending = 1;
        Hold({kAlt});
        SetMouse(320, 240, MOUSE_UP, MOUSE_PRESSED);
        m_mode.ProcessMonsterTarget(0, monster);
        EXPECT_EQ(m_mode.m_companionOrders[0].attackPending, 0);
        // The first number of the message is the order, 3 for an attack, and the sixth is the
        // target. Without an AI the slot stays all zero, though the pending mark is cleared either
        // way.
        EXPECT_EQ(homunculus->m_aiMsg[0][0], loaded ? 3 : 0);
        EXPECT_EQ(homunculus->m_aiMsg[0][5], loaded ? 3001 : 0);

        // The next Alt ground click is swallowed; the one after it moves the homunculus.
        EXPECT_EQ(m_mode.ProcessGroundCell(0, 12, 11), 0);
        EXPECT_EQ(m_mode.m_companionOrders[0].movePending, 0);
        m_mode.ProcessGroundCell(0, 12, 11);
        EXPECT_EQ(m_mode.m_companionOrders[0].movePending, 1);
        // Order 1 is a move, followed by the cell. movePending is set with or without an AI, but
        // the message is written only for a loaded one.
        EXPECT_EQ(homunculus->m_aiMsg[0][0], loaded ? 1 : 0);
        EXPECT_EQ(homunculus->m_aiMsg[0][1], loaded ? 12 : 0);

        // A mercenary skill aimed at the ground goes to the mercenary in a state that takes it.
        Hold({});
        m_mode.m_skillTargetMode = 1;
        // An id that belongs to a mercenary's skill, so the left press goes to the companion
        // instead of the user.
        m_mode.m_skillTargetId = 8208;
        m_mode.m_skillTargetLevel = 2;
        SetMouse(320, 240, MOUSE_PRESSED, MOUSE_UP);
        EXPECT_EQ(m_mode.ProcessGroundCell(0, 13, 9), 1);
        // The order as the mercenary gets it: 8 for a skill on the ground, the cell 13, 9, the
        // level 2, the skill and a zero. It lands in the second message slot, not in the first one
        // that the homunculus orders used.
        const std::vector<std::int32_t> sent(mercenary->m_aiMsg[1], mercenary->m_aiMsg[1] + 6);
        EXPECT_EQ(sent, loaded ? (std::vector<std::int32_t>{8, 13, 9, 2, 8208, 0}) : std::vector<std::int32_t>(6, 0));
    }
    g_session.m_hasHomunculus = g_session.m_hasMercenary = 0;
}

TEST_F(GamePickTest, SkillOnAnActorPickedByAWindow) {
    // Only modes 2 and 4 aim at an actor, and of these only 4 accepts the user as target. Being
    // dead or carrying 90 percent of the weight stops the skill; skill 10000 is the exception to
    // the weight rule.
    const struct {
        const char* name;
        int mode, skill;
        std::uint32_t id;
        int dead, weight;
        bool wantSent;
    } cases[] = {
        {"aimed at another", 2, 28, 3001, 0, 0, true},
        {"mode 4 at another", 4, 28, 3001, 0, 0, true},
        {"not aiming", 0, 28, 3001, 0, 0, false},
        {"aimed at a cell", 1, 28, 3001, 0, 0, false},
        {"aimed at oneself", 2, 28, kUserId, 0, 0, false},
        {"mode 4 at oneself", 4, 28, kUserId, 0, 0, true},
        {"while dead", 2, 28, 3001, 1, 0, false},
        {"at 90 percent weight", 2, 28, 3001, 0, 900, false},
        {"the capture request at 90 percent weight", 2, 10000, 3001, 0, 900, true},
    };
    for (const auto& c : cases) {
        UserLog().clear();
        m_mode.m_skillTargetMode = c.mode;
        m_mode.m_skillTargetId = c.skill;
        m_mode.m_skillTargetRange = 9;
        m_mode.m_skillTargetLevel = 3;
        m_mode.m_isDead = c.dead;
        g_session.m_statusValues[24] = c.weight;
        g_session.m_statusValues[25] = 1000;
        m_mode.UseSkillOnPickedTarget(c.id);
        // Both messages are expected in this order: the target with skill and range, then the
        // level. A refused use must log neither of them.
        const std::vector<std::string> want = {"41:" + std::to_string(c.id) + "," + std::to_string(c.skill) + ",9",
                                               "90:3,0,0"};
        EXPECT_EQ(UserLog(), c.wantSent ? want : std::vector<std::string>()) << c.name;
    }
    m_mode.m_isDead = 0;
}

TEST_F(GamePickTest, GroundClickWalksByTheClickAndHoldRules) {
    struct Row {
        const char* name;
        MouseButtonState left, right;
        std::vector<int> keys;
        std::uint32_t sinceLastClick;
        int result, releasedSinceAttack, pendingMode, userState;
        bool chatRoom;
        std::vector<std::string> wantUser;
    };
    // Message 17 walks to a cell and 16 turns to face it, both with the clicked cell (14, 10).
    const std::string walk = "17:14,10,0", turn = "16:14,10,0";
    // A press needs more than 225 ms since the last accepted click and a hold more than 600, so
    // 226 and 601 act while 225 and 600 do not. A result of 0 or 2 from the object under the mouse
    // lets the click through to the ground; 1 means that it was taken.
    const Row rows[] = {
        {"a press walks", MOUSE_PRESSED, MOUSE_UP, {}, 226, 0, 1, 0, 0, false, {walk}},
        {"a press 225 ms after the last one", MOUSE_PRESSED, MOUSE_UP, {}, 225, 0, 1, 0, 0, false, {}},
        {"a press with the right button held", MOUSE_PRESSED, MOUSE_HELD, {}, 5000, 0, 1, 0, 0, false, {}},
        {"a press over a hovered unit", MOUSE_PRESSED, MOUSE_UP, {}, 5000, 2, 1, 0, 0, false, {walk}},
        {"a press that something took", MOUSE_PRESSED, MOUSE_UP, {}, 5000, 1, 1, 0, 0, false, {}},
        {"a press with ctrl", MOUSE_PRESSED, MOUSE_UP, {kCtrl}, 5000, 0, 1, 0, 0, false, {}},
        {"holding past 600 ms walks", MOUSE_HELD, MOUSE_UP, {}, 601, 0, 1, 0, 0, false, {walk}},
        {"holding 600 ms", MOUSE_HELD, MOUSE_UP, {}, 600, 0, 1, 0, 0, false, {}},
        {"holding with no release since the attack", MOUSE_HELD, MOUSE_UP, {}, 5000, 0, 0, 0, 0, false, {}},
        {"holding while an action is pending", MOUSE_HELD, MOUSE_UP, {}, 5000, 0, 1, 1, 0, false, {}},
        {"a press with shift turns", MOUSE_PRESSED, MOUSE_UP, {kShift}, 5000, 0, 1, 0, 0, false, {turn}},
        {"a press while sitting turns", MOUSE_PRESSED, MOUSE_UP, {}, 5000, 0, 1, 0, 6, false, {turn}},
        {"a press in a chat room turns", MOUSE_PRESSED, MOUSE_UP, {}, 5000, 0, 1, 0, 0, true, {turn}},
        {"a release", MOUSE_RELEASED, MOUSE_UP, {}, 5000, 0, 1, 0, 0, false, {}},
    };
    WalkGrid grid(m_mode);
    for (const Row& row : rows) {
        UserLog().clear();
        Hold({});
        for (int k : row.keys) m_ime.held.insert(k);
        if (row.chatRoom) windowMgr.MakeWindow(WID_CHATROOM);
        m_user->m_state = row.userState;
        m_user->m_pendingMode = row.pendingMode;
        m_mode.m_releasedSinceAttack = row.releasedSinceAttack;
        // The clock stands still, so the age is exactly the row's number of milliseconds.
        m_mode.m_lastClickTime = NowMs() - row.sinceLastClick;
        SetMouse(320, 240, row.left, row.right);
        // The result passed in comes back unchanged, whether the click led to a step or not.
        EXPECT_EQ(m_mode.ProcessGroundCell(row.result, 14, 10), row.result) << row.name;
        EXPECT_EQ(UserLog(), row.wantUser) << row.name;
        // The click time is renewed only when an order went out. If a refused click renewed it,
        // quick clicking would keep pushing the next walk away.
        EXPECT_EQ(m_mode.m_lastClickTime == NowMs(), !row.wantUser.empty()) << row.name;
        // Closed for the next row, since an open chat room turns walking into turning.
        windowMgr.DeleteWindow(WID_CHATROOM);
    }

    // A blocked cell walks to the first free cell beside the line back to the user.
    m_user->m_state = m_user->m_pendingMode = 0;
    grid.SetType(14, 10, 1);
    UserLog().clear();
    // The last row may have renewed the click time, and a press within 225 ms of that would be
    // ignored.
    m_mode.m_lastClickTime = NowMs() - 5000;
    SetMouse(320, 240, MOUSE_PRESSED, MOUSE_UP);
    m_mode.ProcessGroundCell(0, 14, 10);
    // The clicked cell (14, 10) is blocked, so the order names its neighbour (15, 10) instead.
    EXPECT_EQ(UserLog(), (std::vector<std::string>{"17:15,10,0"}));
}

TEST_F(GamePickTest, CellCursorColoursTheCellUnderTheMouse) {
    WalkGrid grid(m_mode);
    // Type 5 gives a warning in yellow, while a blocked cell, type 1, gives it in red.
    grid.SetType(3, 4, 5);
    grid.SetType(5, 6, 1);
    // The colours carry their opacity in the top byte: 0x66 for a free cell and 0xFE for a
    // warning. x = 25 lies outside the 20 cells of the grid and counts as blocked; it must be
    // caught before the cell array is read.
    const struct {
        int x, y;
        std::uint32_t colour;
        int warning;
    } cells[] = {{1, 2, 0x6600FFAA, 0}, {3, 4, 0xFEFFFF00, 1}, {5, 6, 0xFEFF0000, 1}, {25, 3, 0xFEFF0000, 1}};
    g_session.m_cellCursorOption = 1;
    for (const auto& c : cells) {
        SetMouse(320, 240, MOUSE_UP, MOUSE_UP);
        m_mode.ProcessGroundCell(0, c.x, c.y);
        EXPECT_EQ(m_mode.m_cellCursorOn, 1) << c.x;
        EXPECT_EQ(m_mode.m_cellCursorX, c.x);
        EXPECT_EQ(m_mode.m_cellCursorY, c.y);
        EXPECT_EQ(m_mode.m_cellCursorColour, c.colour) << c.x;
        EXPECT_EQ(m_mode.m_cellCursorWarning, c.warning) << c.x;
    }
    // Checks that the mark goes out, and also puts the session's option back, which SetUp does not
    // do.
    g_session.m_cellCursorOption = 0;
    m_mode.ProcessGroundCell(0, 1, 2);
    EXPECT_EQ(m_mode.m_cellCursorOn, 0);
}

// ---- minimap

TEST_F(GamePickTest, MinimapWindowAndMapPoints) {
    // Zoom 1: the whole picture; a 100 x 50 map fills a 128 x 64 band centred vertically.
    MinimapFrame f = ComputeMinimapFrame(640, 100, 50, 50, 25, 1.0f);
    EXPECT_FLOAT_EQ(f.uMin, 0);
    EXPECT_FLOAT_EQ(f.vMin, 0);
    EXPECT_FLOAT_EQ(f.uMax, 1);
    EXPECT_FLOAT_EQ(f.vMax, 1);
    // The window is 128 pixels square from y = 16, so its centre is at 80. The map's longer side
    // fills it and the other side gets 128 x 50 / 100 = 64, which is 32 above and 32 below: 48 to
    // 112.
    EXPECT_FLOAT_EQ(f.top, 48);
    EXPECT_FLOAT_EQ(f.bottom, 112);
    float x = 0, y = 0;
    MinimapPoint(f, 0, 50, false, &x, &y);  // the top left corner of the map
    // The window runs from 144 to 16 pixels off the right edge of the screen. Map y grows upwards
    // and screen y downwards, so the map's highest row is drawn at the top.
    EXPECT_FLOAT_EQ(x, 640 - 144);
    EXPECT_FLOAT_EQ(y, 48);
    MinimapPoint(f, 100, 0, true, &x, &y);
    EXPECT_FLOAT_EQ(x, 640 - 16);
    EXPECT_FLOAT_EQ(y, 112);

    // Zoom 4 near the left edge: a quarter of the picture from uMin = 0.
    f = ComputeMinimapFrame(800, 200, 200, 3, 100, 4.0f);
    // Zoom 4 shows 1 / 4 of the picture. Centred on x = 3 it would start at 0.015 - 0.125, below
    // 0, so it is moved to 0 at full width. Vertically 100 of 200 is the middle: 0.5 - 0.125 =
    // 0.375.
    EXPECT_FLOAT_EQ(f.uMin, 0);
    EXPECT_FLOAT_EQ(f.uMax, 0.25f);
    EXPECT_FLOAT_EQ(f.vMin, 0.375f);
    EXPECT_FLOAT_EQ(f.vMax, 0.625f);
    MinimapPoint(f, 25, 100, true, &x, &y);  // the centre of the window
    // Cell 25 of 200 is 0.125, half of the visible 0.25, so it falls on the middle of the window:
    // 144 - 64 = 80 pixels from the right edge.
    EXPECT_FLOAT_EQ(x, 800 - 80);
    EXPECT_FLOAT_EQ(y, 80);
    // Near the far corner the window is pushed back inside the picture.
    f = ComputeMinimapFrame(800, 200, 200, 199, 1, 2.0f);
    // 199 of 200 with a half width of 0.25 would end at 1.245, so the window is moved back to end
    // at 1. The low y of 1 is near the picture's bottom, which gives the same for v.
    EXPECT_FLOAT_EQ(f.uMin, 0.5f);
    EXPECT_FLOAT_EQ(f.uMax, 1);
    EXPECT_FLOAT_EQ(f.vMin, 0.5f);
    EXPECT_FLOAT_EQ(f.vMax, 1);
}

TEST_F(GamePickTest, CompassMarksExpireUnlessKept) {
    const std::uint32_t now = 100000;
    // The last field is the time the mark was made and the third one keeps it. A mark lives for
    // 15000 ms inclusive, so this one stays and the next, a millisecond older, goes.
    m_mode.m_compassMarks[1] = {10, 10, 0, 0xFFFF0000, now - 15000};
    m_mode.m_compassMarks[2] = {10, 10, 0, 0xFFFF0000, now - 15001};
    m_mode.m_compassMarks[3] = {10, 10, 1, 0xFFFF0000, now - 90000};
    // Drawing is also what removes old marks, so they stay in the map until the next call.
    m_mode.DrawCompassMarks(ComputeMinimapFrame(640, 100, 100, 50, 50, 1.0f));
    EXPECT_EQ(m_mode.m_compassMarks.count(1), 1u);
    EXPECT_EQ(m_mode.m_compassMarks.count(2), 0u);
    EXPECT_EQ(m_mode.m_compassMarks.count(3), 1u);
}

// ---- title boxes

TEST_F(GamePickTest, ChatRoomTitleBoxesByRoomType) {
    // Type 0 is the closed room, the only one that asks for a password on a double click. Type 3
    // shows the title without the count of people.
    const struct {
        int type;
        const char* wantTitle;
        const char* wantIcon;
        bool asksPassword;
    } cases[] = {{0, "Tea (3/20)", "chat_close.bmp", true},
                 {1, "Tea (3/20)", "chat_open.bmp", false},
                 {2, "Tea (3/20)", "chat_open.bmp", false},
                 {3, "Tea", "chat_open.bmp", false}};
    for (const auto& c : cases) {
        WindowCalls().clear();
        // Set up again for each row, because all windows are removed at the end of a pass.
        windowMgr.KeepWindow(WID_INPUT, new NoteWindow(WID_INPUT));  // the password box
        auto* box = new UIChatRoomTitleBox();
        box->Create(140, 34);
        windowMgr.AddWindow(box);
        ChatRoomInfo room;
        room.title = "Tea";
        room.type = c.type;
        room.currentCount = 3;
        room.maxCount = 20;
        room.roomId = 77;
        // The box gets a pointer to the local room as an integer, so the room has to live through
        // the call. The 2 is the balloon style, which selects font face 20.
        box->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&room), 2, 0);
        ASSERT_NE(box->m_titleLabel, nullptr);
        EXPECT_EQ(box->m_titleLabel->m_fullText, c.wantTitle) << c.type;
        EXPECT_STREQ(box->IconName(), c.wantIcon) << c.type;
        EXPECT_EQ(box->m_titleLabel->m_fontFace, 20) << c.type;  // balloon style 2
        box->OnLBtnDblClk(5, 5);
        bool asked = false;
        // The password box is window 29, and message 47 hands it the room id. Other messages to
        // the window may be in the log and are passed over.
        for (const WindowCall& call : WindowCalls()) asked |= call.id == 29 && call.message == 47 && call.a == 77;
        EXPECT_EQ(asked, c.asksPassword) << c.type;
        EXPECT_EQ(box->SendMsg(nullptr, UM_COMMAND, 0, 0, 0), 0);
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(GamePickTest, ShopTitleBoxRightPressClosesOnlyWithOneClickShopping) {
    // The argument selects the kind of shop: 1 shows the icon of a buying shop and 0 that of a
    // selling one.
    auto* box = new UIShopTitleBox(1);
    box->Create(140, 34);
    windowMgr.AddWindow(box);
    box->SendMsg(nullptr, UM_SETNAID, 4242, 0, 0);
    box->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>("Cheap potions"), 0, 0);
    EXPECT_EQ(box->m_accountId, 4242);
    EXPECT_EQ(box->m_titleLabel->m_fullText, "Cheap potions");
    EXPECT_STREQ(box->IconName(), "buyingshop.bmp");
    EXPECT_STREQ(UIShopTitleBox(0).IconName(), "shop.bmp");
    g_session.m_playerShopBasket.emplace_back();
    // SetUp left the one-click option off, so this press must keep the basket. The same press with
    // the option on empties it, which shows that the option alone decides.
    box->OnRBtnDown(5, 5);
    EXPECT_EQ(g_session.m_playerShopBasket.size(), 1u);
    g_optionFlags.m_isOneClickShopping = 1;
    box->OnRBtnDown(5, 5);
    EXPECT_TRUE(g_session.m_playerShopBasket.empty());
}
