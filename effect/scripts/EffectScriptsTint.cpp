// Effects on the owner itself: a tint from the preset colour kept in m_pos
// (x red, y green, z blue) with fading copies of a player left behind, and
// the column of status icons at the right edge of the screen.
#include <memory>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/player/Afterimage.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptTextures.h"
#include "engine/render/Renderer.h"
#include "session/Session.h"
#include "session/WindowLink.h"

namespace {

enum class CopyClass { kPlain, kLingering, kWeapon };

// How the afterimage scripts differ: the copy, how often one is made, the life that makes one on
// every call (0: none) and whether x -1 and -2 are the flicker and the plain tint.
struct AfterimageRule {
    CopyClass copy;
    int interval;  // 0: frame 0 only
    int everyCallLife;
    bool specials;
};

constexpr AfterimageRule kShadowRule = {CopyClass::kPlain, 5, 30, true};
constexpr AfterimageRule kLingerRule = {CopyClass::kLingering, 20, 41, false};
constexpr AfterimageRule kWeaponRule = {CopyClass::kWeapon, 5, 30, false};
constexpr AfterimageRule kOnceRule = {CopyClass::kLingering, 0, 0, false};

bool OnInterval(int frame, int interval) { return interval == 0 ? frame == 0 : frame % interval == 0; }

std::unique_ptr<CPlayerAfterimage> MakeCopy(const CPlayerActor& player, CopyClass copy) {
    switch (copy) {
    case CopyClass::kLingering: return std::make_unique<CPlayerAfterimage2>(player);
    case CopyClass::kWeapon: return std::make_unique<CPlayerAfterimage3>(player);
    default: return std::make_unique<CPlayerAfterimage>(player);
    }
}

// A copy of the owner (a player) into the world, after prepare has tinted it.
template <class Prepare> void LeaveCopy(CRenderObject* owner, CopyClass copy, Prepare prepare) {
    const auto* player = dynamic_cast<const CPlayerActor*>(owner);
    if (!player) return;
    std::unique_ptr<CPlayerAfterimage> image = MakeCopy(*player, copy);
    prepare(*image);
    ActorHost().AddWorldObject(image.release());
}

}  // namespace

// The tint and the copies of one afterimage script step.
static void AfterimageStep(CEffect& effect, const AfterimageRule& rule) {
    CRenderObject* owner = effect.m_owner;
    const int red = static_cast<int>(effect.m_pos.x);
    const int green = static_cast<int>(effect.m_pos.y);
    const int blue = static_cast<int>(effect.m_pos.z);
    if (owner && owner->m_colorLocked) {
        // A saved colour: the preset and it averaged.
        const int r = (red + owner->m_overrideColor[1]) >> 1;
        const int g = (green + owner->m_overrideColor[2]) >> 1;
        const int b = (blue + owner->m_overrideColor[3]) >> 1;
        owner->SetColor(-1, r, g, b);
        if (effect.m_frame == 9998) effect.m_frame = 0;
        if (OnInterval(effect.m_frame, rule.interval))
            LeaveCopy(owner, rule.copy, [&](CPlayerAfterimage& image) { image.SetColor(-1, r, g, b); });
        return;
    }
    if (effect.m_frame == 9998) effect.m_frame = 0;
    if (rule.specials && effect.m_pos.x == -1.0f) {
        if (ActorRandom() % 14 == 0) effect.TintOwner(250, 250, 250);
        else effect.TintOwner(250, 200, 200);
        return;
    }
    if (rule.specials && effect.m_pos.x == -2.0f) {
        effect.TintOwner(250, 250, 200);
        return;
    }
    effect.TintOwner(red, green, blue);
    const bool everyCall = rule.everyCallLife != 0 && effect.m_life == rule.everyCallLife;
    if (!everyCall && !OnInterval(effect.m_frame, rule.interval)) return;
    LeaveCopy(owner, rule.copy, [&](CPlayerAfterimage& image) { image.SendMsg(&effect, 0, red, green, blue); });
}

void CEffect::Script166() { AfterimageStep(*this, kShadowRule); }
void CEffect::Script792() { AfterimageStep(*this, kLingerRule); }
void CEffect::Script925() { AfterimageStep(*this, kWeaponRule); }
void CEffect::Script824() { AfterimageStep(*this, kOnceRule); }

void CEffect::Script164() {
    if (m_frame == 99999998) m_frame = 0;
    if (m_level != 0) {
        m_level = 0;
        m_frame = 0;
        SendMsg(this, AM_DROP_PRIMITIVES, 100, 0, 0);
    }
    if (m_frame != 0) return;
    SessionWindowState& link = WindowState();
    for (std::int32_t& slot : link.m_stateIconOrder) slot = -1;
    constexpr int kShownRoom = SessionWindowState::kStateIconSlots - 1;
    int shown = 0;
    const int w = g_renderer ? g_renderer->GetWidth() : 0;
    const int h = g_renderer ? g_renderer->GetHeight() : 0;
    int column = 0, row = 0, inColumn = 0;
    const std::vector<UserStateIcon> states = link.m_userStateIcons;
    for (int kind = 0; kind <= 4; ++kind) {
        for (const UserStateIcon& entry : states) {
            const int state = entry.stateId == 42 ? 12 : entry.stateId;
            const char* name = GetStateIconTexture(state, kind);
            if (!name || !*name) continue;
            bool listed = false;
            for (int i = 0; i < shown; ++i) listed = listed || link.m_stateIconOrder[i] == state;
            if (listed) continue;
            if (inColumn * 35 + 150 < h - 50) {
                row += 35;
            } else {
                inColumn = 0;
                column -= 45;
                row = 35;
            }
            if (CEffectPrimitive* p = SpawnPrimitive(0, 0.0f, 0.0f, 0.0f)) {
                p->m_flags = 4;
                p->m_motion = 0;
                p->m_life = 99999999;
                p->m_halfWidth = 16.0f;
                p->m_heightSize = 16.0f;
                p->m_ownerOffset.x = static_cast<float>(w + column - 32);
                p->m_ownerOffset.y = static_cast<float>(row + 150);
                p->m_ring[0].active = 'b';
                p->m_ring[0].startAngle = static_cast<std::int16_t>(state);
                const char* const textures[2] = {name, "effect\\white02.bmp"};
                SetPrimitiveTextures(*p, textures, 2);
            }
            if (shown < kShownRoom) {
                link.m_stateIconOrder[shown++] = state;
                ++inColumn;
            }
        }
    }
}
