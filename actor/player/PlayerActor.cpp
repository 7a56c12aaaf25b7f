// The player's appearance: the eight layers' resource names from the job,
// sex, hair, weapon, accessories and shield, the palettes and the layer order.
#include "actor/player/PlayerActor.h"

#include <string>

#include "actor/ActorOptions.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "session/tables/EquipClasses.h"
#include "session/tables/JobTableRows.h"
#include "session/tables/JobTables.h"
#include "ui/UIWindowMgr.h"

namespace {

// "인간족\"
constexpr char kHumanFolder[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\";
// "_검광" and "_발광": the weapon trail and the glow.
constexpr char kTrailWord[] = "_\xB0\xCB\xB1\xA4";
constexpr char kGlowWord[] = "_\xB9\xDF\xB1\xA4";

// The operator sprites: [second operator set][layer 5][male] ACT / SPR names without extension.
// "인간족\몸통\여\운영자2_여", "인간족\몸통\남\운영자2_남", "인간족\몸통\여\운영자_여", "인간족\몸통\남\운영자_남"
// and the weapons "인간족\운영자\운영자2_여_검" and so on.
constexpr const char* kOperatorBody[2][2] = {
    {"\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBF\xEE\xBF\xB5\xC0\xDA_\xBF\xA9",
     "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2"},
    {"\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBF\xEE\xBF\xB5\xC0\xDA" "2_\xBF\xA9",
     "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xBF\xEE\xBF\xB5\xC0\xDA" "2_\xB3\xB2"},
};
constexpr const char* kOperatorWeapon[2][2] = {
    {"\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA_\xBF\xA9_\xB0\xCB",
     "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2_\xB0\xCB"},
    {"\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA" "2_\xBF\xA9_\xB0\xCB",
     "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA" "2_\xB3\xB2_\xB0\xCB"},
};

// Unlike CostumeJob this ignores the mount bit, so weapon and shield layers can be skipped while
// the body keeps its own job.
bool CostumeBits(std::uint32_t option) { return IsOptionBit12(option) || IsOptionBit16(option) || IsOptionBit18(option); }

const char* SessionWord(const std::vector<const char*>& table, int index) { return TableEntry(table, index, ""); }

// The item-id classes of the dual-wield rule.
int DualClass(int id) {
    // Class 0 means an empty hand or an id outside these ranges. Ranges include both ends.
    if ((id >= 1100 && id <= 1149) || (id >= 13400 && id <= 13499)) return 1;
    if ((id >= 1200 && id <= 1249) || (id >= 13000 && id <= 13099)) return 2;
    if (id >= 1300 && id <= 1349) return 3;
    return 0;
}

}  // namespace

bool IsJobOneOf(int job, std::initializer_list<int> jobs) {
    for (const int j : jobs)
        if (j == job) return true;
    return false;
}

// Bit 12 wins over the others and applies even while mounted. Bits 16 and 18 give way to the mount
// bit, which leaves the job as it was.
int CostumeJob(int job, std::uint32_t option) {
    if (IsOptionBit12(option)) return 22;
    if (IsOptionBit16(option) && !IsMountBit15(option)) return 26;
    if (IsOptionBit18(option) && !IsMountBit15(option)) return 27;
    return job;
}

// A lone weapon in the high half is moved to the low one, so (0, 1301) gives the single kind 6.
// The pair (1201, 1101) has classes 2 and 1 and gives 28. A low id without a class gives 0,
// whatever the high one is.
int DualWieldKind(int low, int high) {
    if (low == 0) {
        low = high;
        high = 0;
    }
    const int b = DualClass(high);
    switch (DualClass(low)) {
    case 1: return b == 1 ? 26 : b == 3 ? 30 : 2;
    case 3: return b == 3 ? 27 : 6;
    case 2: return b == 2 ? 25 : b == 1 ? 28 : b == 3 ? 29 : 1;
    default: return 0;
    }
}

// The rules run in order and each sees the kind left by the one before. Job 17 turns kind 7 into 2
// and kind 6 into 1, while job 6 turns both into 2. A pair not listed keeps its kind.
int AdjustWeaponKind(int job, int kind) {
    if (kind == 5 && IsJobOneOf(job, {2, 9, 16, 4003, 4010, 4017, 4025, 4032, 4039})) kind = 10;
    if ((kind == 6 || kind == 7 || kind == 8) && IsJobOneOf(job, {6, 4007, 4029})) kind = 2;
    if ((kind == 7 || kind == 8) && IsJobOneOf(job, {12, 17, 4013, 4018, 4035, 4040})) kind = 2;
    if (kind == 6 && IsJobOneOf(job, {17, 4018, 4040})) kind = 1;
    return kind;
}

// Every nonzero result of DualWieldKind lies in these ranges, so a recognised pair has a trail.
bool IsTrailKind(int kind) {
    return (kind >= 1 && kind <= 7) || (kind >= 16 && kind <= 18) || (kind >= 25 && kind <= 30);
}

// Both vectors get their full length here, which the bounds checks against kLayerCount rely on.
CPlayerActor::CPlayerActor() : m_sprLayers(kLayerCount), m_actLayers(kLayerCount) { m_isPlayerObject = 1; }

CPlayerActor::~CPlayerActor() { HideDualGauge(); }

// An index out of range gives null instead of reading past the vector, so callers must test the
// result.
CSprRes* CPlayerActor::GetLayerSpr(int layer) const {
    return layer >= 0 && layer < kLayerCount ? m_sprLayers[static_cast<std::size_t>(layer)].As<CSprRes>() : nullptr;
}

CActRes* CPlayerActor::GetLayerAct(int layer) const {
    return layer >= 0 && layer < kLayerCount ? m_actLayers[static_cast<std::size_t>(layer)].As<CActRes>() : nullptr;
}

namespace {

// The operator's fixed layer name, or null when the layer keeps its own.
const char* OperatorName(std::uint32_t id, int sex, int layer, const char* extension, std::string& out) {
    // The returned pointer points into out, so the caller's string must live until the layer is
    // loaded.
    if (!IsYellowAccount(id) || (layer != kLayerBody && layer != kLayerWeapon)) return nullptr;
    const int set = IsOperator2Account(id) ? 1 : 0;
    out = std::string(layer == kLayerBody ? kOperatorBody[set][sex & 1] : kOperatorWeapon[set][sex & 1]) + extension;
    return out.c_str();
}

void LoadLayer(CResHandle& handle, const char* name) {
    // The old resource is dropped first, so a null or empty name leaves the layer empty.
    // ClearLayer works through this.
    handle.Reset();
    if (name && *name) handle = CResMgr::GetInstance()->Get(name);
}

}  // namespace

// The operator's fixed name replaces whatever the caller passed, and the trail is dropped for
// those accounts. Both tests read m_id and the name depends on m_sex, so these should be set
// before the layers are.
void CPlayerActor::SetLayerSprite(int layer, const char* name) {
    if (layer < 0 || layer >= kLayerCount) return;
    std::string fixed;
    if (const char* own = OperatorName(m_id, m_sex, layer, ".Spr", fixed)) name = own;
    if (layer == kLayerTrail && IsYellowAccount(m_id)) name = nullptr;
    CResHandle& handle = m_sprLayers[static_cast<std::size_t>(layer)];
    LoadLayer(handle, name);
    // A resource of another type is released, so a filled handle here holds a sprite.
    if (!handle.As<CSprRes>()) handle.Reset();
}

void CPlayerActor::SetLayerAction(int layer, const char* name) {
    if (layer < 0 || layer >= kLayerCount) return;
    std::string fixed;
    if (const char* own = OperatorName(m_id, m_sex, layer, ".Act", fixed)) name = own;
    if (layer == kLayerTrail && IsYellowAccount(m_id)) name = nullptr;
    CResHandle& handle = m_actLayers[static_cast<std::size_t>(layer)];
    LoadLayer(handle, name);
    if (!handle.As<CActRes>()) handle.Reset();
}

namespace {

// An empty layer gives an empty name, which keeps each name at its layer's index and clears that
// layer when the list is applied to another actor.
std::vector<std::string> NamesOf(const std::vector<CResHandle>& layers) {
    std::vector<std::string> names;
    for (const CResHandle& h : layers) names.emplace_back(h ? h->GetName() : "");
    return names;
}

}  // namespace

std::vector<std::string> CPlayerActor::CopyLayerSpriteNames() const { return NamesOf(m_sprLayers); }
std::vector<std::string> CPlayerActor::CopyLayerActionNames() const { return NamesOf(m_actLayers); }

// A list shorter than the layer count leaves the remaining layers as they were. The names still
// pass through SetLayerSprite, so the operator rule applies to the receiving actor.
void CPlayerActor::SetLayerSpritesByName(const std::vector<std::string>& names) {
    for (int i = 0; i < kLayerCount && i < static_cast<int>(names.size()); ++i)
        SetLayerSprite(i, names[static_cast<std::size_t>(i)].c_str());
}

void CPlayerActor::SetLayerActionsByName(const std::vector<std::string>& names) {
    for (int i = 0; i < kLayerCount && i < static_cast<int>(names.size()); ++i)
        SetLayerAction(i, names[static_cast<std::size_t>(i)].c_str());
}

void CPlayerActor::SetLayerNames(int layer, const char* actName, const char* sprName) {
    SetLayerAction(layer, actName);
    SetLayerSprite(layer, sprName);
}

// For an operator account the body and weapon layers are not emptied by this, since the fixed
// names replace the empty ones.
void CPlayerActor::ClearLayer(int layer) { SetLayerNames(layer, "", ""); }

// Some jobs exist for one sex only: job 19 gives 1 and job 20 gives 0, whatever m_sex says. The
// stored sex is not changed, so the head and accessories still follow it.
int CPlayerActor::SexForJob(int job) const {
    if (m_sex == 0 && IsJobOneOf(job, {19, 4020, 4042, 4068, 4075})) return 1;
    if (m_sex == 1 && IsJobOneOf(job, {20, 4021, 4043, 4069, 4076})) return 0;
    return m_sex;
}

void CPlayerActor::SetJobSprite(int job) {
    const int sex = SexForJob(job);
    // Taken from the real job, before a costume job replaces it on the next line.
    m_shadowZoom = g_session.GetJobSizeFactor(job);
    job = CostumeJob(job, m_option);
    char act[CSession::kPathSize], spr[CSession::kPathSize];
    SetLayerNames(kLayerBody, g_session.GetBodyActPath(job, sex, act), g_session.GetBodySprPath(job, sex, spr));
    // The names are read back from the loaded layers rather than from the paths, so the base actor
    // gets the operator's body where that replaced the job's.
    const CResHandle& a = m_actLayers[kLayerBody];
    const CResHandle& s = m_sprLayers[kLayerBody];
    SetActRes(a ? a->GetName() : "");
    SetSprRes(s ? s->GetName() : "");
}

void CPlayerActor::SetHead(int head) {
    m_head = head;
    char act[CSession::kPathSize], spr[CSession::kPathSize];
    g_session.GetHeadActPath(m_head, m_sex, act);
    g_session.GetHeadSprPath(m_head, m_sex, spr);
    SetLayerNames(kLayerHead, act, spr);
}

namespace {

// Accessory paths depend on the head as well as the sex, so m_head must be set before an accessory
// is.
void AccessoryNames(int& head, int sex, int id, char* act, char* spr) {
    g_session.GetAccessoryActPath(head, sex, id, act);
    g_session.GetAccessorySprPath(head, sex, id, spr);
}

}  // namespace

void CPlayerActor::SetAccessory1(int id) {
    m_accessory1 = id;
    char act[CSession::kPathSize], spr[CSession::kPathSize];
    AccessoryNames(m_head, m_sex, id, act, spr);
    SetLayerNames(kLayerAccessory1, act, spr);
}

void CPlayerActor::SetAccessory2(int id) {
    m_accessory2 = id;
    char act[CSession::kPathSize], spr[CSession::kPathSize];
    AccessoryNames(m_head, m_sex, id, act, spr);
    SetLayerNames(kLayerAccessory2, act, spr);
    // Effect 678 stands for the whole group: if it is running, all three are ended, even when the
    // new accessory is the same as the old.
    if (HasEffect(678))
        for (const int effect : {678, 679, 680}) SendMsg(this, AM_END_EFFECT, effect, 0, 0);
}

void CPlayerActor::SetAccessory3(int id) {
    m_accessory3 = id;
    char act[CSession::kPathSize], spr[CSession::kPathSize];
    AccessoryNames(m_head, m_sex, id, act, spr);
    SetLayerNames(kLayerAccessory3, act, spr);
}

void CPlayerActor::SetShield(int id) {
    // Values above 2000 are item ids and become a shield class before they are stored; 2000 and
    // below are taken as a class already. This lets SetAppearanceEx convert first and still pass
    // its result here.
    if (id > 2000) id = GetShieldClass(id);
    m_shield = id;
    char act[CSession::kPathSize], spr[CSession::kPathSize];
    const int job = GetJob();
    SetLayerNames(kLayerShield, g_session.GetShieldActPath(job, m_sex, m_shield, act),
                  g_session.GetShieldSprPath(job, m_sex, m_shield, spr));
}

// The name is the human folder, the job's weapon folder, the sex suffix, then middle and tail.
// Middle is either the word of a weapon kind or "_" and an item id, and tail is empty for the
// weapon itself.
void CPlayerActor::SetWeaponLayer(int layer, const std::string& middle, const char* tail) {
    const int job = GetJob();
    const std::string stem = std::string(kHumanFolder) +
                             TableEntry(g_session.m_jobWeaponFolder, GetJobSlot(job), jobrows::kDefaultWeaponFolder) +
                             SessionWord(g_session.m_sexSuffix, m_sex & 1) + middle + tail;
    SetLayerNames(layer, (stem + ".act").c_str(), (stem + ".spr").c_str());
}

// Builds the same name as SetWeaponLayer, and the two must stay alike or the test would speak for
// a file that is not the one loaded. Only the action file is looked up.
bool CPlayerActor::WeaponActExists(const std::string& middle, const char* tail) const {
    const std::string name = std::string(kHumanFolder) +
                             TableEntry(g_session.m_jobWeaponFolder, GetJobSlot(GetJob()), jobrows::kDefaultWeaponFolder) +
                             SessionWord(g_session.m_sexSuffix, m_sex & 1) + middle + tail + ".act";
    return CResMgr::GetInstance()->Exists(name.c_str());
}

// Takes a weapon kind, where ChangeWeaponSprite takes item ids. A kind the job cannot use is still
// stored in m_weapon, but both of its layers are emptied.
void CPlayerActor::SetWeapon(int kind) {
    m_weapon = kind;
    if (!CSession::CanJobUseWeaponType(GetJob(), kind)) {
        ClearLayer(kLayerWeapon);
        ClearLayer(kLayerTrail);
        return;
    }
    const std::string name = SessionWord(g_session.m_weaponSuffix, kind);
    SetWeaponLayer(kLayerWeapon, name, "");
    if (IsTrailKind(kind)) SetWeaponLayer(kLayerTrail, name, kTrailWord);
    else ClearLayer(kLayerTrail);
}

// Takes item ids, one in each 16-bit half. The value is stored before any test, so WeaponKind
// knows the weapon even where no layer is drawn for it.
void CPlayerActor::ChangeWeaponSprite(int value) {
    m_weapon = value;
    const int job = GetJob();
    // These cases return without clearing, so the weapon layers stay as they were.
    if (CostumeBits(m_option) || IsJobOneOf(job, {4050, 4051, 4052})) return;
    // These jobs and the next group have no weapon layer, only one drawing in the trail layer that
    // does not depend on the weapon. They are tested before the zero case, so they show it with
    // empty hands too.
    if (IsJobOneOf(job, {4084, 4085, 4086, 4087, 4111, 4112})) {
        ClearLayer(kLayerWeapon);
        SetWeaponLayer(kLayerTrail, "", kTrailWord);
        return;
    }
    if (IsJobOneOf(job, {4046, 4047, 4048})) {
        ClearLayer(kLayerWeapon);
        SetWeaponLayer(kLayerTrail, "", kGlowWord);
        return;
    }
    if (value == 0) {
        ClearLayer(kLayerWeapon);
        ClearLayer(kLayerTrail);
        return;
    }
    const int low = value & 0xFFFF;
    const int high = static_cast<int>(static_cast<std::uint32_t>(value) >> 16);
    const auto kindLayers = [this](int kind) {
        const std::string name = SessionWord(g_session.m_weaponSuffix, kind);
        SetWeaponLayer(kLayerWeapon, name, "");
        return name;
    };
    // Without a weapon class in the high half only the low one is drawn. A sprite named after the
    // item id is preferred, and the one of its weapon kind is the fallback.
    if (GetWeaponClass(high) < 1) {
        const std::string byId = "_" + std::to_string(low);
        int kind = 0;
        if (WeaponActExists(byId, "")) {
            SetWeaponLayer(kLayerWeapon, byId, "");
            // The kind is needed even when the item has its own sprite, because it decides whether
            // there is a trail.
            kind = AdjustWeaponKind(job, GetWeaponClass(m_weapon));
        } else {
            kind = GetWeaponClass(low);
            // An id without a usable class has nothing to fall back on, and 1599 is treated the
            // same way.
            if (kind == -1 || kind == 0 || low == 1599) {
                ClearLayer(kLayerWeapon);
                ClearLayer(kLayerTrail);
                return;
            }
            kind = AdjustWeaponKind(job, kind);
            // For these jobs kind 12 is not drawn from the shared sprite; an item with a sprite of
            // its own does not come this way.
            if (kind == 12 && IsJobOneOf(job, {8, 4009, 4031, 4057, 4099, 4063})) {
                ClearLayer(kLayerWeapon);
                ClearLayer(kLayerTrail);
                return;
            }
            kindLayers(kind);
        }
        // The trail is looked up apart from the weapon, so an item with its own sprite can still
        // use the trail of its kind.
        if (!IsTrailKind(kind)) ClearLayer(kLayerTrail);
        else if (WeaponActExists(byId, kTrailWord)) SetWeaponLayer(kLayerTrail, byId, kTrailWord);
        else SetWeaponLayer(kLayerTrail, SessionWord(g_session.m_weaponSuffix, kind), kTrailWord);
        return;
    }
    // Both halves matter from here on: 0x044D04B1 holds 1201 and 1101 and gives kind 28.
    int kind = DualWieldKind(low, high);
    // A pair that DualWieldKind does not recognise is drawn as kind 2 for these jobs.
    if (IsJobOneOf(job, {12, 4013, 4035}) && (kind == 0 || kind == 7 || kind == 8)) kind = 2;
    const std::string name = kindLayers(kind);
    if (IsTrailKind(kind)) SetWeaponLayer(kLayerTrail, name, kTrailWord);
    else ClearLayer(kLayerTrail);
}

// SetWeapon leaves a kind in m_weapon and ChangeWeaponSprite an item value; 31 is the highest
// number read as a kind.
int CPlayerActor::WeaponKind() const { return m_weapon > 31 ? GetWeaponClass(m_weapon) : m_weapon; }

void CPlayerActor::UpdateImfName() {
    char name[CSession::kPathSize];
    m_imfName = g_session.GetImfPath(GetJob(), m_sex, name);
}

void CPlayerActor::UpdateHeadPalette() {
    // Palette 0 leaves the previous name standing, here and in UpdateBodyPalette. The name depends
    // on head, job and sex, so it has to be rebuilt after they change.
    if (!m_headPalette) return;
    char name[CSession::kPathSize];
    m_headPaletteName = g_session.GetHeadPalettePath(m_head, GetJob(), m_sex, m_headPalette, name);
}

void CPlayerActor::UpdateBodyPalette() {
    if (!m_usePalette) return;
    char name[CSession::kPathSize];
    m_paletteName = g_session.GetBodyPalettePath(GetJob(), m_sex, m_usePalette, name);
}

void CPlayerActor::SetBodyPalette(int number) {
    m_usePalette = number;
    UpdateBodyPalette();
}

void CPlayerActor::SetHeadPalette(int number) {
    m_headPalette = number;
    UpdateHeadPalette();
}

void CPlayerActor::SetAppearance(int job, int sex, int head, int weapon, int accessory1, int accessory2,
                                 int accessory3, int shield, int headPalette, int bodyPalette) {
    // Sex and the fields come first because the setters below read each other's values: the body
    // needs the sex, the accessories need the head, and weapon and shield need the job.
    SetSex(sex);
    m_head = head;
    m_weapon = weapon;
    m_accessory1 = accessory1;
    m_accessory2 = accessory2;
    m_accessory3 = accessory3;
    m_headPalette = headPalette;
    m_shield = shield;
    m_usePalette = bodyPalette;
    SetJob(job);
    SetJob(CostumeJob(job, m_option));
    SetHead(m_head);
    SetWeapon(m_weapon);
    SetAccessory1(m_accessory1);
    SetAccessory2(m_accessory2);
    SetAccessory3(m_accessory3);
    SetShield(m_shield);
    UpdateImfName();
    UpdateHeadPalette();
    UpdateBodyPalette();
}

void CPlayerActor::SetAppearanceEx(int job, int sex, int head, int weaponPair, int accessory1, int accessory2,
                                   int accessory3, int unused, int headPalette, int bodyPalette,
                                   std::uint32_t option) {
    (void)unused;
    SetSex(sex);
    m_head = head;
    m_accessory1 = accessory1;
    m_accessory2 = accessory2;
    m_accessory3 = accessory3;
    m_weapon = weaponPair;
    const int high = static_cast<int>(static_cast<std::uint32_t>(weaponPair) >> 16);
    // A high half with a negative weapon class is taken as the shield; anything else there is left
    // to the weapon code and the shield becomes 0.
    m_shield = GetWeaponClass(high) < 0 ? high : 0;
    if (m_shield > 2000) m_shield = GetShieldClass(m_shield);
    m_headPalette = headPalette;
    // Values below 2 do not count as a chosen palette: jobs 4001 to 4007 get 1 and the rest 0. So
    // job 4005 with 0 gets 1, and job 7 with 1 gets 0.
    if (bodyPalette < 2) bodyPalette = job >= 4001 && job <= 4007 ? 1 : 0;
    m_usePalette = bodyPalette;
    SetJob(CostumeJob(job, option));
    SetHead(m_head);
    const bool costume = CostumeBits(option);
    // Only these jobs keep the high half, so only they can show two weapons. For the others
    // m_weapon also ends up with the low half alone.
    if (!costume) ChangeWeaponSprite(IsJobOneOf(job, {12, 4013, 4035}) ? weaponPair : weaponPair & 0xFFFF);
    SetAccessory1(m_accessory1);
    SetAccessory2(m_accessory2);
    SetAccessory3(m_accessory3);
    // Under a costume the shield is stored but its layer is not touched, as with the weapon above.
    if (!costume) SetShield(m_shield);
    UpdateImfName();
    UpdateHeadPalette();
    UpdateBodyPalette();
}
