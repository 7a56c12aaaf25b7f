// The sample world as a player enters it, on the native device: the sample
// data's archive as makedata writes it, the sample world's three servers over
// loopback, and the program's own login mode (account, server list,
// character) into its game mode on the sample map. Once the monsters and the
// merchant stand there, one whole frame as the program drew it is judged:
// the ground level across the line of sight, every actor at its cell, reading
// as its own picture upright, on the ground drawn there, every shown window's
// body, the map's effects on their owners;
// the same judges must name each fault of a table planted in copies of that
// frame; then each screen-space effect is launched in turn on the
// player and on a monster, and the frames it is drawn in are judged. Then
// the player plays it: the map and the windows a new player meets first, a
// press on a monster drawn between two cells, a fight with each monster, a
// status point the level brought spent through the status window's arrow,
// tonics bought, drunk and sold, and the knife worn and taken off, each
// checked by what the program keeps and draws. Whenever the server noted something new, a
// keep-alive goes out behind it: once its answer is handled, the program holds
// the last HP and weight the server sent before it, or the run fails there.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "actor/GameActor.h"
#include "actor/model/ModelActor.h"
#include "actor/npc/NpcActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/FrameTimer.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/ResourceTypes.h"
#include "engine/device/3dDevice.h"
#include "engine/device/3dTexture.h"
#include "engine/device/DibSurface.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/Ground.h"
#include "engine/scene/MapQuadTree.h"
#include "engine/scene/View.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "login/LoginMode.h"
#include "net/Connection.h"
#include "platform/file/Folder.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "res/file/FileSystem.h"
#include "res/format/GrannyMgr.h"
#include "res/format/RswFormat.h"
#include "session/ModeHandoff.h"
#include "session/Session.h"
#include "tests/host/frame/FrameCheck.h"
#include "tests/game/PlayMouse.h"
#include "tests/login/PlayingLogin.h"
#include "tests/support/peer/SampleWorld.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleActors.h"
#include "tools/writers/SampleArchive.h"
#include "tools/writers/SampleCreatures.h"
#include "tools/writers/SampleMarkSprites.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UINameLabel.h"
#include "session/WindowId.h"
#include "tools/writers/SampleMapWriter.h"
#include "ui/controls/UIStatGauge.h"
#include "wnd/char/UIBasicInfoWnd.h"
#include "wnd/char/UIStatusWnd.h"
#include "wnd/char/UIEquipWnd.h"
#include "wnd/item/UIItemWnd.h"

namespace {

using framecheck::ScreenPoint;

// Only a hang runs into this; no verdict rests on how soon anything happens.
constexpr std::uint32_t kHangGuardMs = 300000;
// The game mode's requests the play sends (the login mode's header names other requests alike, so the
// game's names cannot come in here): strike a target, use an inventory item, buy the basket.
constexpr int kRequestAttack = 137, kRequestUseItem = 27, kRequestNpcBuy = 34;
// A point in the inventory's first cell, and the pause the game keeps between two item requests.
constexpr int kFirstCellX = 50, kFirstCellY = 30;
constexpr std::uint32_t kItemPaceMs = 2000;
// The status id of the strength's raise cost (the other stats' follow), and the raise arrows' x shown and
// out of sight.
constexpr int kFirstRaiseCost = 32, kArrowShown = 79, kArrowHidden = 79 - 340;
// Frames the game mode runs once every actor stood on the map, before the frame is judged.
constexpr int kFramesBeforeCheck = 120;
// How long the play waits for a monster to step where a press can reach it (they step every few seconds),
// and how far from every other actor its point must be drawn, in pixels.
constexpr std::uint32_t kStepGuardMs = 60000;
constexpr float kClearOfOthers = 60;

// The effects of the screen-space kinds (primitives of kinds 0-4), each with
// how far from its owner's point its faces may reach in their first frames:
// lens flashes (1 eight quads; 4, 5 two) and one spinning quad (50) 20 pixels
// above the point, flying out a few pixels a frame; badges (37, 38, 43) up to
// 80 above it; explosion flashes on it (32); streaks that start on a circle
// of up to 139 pixels 20 above it and fly in (11); shards that fly out from
// it (51); rays that start on it (16, 82, 99, 215, 98); a glow ring 20 above
// it growing from 10 pixels by up to 7 a frame (121); sand flakes that start
// 500 pixels left to 140 right of it and 190 to 240 above it (46). Two draw
// about the point of their animation step, 80 units over the owner: the blue
// lens flash (183) and the glow ring of 100 pixels 40 above it with its rays (40).
// (The step's offset is the animation's own, 80 pixels up the screen.)
const struct ScreenEffect {
    int id;
    float margin;
    float lift = 0;  // pixels above the owner's cell
} kScreenEffects[] = {
    {1, 80},   {183, 80, 80}, {4, 60},  {5, 60},  {50, 60},  {37, 110}, {38, 110},     {43, 110}, {32, 80},  {11, 160},
    {51, 120}, {16, 45},      {82, 45}, {99, 45}, {215, 45}, {98, 45},  {40, 145, 80}, {121, 75}, {46, 560},
};
constexpr std::size_t kScreenEffectCount = sizeof kScreenEffects / sizeof kScreenEffects[0];
static_assert(kScreenEffectCount == 19, "the nineteen screen-space effect ids");
// The first frames an effect is judged in once its faces are drawn, and how
// long it may take to show (id 40 draws its rays from its 30th frame) or the
// one before it to go.
constexpr int kEffectFrames = 6, kEffectWait = 90;
// Each effect on the player, then on the first sprite monster.
constexpr int kOwners = 2;

// Parts of shown windows' bodies that the sample's pictures leave open by
// design, the scene showing through: strips along the edges and cut corners.
struct Gap {
    int window;
    int top, left, right, bottom;  // strips along the body's edges, in pixels
    bool cutCorners;               // the two top corner pixels
    const char* why;
};
const Gap kGaps[] = {
    {WID_BASICINFO, 0, 0, 0, 58, true, "the lower rows hold only the menu buttons; the title bar's corners are cut"},
    {WID_CHAT, 16, 3, 3, 0, false, "the tab strip and the side margins are open beside the lines' box"},
};
// Besides: a window's translucent body box (the chat window's lines lie on
// one, from 3, 16 inside it), and the name labels, outlined lines over the scene.

struct FrameRun {
    std::uint32_t start = 0;
    int gameFrames = -1;  // frames since every actor stood there, -1 before
    bool checked = false;
    int sprites = 0, models = 0, players = 0, windows = 0, mapEffects = 0;
    // The effect in turn (index into kScreenEffects x kOwners), frames it was waited for and judged in.
    std::size_t turn = 0;
    int waited = 0, judged = 0;
    bool launched = false;
    int drawnFrames[kScreenEffectCount][kOwners] = {};
    std::string failure;
    SampleWorld* world = nullptr;
    std::string serverLine;  // the first line of the server list
    // The play after the effects: its step, the monster being fought, and what was read on the way.
    int playStep = -1;
    std::uint32_t monster = 0;
    // The click on a stepping monster: where each monster's body was drawn in the frame before, when the
    // looking began, and the monster pressed on, where, and the frames since the press.
    std::map<std::uint32_t, std::pair<float, float>> bodyWas;
    std::uint32_t lookingSince = 0;
    std::uint32_t clicked = 0;
    int clickX = 0, clickY = 0, sincePress = -1;
    bool struck = false;
    int hpGaugeFull = 0, hpGaugeHurt = 0, hpGaugeTonic = 0, hpGaugeFirstBlow = 0;
    int hpFirstBlow = 0, hpAfterFight = 0, hpAfterTonic = 0;
    int weightBought = -1, weightAfterTonic = -1;
    int tonicsLeft = -1, moneyBeforeSale = -1, sellOffers = -1;
    std::vector<int> tabs[2];  // the inventory indexes the inventory's first two tabs list
    // The knife worn by a double click in the inventory, then taken off: its id in the weapon's slot as the
    // equipment window shows it, whether the inventory still holds it, the user's weapon look and the
    // player's weapon, each once worn and once taken off.
    struct Worn {
        int slotItem = -1;
        bool carried = false;
        int look = -1, weapon = -1;
    } worn, takenOff;
    int waterCells = 0;
    // The keep-alive answers handled and checked, the server's events a keep-alive went out behind, and
    // how many of its events lie before the last answer checked.
    int answersChecked = 0;
    std::size_t eventsFollowed = 0, checkedThrough = 0;
};
FrameRun* g_run = nullptr;

bool HangGuard() {
    if (SystemTickMs() - g_run->start <= kHangGuardMs) return false;
    g_run->failure = "the run hung";
    g_modeMgr.Quit();
    return true;
}

// Fails the run when the login goes back to its window.
class CheckedLogin : public PlayingLogin {
public:
    void OnUpdate() override {
        if (g_run->serverLine.empty() && m_numServers > 0) g_run->serverLine = ServerLine(m_servers[0]);
        if (!Play()) {
            g_run->failure = "back at the login window";
            g_modeMgr.Quit();
        }
        HangGuard();
        SleepMs(1);
    }
};

// The textures of the primitives alive in the world: of the effect with the id
// on the owner (of screen kinds only when screenKinds), and of all the others.
struct EffectTextures {
    std::set<TextureHandle> own, others;
};
EffectTextures TexturesOf(const std::list<CSceneObject*>& objects, const CRenderObject* owner, int effectId,
                          bool screenKinds) {
    EffectTextures out;
    for (CSceneObject* object : objects) {
        auto* p = dynamic_cast<CEffectPrimitive*>(object);
        if (!p || !p->m_owner) continue;
        const bool mine = p->m_owner->m_effectId == effectId && p->m_owner->m_owner == owner &&
                          (!screenKinds || (p->m_kind >= 0 && p->m_kind <= 4));
        for (int i = 0; i < p->m_texCount; ++i)
            if (TextureHandle t = p->TextureAt(i)->GetSurface()) (mine ? out.own : out.others).insert(t);
    }
    // A texture another effect draws too tells nothing of this one.
    for (TextureHandle t : out.others) out.own.erase(t);
    return out;
}

// The game as it runs: once every actor stood there for a while, the frame
// just drawn is judged; then the screen effects are asked for one at a time
// and each of their first drawn frames judged, until every one was, and the program quits.
class CheckedGame : public CGameMode {
public:
    void OnUpdate() override {
        CGameMode::OnUpdate();
        if (HangGuard()) return;
        CWorld& world = *GetWorld();
        if (g_run->gameFrames < 0) {
            if (world.m_actors.size() >= SampleWorld::kMonsterCount + 1 && world.m_player) g_run->gameFrames = 0;
            SleepMs(1);
            return;
        }
        ++g_run->gameFrames;
        const C3dMatrix& view = GetView()->GetViewMatrix();
        if (!g_run->checked) {
            // A frame in which every actor stands on its cell.
            if (g_run->gameFrames < kFramesBeforeCheck || !AllStanding(world)) return;
            g_run->checked = true;
            CheckFrame(world, view);
            return;
        }
        StepEffects(world, view);
        SleepMs(1);
    }

private:
    // The basic window's HP gauge as the last frame drew it: how many pixels of its middle row from x 115
    // on (right of its number) have the colour its bar starts with.
    static int HpGaugeTail() {
        auto* basic = dynamic_cast<UIBasicInfoWnd*>(windowMgr.GetWindowById(WID_BASICINFO));
        if (!basic || !basic->m_hpGauge || !basic->m_hpGauge->m_surface) return -1;
        const UIWindow& gauge = *basic->m_hpGauge;
        const std::uint32_t* row = gauge.m_surface->GetPixels() + gauge.m_h / 2 * gauge.m_w;
        int n = 0;
        for (int x = 115; x < gauge.m_w; ++x) n += row[x] == row[1];
        return n;
    }

    static bool ServerSaw(const std::string& event) {
        const std::vector<std::string> events = g_run->world->Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // Whether the program handled all the server sent after it noted the event (a keep-alive answered after it).
    static bool FollowedPast(const std::string& event) {
        const std::vector<std::string> events = g_run->world->Events();
        const auto at = std::find(events.begin(), events.end(), event);
        return at != events.end() && static_cast<std::size_t>(at - events.begin()) < g_run->checkedThrough;
    }

    // A keep-alive goes out behind each new thing the server noted (one at a time); the server answers it
    // after all it sent before. Once an answer is handled the program must hold the last HP and weight the
    // server sent before that keep-alive: the first that differs ends the run, named.
    void FollowServer() {
        FrameRun& run = *g_run;
        const std::vector<std::string> events = run.world->Events();
        if (m_keepAliveAnswerCount > run.answersChecked) {
            run.answersChecked = m_keepAliveAnswerCount;
            std::size_t at = 0;
            for (int seen = 0; at < events.size(); ++at)
                if (events[at] == "keep-alive" && ++seen == run.answersChecked) break;
            std::string hp, weight;
            for (std::size_t i = 0; i < at && i < events.size(); ++i) {
                if (events[i].compare(0, 3, "hp ") == 0) hp = events[i].substr(3);
                if (events[i].compare(0, 7, "weight ") == 0) weight = events[i].substr(7);
            }
            run.checkedThrough = at;
            const std::string heldHp = std::to_string(g_session.m_hp);
            const int heldWeight = g_session.GetStatusValue(24);
            std::string failure;
            if (at == events.size()) {
                failure = "an answer to a keep-alive the server never saw";
            } else if (!hp.empty() && heldHp != hp) {
                failure = "the program holds HP " + heldHp + " after the server's HP status of " + hp;
            } else if (!weight.empty() && heldWeight != std::atoi(weight.c_str()) / 10) {
                failure = "the program holds weight " + std::to_string(heldWeight) +
                          " after the server's weight status of " + weight + " tenths";
            }
            if (!failure.empty()) {
                run.failure = failure;
                g_modeMgr.Quit();
                return;
            }
        }
        const auto noted = static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(), [](const std::string& e) { return e != "keep-alive"; }));
        if (noted > run.eventsFollowed && m_keepAliveAnswered) {
            run.eventsFollowed = noted;
            SendKeepAlive(true);
        }
    }

    // The map's water and the cells the actors stand on: no cell under the water's surface is walkable,
    // every actor stands on a walkable one.
    void CheckCells(CWorld& world) {
        SampleMapLayout layout;
        layout.scenic = true;  // as the sample data holds it
        RswFileData rsw;
        for (const auto& file : MakeSampleMap(layout).files)
            if (file.first == "sample.rsw") ParseRsw(file.second.data(), file.second.size(), rsw);
        const C3dAttr* attr = world.GetAttr();
        ASSERT_NE(attr, nullptr);
        int wading = 0;
        std::string first;
        for (int y = 0; y < attr->m_height; ++y)
            for (int x = 0; x < attr->m_width; ++x) {
                const GatCell* cell = attr->GetCell(x, y);
                // Heights grow downward: a corner below the surface lies deeper than the water level.
                if (*std::max_element(cell->height, cell->height + 4) <= rsw.waterLevel) continue;
                ++g_run->waterCells;
                if (IsCellBlocked(x, y) || wading++) continue;
                first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(wading, 0) << "walkable cells under the water, the first at " << first;
        for (CGameActor* actor : world.m_actors) {
            int x = 0, y = 0;
            WorldToCell(actor->m_pos.x, actor->m_pos.z, &x, &y);
            EXPECT_FALSE(IsCellBlocked(x, y)) << "actor " << actor->m_id << " at " << x << "," << y;
        }
        int x = 0, y = 0;
        WorldToCell(world.m_player->m_pos.x, world.m_player->m_pos.z, &x, &y);
        EXPECT_FALSE(IsCellBlocked(x, y)) << "the player at " << x << "," << y;
    }

    // The inventory as its button opens it lies at (0, 120), over the basic window's lower part; the shop
    // list's body is opaque down to its button bar, as its frame draws it.
    static void CheckWindowsPlaces() {
        ASSERT_NE(windowMgr.GetWindowById(WID_BASICINFO), nullptr);
        const UIWindow* item = windowMgr.MakeWindow(WID_ITEM);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->m_x == 0 && item->m_y == 120) << "the inventory at " << item->m_x << "," << item->m_y;
        windowMgr.DeleteWindow(WID_ITEM);
        UIWindow* shop = windowMgr.MakeWindow(WID_ITEMSHOP);
        ASSERT_NE(shop, nullptr);
        shop->SendMsg(nullptr, 36, 0, 0, 0);  // the merchant's goods, as the deal opens it
        shop->RenderTree(0);
        ASSERT_NE(shop->m_surface, nullptr);
        const std::uint32_t* px = shop->m_surface->GetPixels();
        int keyed = 0;
        for (int y = 17; y < shop->m_h; ++y)
            for (int x = 20; x < shop->m_w - 20; ++x) keyed += (px[y * shop->m_w + x] & 0xFFFFFF) == 0xFF00FF;
        EXPECT_EQ(keyed, 0) << "pixels of the shop list's body that let what lies behind show";
        windowMgr.DeleteWindow(WID_ITEMSHOP);
    }

    // A monster between two cells, its body drawn where a press can reach it: the point of the body the
    // last frame drew farthest ahead in its step (2 pixels inside), off every shown window and clear of the
    // other actors; the pick tree must hold the monster under each corner of the drawn body. Then the
    // mouse goes there and presses: the press strikes that monster. True once the button is up again, the
    // mouse back where it rested and the strike handled.
    bool ClickSteppingMonster(CWorld& world) {
        FrameRun& run = *g_run;
        if (run.sincePress >= 0) {
            ++run.sincePress;
            if (run.sincePress == 1) {
                run.struck = m_lastAttackTarget == run.clicked;
                EXPECT_TRUE(run.struck) << "a press at " << run.clickX << "," << run.clickY
                                        << " on the body of monster " << run.clicked
                                        << " as the frame drew it mid-step did not strike it";
                g_wanted.left = false;
            } else if (run.sincePress == 2) {
                g_wanted = WantedMouse();
            } else if (run.sincePress == 3) {
                g_mouse.SetReadingSource(nullptr);
            }
            // The user walks up to it first; the fights begin once its strike was handled.
            return run.sincePress >= 3 && (!run.struck || FollowedPast("attack " + std::to_string(run.clicked)));
        }
        if (!run.lookingSince) run.lookingSince = SystemTickMs();
        if (SystemTickMs() - run.lookingSince > kStepGuardMs) {
            ADD_FAILURE() << "no monster stepped where a press could reach it in " << kStepGuardMs << " ms";
            return true;
        }
        const C3dMatrix& view = GetView()->GetViewMatrix();
        const std::vector<framecheck::Quad> quads = framecheck::Quads(CDrawRecorder::LastScene());
        std::map<std::uint32_t, std::pair<float, float>> bodyIs;
        for (CGameActor* actor : world.m_actors) {
            const int job = actor->GetJob();
            if (!dynamic_cast<CNpcActor*>(actor) || job < 1001 || job > 3999) continue;
            int w = 0, h = 0;
            SampleCreatureSize(job, &w, &h);
            const ScreenPoint at = framecheck::Project(actor->m_pos, view);
            const framecheck::Quad* body = framecheck::NearestShowing(quads, w, h, at.x, at.y, false);
            if (!body) continue;
            const float x = body->MiddleX(), y = body->MiddleY();
            bodyIs[actor->m_id] = {x, y};
            const auto was = run.bodyWas.find(actor->m_id);
            if (actor->m_state != 1 || was == run.bodyWas.end() || run.clicked) continue;
            // Between cells: a quarter of a cell or more from the middle of the one it is over.
            float cell = 0;
            C3dVector middle;
            CellPoint(world, *actor, view, &cell, &middle);
            if (std::hypot(actor->m_pos.x - middle.x, actor->m_pos.z - middle.z) < cell / 4) continue;
            const float dx = x - was->second.first, dy = y - was->second.second, moved = std::hypot(dx, dy);
            if (moved < 0.05f) continue;
            const auto ahead = [moved](float d, float low, float high) {
                return std::abs(d) < moved / 4 ? (low + high) / 2 : d > 0 ? high - 2 : low + 2;
            };
            const float px = ahead(dx, body->Left(), body->Right()), py = ahead(dy, body->Top(), body->Bottom());
            if (px < 0 || py < 0 || px >= g_renderer->GetWidth() || py >= g_renderer->GetHeight()) continue;
            bool clear = true;
            for (const auto& window : windowMgr.GetLiveWindows())
                clear = clear && !(window->m_show && px >= window->m_x - 2 && px < window->m_x + window->m_w + 2 &&
                                   py >= window->m_y - 2 && py < window->m_y + window->m_h + 2);
            std::vector<const CRenderObject*> others(world.m_actors.begin(), world.m_actors.end());
            others.push_back(world.m_player);
            for (const CRenderObject* other : others) {
                const ScreenPoint o = framecheck::Project(other->m_pos, view);
                clear = clear && (other == actor || std::hypot(o.x - at.x, o.y - at.y) > kClearOfOthers);
            }
            if (!clear) continue;
            for (const float cx : {body->Left() + 2, body->Right() - 2})
                for (const float cy : {body->Top() + 2, body->Bottom() - 2}) {
                    const auto* box = dynamic_cast<const ActorPickBox*>(g_pickTree.FindAt(cx, cy));
                    EXPECT_TRUE(box && box->id == actor->m_id)
                        << "the body of monster " << actor->m_id << " drawn mid-step at " << body->Left() << ","
                        << body->Top() << " .. " << body->Right() << "," << body->Bottom() << " picks "
                        << (box ? std::to_string(box->id) : std::string("nothing")) << " at " << cx << "," << cy;
                }
            run.clicked = actor->m_id;
            run.clickX = static_cast<int>(px), run.clickY = static_cast<int>(py);
            EXPECT_NE(m_lastAttackTarget, run.clicked) << "struck before the press";
            g_mouse.SetReadingSource(WantedReading);
            g_wanted = {run.clickX, run.clickY, true, false};
            run.sincePress = 0;
        }
        run.bodyWas = bodyIs;
        return false;
    }

    // One step of the play each frame; true once it is done. A monster is pressed on as it steps, every
    // monster is struck until it falls (the three are worth a base and a job level), a status point is
    // spent, then two tonics are bought, one drunk and one sold back, with a knife, which is worn and taken off.
    bool PlayOn(CWorld& world) {
        FrameRun& run = *g_run;
        FollowServer();
        if (!run.failure.empty()) return false;
        // The frame of the first blow drew the HP it left.
        if (run.playStep >= 0 && run.hpFirstBlow == 0 && g_session.m_hp < 120) {
            run.hpFirstBlow = g_session.m_hp;
            run.hpGaugeFirstBlow = HpGaugeTail();
        }
        switch (run.playStep) {
        case -1:
            CheckCells(world);
            CheckWindowsPlaces();
            EXPECT_EQ(g_session.m_hp, 120);
            EXPECT_EQ(g_session.m_maxHp, 120);
            run.hpGaugeFull = HpGaugeTail();
            run.playStep = 0;
            return false;
        case 0:
            if (ClickSteppingMonster(world)) run.playStep = 1;
            return false;
        case 1:
        case 2:
        case 3: {
            const std::uint32_t monster = SampleWorld::kFirstMonsterId + static_cast<std::uint32_t>(run.playStep - 1);
            if (run.monster != monster) {
                run.monster = monster;
                SendMsg(kRequestAttack, 7, static_cast<std::intptr_t>(monster), 0);  // strike until it falls
            }
            if (FollowedPast("down " + std::to_string(monster))) ++run.playStep;
            return false;
        }
        case 4:
            run.hpAfterFight = g_session.m_hp;
            run.hpGaugeHurt = HpGaugeTail();
            EXPECT_TRUE(ServerSaw("hp " + std::to_string(run.hpAfterFight))) << "an HP the server never sent";
            // The level's 3 points pay for any of the character's stats (each costs 2): the status window shows
            // every raise arrow, and the strength arrow asks for a point.
            if (auto* status = dynamic_cast<UIStatusWnd*>(windowMgr.MakeWindow(WID_STATUS))) {
                for (int row = 0; row < UIStatusWnd::kStats; ++row) {
                    EXPECT_EQ(g_session.GetStatusValue(kFirstRaiseCost + row), 2) << "the raise cost of row " << row;
                    EXPECT_EQ(status->m_raiseButtons[row]->m_x, kArrowShown) << "the raise arrow of row " << row;
                }
                status->SendMsg(status->m_raiseButtons[0], UM_COMMAND, UIStatusWnd::kRaiseCommand, 0, 0);
            } else {
                ADD_FAILURE() << "no status window";
            }
            run.playStep = 5;
            return false;
        case 5: {
            // Strength 10 now, and the one point left pays for no stat: every arrow is moved out of sight.
            if (!FollowedPast("raise 13")) return false;
            EXPECT_EQ(g_session.GetStatusValue(13), 10);
            EXPECT_EQ(g_session.GetStatusValue(9), 1);
            if (auto* status = dynamic_cast<UIStatusWnd*>(windowMgr.GetWindow(WID_STATUS)))
                for (int row = 0; row < UIStatusWnd::kStats; ++row)
                    EXPECT_EQ(status->m_raiseButtons[row]->m_x, kArrowHidden) << "the raise arrow of row " << row;
            windowMgr.DeleteWindow(WID_STATUS);
            for (const auto& [item, count] : {std::pair{501, 2}, std::pair{1201, 1}}) {
                ItemInfo ware;
                ware.SetItemId(item);
                ware.m_itemIndex = 1;
                ware.m_num = count;
                g_session.AddToPurchaseBasket(ware);
            }
            SendMsg(kRequestNpcBuy, 0, 0, 0);
            run.playStep = 6;
            return false;
        }
        case 6:
            if (!FollowedPast("buy 1201 1")) return false;
            run.weightBought = g_session.GetStatusValue(24);
            // The inventory's tabs: the tonics (index 2) under the usable items, the knife (3) under the
            // equipment.
            if (auto* inventory = dynamic_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM))) {
                for (int tab : {0, 1}) {
                    inventory->SendMsg(nullptr, UM_TABCHANGED, tab, 0, 0);
                    std::vector<int> listed;
                    for (const ItemInfo& item : inventory->m_itemList) listed.push_back(item.m_itemIndex);
                    run.tabs[tab] = listed;
                }
                windowMgr.DeleteWindow(WID_ITEM);
            }
            SendMsg(kRequestUseItem, 2, 0, 0);
            run.playStep = 7;
            return false;
        case 7:
            if (!FollowedPast("use 2")) return false;
            run.hpAfterTonic = g_session.m_hp;
            run.weightAfterTonic = g_session.GetStatusValue(24);
            run.hpGaugeTonic = HpGaugeTail();  // this frame drew the HP the tonic gave back
            run.tonicsLeft = g_session.GetInventoryItem(2).m_num;
            run.moneyBeforeSale = g_session.m_money;
            SendMsg(MM_REQ_PKT_00C5_37, static_cast<std::intptr_t>(SampleWorld::kMerchantId), 0, 0);  // sell
            run.playStep = 8;
            return false;
        case 8: {
            // The merchant's offer for what is carried: the tonic left, at half its price; it is sold.
            if (!FollowedPast("deal 1")) return false;
            run.sellOffers = g_session.GetNpcShopItemCount();
            ItemInfo tonic = g_session.GetInventoryItem(2);
            tonic.m_num = 1;
            g_session.AddToSellList(tonic);
            SendMsg(MM_REQ_NPC_SELL, 0, 0, 0);
            run.playStep = 9;
            return false;
        }
        case 9:
            // The knife (index 3), alone under the equipment tab, is worn by a double click on it; a new
            // item request waits out the pace of the last one.
            if (!FollowedPast("sell 2 1") || NowMs() < m_lastItemActionTime + kItemPaceMs) return false;
            if (auto* inventory = dynamic_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM))) {
                inventory->SendMsg(nullptr, UM_TABCHANGED, 1, 0, 0);
                EXPECT_EQ(inventory->GetItemAtPoint(kFirstCellX, kFirstCellY).m_itemIndex, 3);
                inventory->OnLBtnDblClk(kFirstCellX, kFirstCellY);
                windowMgr.DeleteWindow(WID_ITEM);
            }
            Mark("the knife worn");
            run.playStep = 10;
            return false;
        case 10:
            if (!FollowedPast("chat the knife worn")) return false;
            run.worn = WornNow(world);
            EXPECT_EQ(SendMsg(MM_TAKEOFF_EQUIP, WeaponSlot(), 0, 0), 1) << "no take-off request went out";
            Mark("the knife taken off");
            run.playStep = 11;
            return false;
        default:
            if (!FollowedPast("chat the knife taken off")) return false;
            run.takenOff = WornNow(world);
            return true;
        }
    }

    // A chat line the server notes behind the requests before it: once it is followed past, the program
    // has handled all the server answered them with, whatever it answered.
    static void Mark(const std::string& text) {
        std::vector<std::uint8_t> line(text.begin(), text.end());
        line.push_back(0);
        const std::vector<std::uint8_t> packet = PeerPacket(0x00f3, line);
        SendPacket(packet.data(), static_cast<int>(packet.size()));
    }

    // The weapon's slot: where location bit 0x0002 is worn.
    static int WeaponSlot() {
        int first = -1, second = -1, third = -1;
        CSession::GetEquipSlotIndices(0x0002, &first, &second, &third);
        return first;
    }
    static FrameRun::Worn WornNow(CWorld& world) {
        FrameRun::Worn w;
        if (auto* equip = dynamic_cast<UIEquipWnd*>(windowMgr.MakeWindow(WID_EQUIP))) {
            w.slotItem = equip->SlotItem(WeaponSlot()).GetItemId();
            windowMgr.DeleteWindow(WID_EQUIP);
        }
        w.carried = g_session.HasInventoryItem(3);
        w.look = g_session.m_look[2];
        w.weapon = world.m_player ? world.m_player->GetWeapon() : -1;
        return w;
    }

    static bool ScreenPrimitiveAlive(CWorld& world) {
        for (CSceneObject* object : world.m_objects)
            if (auto* p = dynamic_cast<CEffectPrimitive*>(object))
                if (p->m_owner && p->m_kind >= 0 && p->m_kind <= 4) return true;
        return false;
    }

    static bool AllStanding(CWorld& world) {
        for (CGameActor* actor : world.m_actors)
            if (actor->m_state != 0) return false;
        return world.m_player->m_state == 0;
    }

    // The actor's cell on the ground (the middle of the cell at the map's height there), through the program's
    // camera; the point itself into cellPoint when given.
    ScreenPoint CellPoint(CWorld& world, const CRenderObject& actor, const C3dMatrix& view, float* cellUnits,
                          C3dVector* cellPoint = nullptr) {
        int cx = 0, cy = 0;
        WorldToCell(actor.m_pos.x, actor.m_pos.z, &cx, &cy);
        float x = 0, z = 0;
        CellToWorld(cx, cy, &x, &z);
        *cellUnits = static_cast<float>(world.m_attr->m_cellSize);
        const C3dVector point{x, world.m_attr->GetHeight(x, z), z};
        if (cellPoint) *cellPoint = point;
        return framecheck::Project(point, view);
    }

    static bool OnScreen(const ScreenPoint& p) {
        return p.rhw > 0 && p.x >= 0 && p.y >= 0 && p.x < g_renderer->GetWidth() && p.y < g_renderer->GetHeight();
    }

    // What a judged frame's actors were drawn with: the first faces of their pictures' quads.
    struct Judged {
        std::vector<std::size_t> pictures;
    };

    void CheckFrame(CWorld& world, const C3dMatrix& view) {
        const std::vector<RecordedFace>& faces = CDrawRecorder::LastScene();
        ASSERT_FALSE(faces.empty()) << "the frame drew nothing";
        Judged judged;
        JudgeFrame(world, view, faces, &judged);
        CheckPlantedFaults(world, view, faces, judged);
    }

    // The textures of the drawn ground.
    static std::set<TextureHandle> GroundTextures(CWorld& world) {
        std::set<TextureHandle> out;
        if (world.m_ground)
            for (const GroundSurface& s : world.m_ground->Surfaces())
                if (s.texture && s.texture->GetSurface()) out.insert(s.texture->GetSurface());
        return out;
    }

    // The pictures an actor's body may show in its action: one of each motion.
    static std::vector<SprWriterRgbaImage> CreaturePictures(const CGameActor& actor) {
        std::vector<SprWriterRgbaImage> out;
        for (int motion = 0;; ++motion) {
            SprWriterRgbaImage p = SampleCreaturePicture(actor.GetJob(), actor.m_action, motion);
            if (p.pixels.empty()) break;
            out.push_back(std::move(p));
        }
        return out;
    }

    // Every head of the sample in every hair colour.
    static std::vector<SprWriterRgbaImage> HeadPictures() {
        std::vector<SprWriterRgbaImage> out;
        for (int number = 1;; ++number) {
            if (SampleHeadPicture(number, 0).pixels.empty()) break;
            for (int dye = 0; dye <= 8; ++dye) out.push_back(SampleHeadPicture(number, dye));
        }
        return out;
    }

    // How far the ground drawn at an actor's point may lie from the point on the map's height grid, in units:
    // the ground's faces and the grid's heights between its corners meet within a fraction of one.
    static constexpr float kGroundSlack = 1.0f;

    // The ground as the frame drew it at the actor's point: the point its nearest face shows there is the
    // cell's point on the map's height grid.
    static void CheckGroundAt(const std::vector<const RecordedFace*>& ground, const ScreenPoint& at,
                              const C3dVector& cellPoint, const C3dMatrix& view) {
        C3dVector seen;
        ASSERT_TRUE(framecheck::PointAt(ground, at.x, at.y, view, seen))
            << "no ground drawn at " << at.x << "," << at.y;
        const float off = (seen - cellPoint).Length();
        EXPECT_LE(off, kGroundSlack) << "the ground drawn at the actor's point " << at.x << "," << at.y << " shows "
                                     << seen.x << "," << seen.y << "," << seen.z << ", " << off
                                     << " units from its cell's point " << cellPoint.x << "," << cellPoint.y << ","
                                     << cellPoint.z;
    }

    // How far apart on the screen the ends of a level line must be drawn to be judged, how far off one row
    // they may be, and the least number of lines a frame must show: a camera rolled by a degree draws the
    // ends of a 50-pixel line almost a pixel apart.
    static constexpr float kLevelWidth = 50, kLevelSlack = 0.5f;
    static constexpr int kLevelLines = 10;

    // The ground as the frame drew it is level across the line of sight, as a camera that does not roll
    // shows it: the drawn ground vertices, taken back to the points of the map they show, that lie at one
    // height on one line at right angles to the line of sight are drawn on one screen row.
    static void CheckGroundLevel(const std::vector<const RecordedFace*>& ground, const C3dMatrix& view,
                                 const C3dVector& sight) {
        const float length = std::hypot(sight.x, sight.z);
        ASSERT_GT(length, 0) << "a line of sight straight down";
        const float ahead[2] = {sight.x / length, sight.z / length};
        // A line: the points of one height (to 0.05 units) as far ahead along the sight (to 0.05 units); the
        // leftmost and the rightmost drawn vertex on it.
        struct Line {
            TLVertex left, right;
            bool any = false;
        };
        std::map<std::pair<long, long>, Line> lines;
        for (const RecordedFace* f : ground)
            for (const TLVertex& v : f->v) {
                const C3dVector at = framecheck::Unproject(v.x, v.y, v.rhw, view);
                Line& line =
                    lines[{std::lround(at.y / 0.05f), std::lround((at.x * ahead[0] + at.z * ahead[1]) / 0.05f)}];
                if (!line.any || v.x < line.left.x) line.left = v;
                if (!line.any || v.x > line.right.x) line.right = v;
                line.any = true;
            }
        int judged = 0, tilted = 0;
        std::ostringstream worst;
        float worstOff = 0;
        for (const auto& entry : lines) {
            const Line& line = entry.second;
            const float wide = line.right.x - line.left.x, off = line.right.y - line.left.y;
            if (wide < kLevelWidth) continue;
            ++judged;
            if (std::abs(off) <= kLevelSlack) continue;
            ++tilted;
            if (std::abs(off) <= std::abs(worstOff)) continue;
            worstOff = off;
            worst.str("");
            worst << "the line at height " << entry.first.first * 0.05f << " from " << line.left.x << "," << line.left.y
                  << " to " << line.right.x << "," << line.right.y << ", " << off << " rows over " << wide
                  << " pixels (" << std::atan2(off, wide) * 180 / 3.14159265f << " degrees)";
        }
        EXPECT_EQ(tilted, 0) << "the ground drawn tilted: " << tilted << " of its " << judged
                             << " level lines across the line of sight off one row, " << worst.str();
        EXPECT_GE(judged, kLevelLines) << "level lines of the ground drawn " << kLevelWidth << " pixels wide or more";
    }

    // The actors, the map's effects and the windows of a frame. Counted in the run's totals when judged is
    // given, which then keeps the actors' pictures' quads.
    void JudgeFrame(CWorld& world, const C3dMatrix& view, const std::vector<RecordedFace>& faces, Judged* judged) {
        const std::vector<framecheck::Quad> quads = framecheck::Quads(faces);
        const framecheck::Picture behind = framecheck::BackBuffer();
        const std::set<TextureHandle> groundTextures = GroundTextures(world);
        const std::vector<const RecordedFace*> ground = framecheck::FacesOf(faces, groundTextures);
        ASSERT_FALSE(ground.empty()) << "no ground in the frame";
        C3dVector sight;
        GetView()->GetEyeDirection(sight);
        CheckGroundLevel(ground, view, sight);
        std::vector<const framecheck::Quad*> pictured;
        const auto sprite = [&](const CRenderObject& actor, const framecheck::SpriteLook& look) {
            float cell = 0;
            C3dVector cellPoint;
            const ScreenPoint at = CellPoint(world, actor, view, &cell, &cellPoint);
            CheckGroundAt(ground, at, cellPoint, view);
            framecheck::CheckSpriteAt(faces, quads, behind, at, cell, look, pictured);
        };
        for (CGameActor* actor : world.m_actors) {
            SCOPED_TRACE("actor " + std::to_string(actor->m_id) + " job " + std::to_string(actor->GetJob()));
            float cell = 0;
            C3dVector cellPoint;
            const ScreenPoint at = CellPoint(world, *actor, view, &cell, &cellPoint);
            if (!OnScreen(at)) continue;
            if (auto* model = dynamic_cast<CModelActor*>(actor)) {
                if (judged) ++g_run->models;
                CheckGroundAt(ground, at, cellPoint, view);
                std::set<TextureHandle> textures;
                if (model->m_meshes.Res())
                    for (const auto& t : model->m_meshes.Res()->Textures())
                        if (t.texture) textures.insert(t.texture->GetSurface());
                // The sample's stone, a body of boxes at a player's size, stands some 7 units up the
                // screen through this camera and covers some 70 square units; a 2 x 20 card seen
                // edge-on covers under 10, the stone laid on its back some 15 and stands not at all.
                framecheck::CheckModelAt(framecheck::FacesOf(faces, textures), at, 8, 16, 40, 6);
            } else if (dynamic_cast<CNpcActor*>(actor)) {
                if (judged) ++g_run->sprites;
                framecheck::SpriteLook look{};
                SampleCreatureSize(actor->GetJob(), &look.bodyWidth, &look.bodyHeight);
                look.shadowWidth = kSampleShadowWidth, look.shadowHeight = kSampleShadowHeight;
                look.bodyPictures = CreaturePictures(*actor);
                EXPECT_FALSE(look.bodyPictures.empty()) << "no picture of action " << actor->m_action;
                sprite(*actor, look);
            }
        }
        {
            SCOPED_TRACE("the user's player");
            if (judged) ++g_run->players;
            framecheck::SpriteLook look{kSampleBodyWidth,  kSampleBodyHeight,  kSampleHeadWidth,
                                        kSampleHeadHeight, kSampleShadowWidth, kSampleShadowHeight};
            look.bodyPictures = {SampleBodyPicture()};
            look.headPictures = HeadPictures();
            sprite(*world.m_player, look);
        }
        CheckMapEffects(world, view, faces, judged != nullptr);
        CheckWindows(faces, judged != nullptr);
        if (judged)
            for (const framecheck::Quad* q : pictured) judged->pictures.push_back(q->first);
    }

    // A fault planted in a copy of the frame's faces, as the device would have kept the frame had the
    // program drawn it so, and the words of the verdict that must name it.
    struct Planting {
        std::vector<RecordedFace> faces;
        const Judged* judged;
        std::set<TextureHandle> ground, chatTiles;
        C3dMatrix view;
    };
    struct PlantedFault {
        const char* fault;
        void (*plant)(Planting&);
        const char* caught;
    };

    // The four corners of the quad drawn by the two faces from first on, changed by change.
    template <typename Change>
    static void ChangeQuad(std::vector<RecordedFace>& faces, std::size_t first, Change change) {
        RecordedFace &a = faces[first], &b = faces[first + 1];
        TLVertex tl = a.v[0], tr = a.v[1], bl = a.v[2], br = b.v[2];
        change(tl, tr, bl, br);
        a.v[0] = tl, a.v[1] = tr, a.v[2] = bl;
        b.v[0] = tr, b.v[1] = bl, b.v[2] = br;
    }
    template <typename Change>
    static void ChangePictures(Planting& p, Change change) {
        for (std::size_t first : p.judged->pictures) ChangeQuad(p.faces, first, change);
    }

    static const std::vector<PlantedFault>& PlantedFaults() {
        static const std::vector<PlantedFault> faults = {
            {"every sprite's vertical texture coordinate flipped",
             [](Planting& p) {
                 ChangePictures(p, [](TLVertex& tl, TLVertex& tr, TLVertex& bl, TLVertex& br) {
                     std::swap(tl.tv, bl.tv), std::swap(tr.tv, br.tv);
                 });
             },
             "reads upside down"},
            {"every sprite mirrored",
             [](Planting& p) {
                 ChangePictures(p, [](TLVertex& tl, TLVertex& tr, TLVertex& bl, TLVertex& br) {
                     std::swap(tl.tu, tr.tu), std::swap(bl.tu, br.tu);
                 });
             },
             "reads mirrored"},
            {"every sprite at alpha 0",
             [](Planting& p) {
                 ChangePictures(p, [](TLVertex& tl, TLVertex& tr, TLVertex& bl, TLVertex& br) {
                     for (TLVertex* v : {&tl, &tr, &bl, &br}) v->diffuse &= 0x00FFFFFFu;
                 });
             },
             "of its picture's opaque pixels"},
            {"the chat window's tiles at alpha 128",
             [](Planting& p) {
                 for (RecordedFace& f : p.faces)
                     if (p.chatTiles.count(f.texture))
                         for (TLVertex& v : f.v) v.diffuse = (v.diffuse & 0x00FFFFFFu) | 0x80000000u;
             },
             "where the body is opaque"},
            {"the ground drawn 10 units too high",
             [](Planting& p) {
                 for (RecordedFace& f : p.faces)
                     if (p.ground.count(f.texture))
                         for (TLVertex& v : f.v) {
                             C3dVector at = framecheck::Unproject(v.x, v.y, v.rhw, p.view);
                             at.y -= 10;  // heights grow downward
                             g_renderer->ProjectVertex(at, p.view, v);
                         }
             },
             "the ground drawn at the actor's point"},
        };
        return faults;
    }

    // The frame's judges on the frame with each planted fault: each must fail, naming it.
    void CheckPlantedFaults(CWorld& world, const C3dMatrix& view, const std::vector<RecordedFace>& faces,
                            const Judged& judged) {
        ASSERT_FALSE(judged.pictures.empty());
        Planting base{faces, &judged, GroundTextures(world), {}, view};
        const UIWindow* chat = windowMgr.GetWindowById(WID_CHAT);
        ASSERT_TRUE(chat && chat->m_show && chat->m_surface) << "no chat window drawn";
        for (const C3dTexture* tile : chat->m_surface->GetTiles())
            if (tile && tile->GetSurface()) base.chatTiles.insert(tile->GetSurface());
        for (const PlantedFault& fault : PlantedFaults()) {
            Planting planted = base;
            fault.plant(planted);
            ::testing::TestPartResultArray results;
            {
                const ::testing::ScopedFakeTestPartResultReporter reporter(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
                JudgeFrame(world, view, planted.faces, nullptr);
            }
            bool named = false;
            for (int i = 0; i < results.size(); ++i)
                named = named || std::strstr(results.GetTestPartResult(i).message(), fault.caught) != nullptr;
            EXPECT_TRUE(named) << "the frame check lets " << fault.fault << " through: none of its " << results.size()
                               << " failures says \"" << fault.caught << "\""
                               << (results.size() > 0
                                       ? std::string(", the first: ") + results.GetTestPartResult(0).message()
                                       : std::string());
        }
    }

    // The effects the map started on the player and the merchant are drawn over their cells.
    void CheckMapEffects(CWorld& world, const C3dMatrix& view, const std::vector<RecordedFace>& faces, bool count) {
        const struct {
            std::uint32_t owner;
            int effect;
        } kMapEffects[] = {{SampleWorld::kAccountId, SampleWorld::kPlayerEffect},
                           {SampleWorld::kMerchantId, SampleWorld::kMerchantEffect},
                           {SampleWorld::kMerchantId, SampleWorld::kMerchantAura}};
        for (const auto& e : kMapEffects) {
            SCOPED_TRACE("effect " + std::to_string(e.effect) + " on " + std::to_string(e.owner));
            const CRenderObject* owner = e.owner == SampleWorld::kAccountId
                                             ? static_cast<CRenderObject*>(world.m_player)
                                             : world.FindActor(e.owner);
            ASSERT_NE(owner, nullptr);
            const EffectTextures textures = TexturesOf(world.m_objects, owner, e.effect, false);
            if (textures.own.empty()) continue;  // no primitive of its own (an animation file)
            float cell = 0;
            const ScreenPoint at = CellPoint(world, *owner, view, &cell);
            // Over the cell: the faces together reach within a cell of its point on the ground.
            framecheck::Box all;
            for (const RecordedFace* f : framecheck::FacesOf(faces, textures.own))
                for (const TLVertex& v : f->v) all.Add(v);
            if (all.Empty()) continue;
            if (count) ++g_run->mapEffects;
            EXPECT_LE(all.DistanceTo(at.x, at.y), cell * at.unitX)
                << "drawn at " << all.Text() << ", the cell at " << at.x << "," << at.y;
        }
    }

    // A window's body hides the scene: every pixel of it but the gaps its pictures leave open and its
    // translucent box, and wherever its own surface is opaque (its translucent box's lines included).
    void CheckWindows(const std::vector<RecordedFace>& faces, bool count) {
        const framecheck::TwoComposites two = framecheck::CompositeTwice(faces);
        for (const auto& window : windowMgr.GetLiveWindows()) {
            if (!window->m_show) continue;
            SCOPED_TRACE("window " + std::to_string(window->m_id) + " at " + std::to_string(window->m_x) + "," +
                         std::to_string(window->m_y) + " " + std::to_string(window->m_w) + " x " +
                         std::to_string(window->m_h));
            if (count) ++g_run->windows;
            if (dynamic_cast<UINameLabel*>(window.get())) continue;
            CheckOpaqueBody(*window, two);
            int left = window->m_x, top = window->m_y, right = left + window->m_w, bottom = top + window->m_h;
            framecheck::Picture drawn = two.drawn;
            const auto open = [&](int x, int y) {
                if (x >= 0 && y >= 0 && x < drawn.width && y < drawn.height)
                    drawn.pixels[static_cast<std::size_t>(y) * drawn.width + x] = two.tinted.At(x, y);
            };
            for (const Gap& gap : kGaps)
                if (windowMgr.GetWindowById(gap.window) == window.get()) {
                    if (gap.cutCorners) open(left, top), open(right - 1, top);
                    top += gap.top, left += gap.left, right -= gap.right, bottom -= gap.bottom;
                }
            TransBox box{};
            if (window->GetTransBoxInfo(&box) || window->GetTransBoxInfo2(&box))
                for (int y = box.y; y < box.y + box.h; ++y)
                    for (int x = box.x; x < box.x + box.w; ++x) open(x, y);
            const framecheck::Difference d = framecheck::Differ(drawn, two.tinted, left, top, right, bottom);
            EXPECT_EQ(d.count, 0) << "the scene shows through " << d.count << " pixels of the body, the first at "
                                  << d.x << "," << d.y;
        }
    }

    // The pixels the window's surface holds opaque, with their neighbours (a texel's edge may sample its
    // neighbour), hide the scene where the frame shows them. (The basic window is drawn from its parts, not
    // its surface.)
    static void CheckOpaqueBody(const UIWindow& window, const framecheck::TwoComposites& two) {
        if (!window.m_surface || !window.m_surface->GetPixels() || &window == windowMgr.GetWindowById(WID_BASICINFO))
            return;
        const CDibSurface& surface = *window.m_surface;
        const int w = std::min<int>(window.m_w, static_cast<int>(surface.GetWidth()));
        const int h = std::min<int>(window.m_h, static_cast<int>(surface.GetHeight()));
        const auto opaque = [&](int x, int y) {
            return (surface.GetPixels()[static_cast<std::size_t>(y) * surface.GetWidth() + x] & 0xFFFFFFu) !=
                   (kKeyColour & 0xFFFFFFu);
        };
        int inside = 0;
        framecheck::Difference d;
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                bool solid = true;
                for (int dy = -1; dy <= 1 && solid; ++dy)
                    for (int dx = -1; dx <= 1 && solid; ++dx) solid = opaque(x + dx, y + dy);
                const int sx = window.m_x + x, sy = window.m_y + y;
                if (!solid || sx < 0 || sy < 0 || sx >= two.drawn.width || sy >= two.drawn.height) continue;
                ++inside;
                if (two.drawn.At(sx, sy) != two.tinted.At(sx, sy) && d.count++ == 0) d.x = sx, d.y = sy;
            }
        EXPECT_EQ(d.count, 0) << "the scene shows through " << d.count << " of the " << inside
                              << " pixels where the body is opaque, the first at " << d.x << "," << d.y;
    }

    // The effects in turn: each asked for in a chat line, then judged in the
    // first frames that draw it, then the next once it is gone.
    void StepEffects(CWorld& world, const C3dMatrix& view) {
        FrameRun& run = *g_run;
        if (run.turn >= kScreenEffectCount * kOwners) {
            if (PlayOn(world)) SendMsg(MM_QUIT, 0, 0, 0);
            return;
        }
        const ScreenEffect& effect = kScreenEffects[run.turn / kOwners];
        const int ownerIndex = static_cast<int>(run.turn % kOwners);
        CGameActor* monster = world.FindActor(SampleWorld::kFirstMonsterId);
        const CRenderObject* owner = ownerIndex == 0 ? static_cast<CRenderObject*>(world.m_player) : monster;
        if (!run.launched) {
            // The one before is gone first (its textures would tell nothing of this one).
            if (++run.waited <= kEffectWait && ScreenPrimitiveAlive(world)) return;
            run.launched = true;
            run.waited = run.judged = 0;
            WindowState().m_chatText = "show effect " + std::to_string(effect.id);
            if (ownerIndex == 1) WindowState().m_chatText += " on " + std::to_string(SampleWorld::kFirstMonsterId);
            SendTypedChatLine(true);
            return;
        }
        SCOPED_TRACE("effect " + std::to_string(effect.id) + (ownerIndex == 0 ? " on the player" : " on a monster"));
        int drawn = 0;
        if (owner) {
            const EffectTextures textures = TexturesOf(world.m_objects, owner, effect.id, true);
            float cell = 0;
            ScreenPoint at = CellPoint(world, *owner, view, &cell);
            at.y -= effect.lift;
            // The owner may be half a step between cells.
            drawn = framecheck::CheckFacesNear(CDrawRecorder::LastScene(), textures.own, at,
                                               effect.margin + framecheck::kFootCells * cell * at.unitY);
        }
        if (drawn > 0) ++run.judged, ++run.drawnFrames[run.turn / kOwners][ownerIndex];
        if (run.judged >= kEffectFrames || (run.judged == 0 && ++run.waited > kEffectWait) ||
            (run.judged > 0 && drawn == 0)) {
            ++run.turn;
            run.launched = false;
            run.waited = 0;
        }
    }
};

CMode* MakeMode(int type) {
    if (type == MODE_GAME) return new CheckedGame;
    auto* login = new CheckedLogin;
    login->SendMsg(MM_SET_ID, reinterpret_cast<std::intptr_t>("player1"), 0, 0);
    login->SendMsg(MM_SET_PASSWORD, reinterpret_cast<std::intptr_t>("sesame"), 0, 0);
    return login;
}

// The program's start-up on the native device, in a folder of the run's own holding the sample archive.
void StartProgram() {
    char folder[] = "/tmp/qv-frame-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_TRUE(SetCurrentFolder(folder));
    RegisterResourceTypes();
    ArchiveWriter archive(0x200);
    AddSampleEntries(archive);
    ASSERT_TRUE(archive.WriteFile("data.dpk"));
    g_fileSystem.AddArchive("data.dpk");
    CClientInfo::Load("clientinfo.xml");
    // The windows' scripts call functions the program's start-up registers (a part of the Windows
    // program only): here they take what they are given and do nothing.
    static const char kStartupFunctions[] = "function SetSubChatWndList(...) end\nfunction SetSubChatWndOption(...) end\n"
                                            "function c_AddSkillList(...) end\n";
    g_session.GetScriptMgr()->RunText("start-up functions", kStartupFunctions, sizeof kStartupFunctions - 1);
    g_session.Init();
    static char window;  // the native device's silent window: any handle that is not null
    const std::uint8_t hardware[16] = {};
    ASSERT_GE(g_3dDevice.Init(reinterpret_cast<HWND__*>(&window), nullptr, hardware, 640, 480, 16, 0,
                              DEVICE_BACKBUFFER),
              0);
    g_renderer = g_3dDevice.CreateRenderer();
    g_soundMode = 0;
    SetTickRate(60);
    g_frameSkip = 0;  // one tick a frame: an effect lives as many frames as ticks, however slow a frame
    windowMgr.SetScreenSize(640, 480);
    windowMgr.LoadUIRectInfo();  // none stored yet: every window's placement record at its default
    windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
        ADD_FAILURE() << "box: " << (text ? text : "");
        return nullptr;
    });
    g_grannyMgr.Init();
    InitTrigTables();
    // As the program's shut-down does: the resources, then the textures they held.
    std::atexit([] {
        CResMgr::GetInstance()->UnloadAll();
        g_texMgr.DeleteAll();
    });
}

TEST(SampleFrameCheck, TheSampleWorldEnteredThroughTheLoginDrawsWhatAPlayerSees) {
    StartProgram();
    SampleWorld world;
    ASSERT_TRUE(world.Listening());
    world.Start();
    FrameRun run;
    run.start = SystemTickMs();
    run.world = &world;
    g_run = &run;
    g_initialLoginState = LS_CONNECT_ACCOUNT;
    g_serverAddress = "127.0.0.1";
    g_serverPort = std::to_string(world.AccountPort());
    g_modeMgr.SetModeFactory(MakeMode);
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    CConnection::GetInstance()->Disconnect();
    world.Stop();
    g_run = nullptr;

    EXPECT_EQ(run.failure, "");
    EXPECT_TRUE(run.checked);
    EXPECT_EQ(run.sprites, SampleWorld::kMonsterCount);  // two sprite monsters and the merchant
    EXPECT_EQ(run.models, 1);
    EXPECT_EQ(run.players, 1);
    EXPECT_GT(run.windows, 0);
    EXPECT_GT(run.mapEffects, 0);
    for (std::size_t i = 0; i < kScreenEffectCount; ++i)
        for (int owner = 0; owner < kOwners; ++owner)
            EXPECT_GT(run.drawnFrames[i][owner], 0)
                << "effect " << kScreenEffects[i].id << (owner == 0 ? " on the player" : " on a monster")
                << " was never drawn";

    // The sample's one new server, with its one player, as the sample's texts put it.
    EXPECT_EQ(run.serverLine, "[New] Sample world (1 online)");
    EXPECT_GT(run.waterCells, 0) << "the sample map has its pond";
    // The monsters' blows lowered the HP the program keeps and draws, and the last "hp" the server
    // sent is what the program holds; the three falls were worth a level of each kind.
    EXPECT_LT(run.hpAfterFight, 120);
    EXPECT_GT(run.hpAfterFight, 0);
    // The gauge's bar, 135 wide, spans its 4-pixel ends and (135 - 8) x percent / 100 pixels between them:
    // x 0 to 134 when full, and no pixel of it stays right of where it ends.
    const auto tail = [](int hp) { return std::max(0, 4 + 127 * (hp * 100 / 120) / 100 + 3 - 114); };
    EXPECT_EQ(run.hpGaugeFull, 20);
    EXPECT_EQ(run.hpGaugeFirstBlow, tail(run.hpFirstBlow)) << "the HP gauge at " << run.hpFirstBlow << " of 120";
    EXPECT_EQ(run.hpGaugeHurt, tail(run.hpAfterFight)) << "the HP gauge at " << run.hpAfterFight << " of 120";
    EXPECT_EQ(g_session.m_baseLevel, 2);
    EXPECT_EQ(g_session.m_jobLevel, 2);
    EXPECT_EQ(g_session.GetStatusValue(1), 6) << "16 base experience of the 10 level 1 needs";
    EXPECT_EQ(g_session.GetStatusValue(22), 24);
    // A tonic gives 30 HP back, never above the maximum, and one is left.
    EXPECT_EQ(run.hpAfterTonic, std::min(120, run.hpAfterFight + 30));
    EXPECT_EQ(run.hpGaugeTonic, tail(run.hpAfterTonic)) << "the HP gauge at " << run.hpAfterTonic << " of 120";
    EXPECT_EQ(run.tonicsLeft, 1);
    EXPECT_EQ(run.tabs[0], std::vector<int>{2}) << "the usable items";
    EXPECT_EQ(run.tabs[1], std::vector<int>{3}) << "the equipment";
    // A red tonic weighs 7, the knife 60: two tonics and a knife bought, then one tonic drunk.
    EXPECT_EQ(run.weightBought, 74);
    EXPECT_EQ(run.weightAfterTonic, 67);
    // The merchant offers for the tonic and the knife; the last tonic sold back for 25: the knife is
    // carried, and the money is 25 more.
    EXPECT_EQ(run.sellOffers, 2);
    EXPECT_EQ(g_session.GetInventoryItem(2).m_itemIndex, 0);
    EXPECT_EQ(g_session.GetStatusValue(24), 60);
    EXPECT_EQ(g_session.m_money, run.moneyBeforeSale + 25);
    // Worn, the knife is in the weapon's slot and no longer carried, and the player holds it; taken off,
    // it is carried again and the hand is empty.
    EXPECT_EQ(run.playStep, 11);
    const std::vector<std::string> events = world.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "wear 3"), 1) << "the wear requests";
    EXPECT_EQ(run.worn.slotItem, 1201);
    EXPECT_FALSE(run.worn.carried);
    EXPECT_EQ(run.worn.look, 1201);
    EXPECT_EQ(run.worn.weapon, 1201);
    EXPECT_EQ(run.takenOff.slotItem, 0);
    EXPECT_TRUE(run.takenOff.carried);
    EXPECT_EQ(run.takenOff.look, 0);
    EXPECT_EQ(run.takenOff.weapon, 0);
}

}  // namespace
