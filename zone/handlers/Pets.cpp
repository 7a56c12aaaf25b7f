// The user's pet: its record, its look and state changes, the egg list,
// feeding answers (of the pet and of the homunculus) and pets' emotions and talk.
#include <cstdint>
#include <cstring>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/DealingsText.h"
#include "zone/handlers/HandlerSupport.h"
#include "wnd/item/PetEggView.h"

using namespace zone;

namespace {

// Keeps the user's pet in g_session and shows what pets do. OnPetInfo fills the whole record, and
// OnPetState then changes single values of it or the look of the pet's actor. Both move the old
// hunger to m_petPrevHunger before storing the new one, and OnFoodResult relies on this to choose
// the pet's answer to a meal. Emotions and talk go to the actor that the packet names, and talk is
// also written to the chat unless it is hidden.
constexpr int kShowEggMsg = 29, kEggListClearMsg = 75, kEggListDoneMsg = 60;
// Added to the level when the record describes the pet in an egg: 10012 stands for level 12.
constexpr int kEggLevelBase = 10000;
constexpr int kMsgHungryBlame = 1188, kMsgNoFood = 591;
constexpr int kPetFood = 0x01a3;
constexpr int kHomunHungerEating = 29, kEmotionHomunFoodMissing = 4;
constexpr std::uint32_t kTalkBase = 50000, kSecondTalkBase = 90000;

void RedrawPetWnd() {
    if (UIWindow* wnd = windowMgr.GetWindow(WID_PETINFO)) wnd->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
}

void StorePetName(const char* field) {
    const std::string name = FieldText(field, 24);
    // Cleared first so that a shorter name leaves nothing of a longer one behind. The copy adds no
    // terminator and relies on these zeros, so the array must be longer than the longest name.
    std::memset(g_session.m_petName, 0, sizeof g_session.m_petName);
    std::memcpy(g_session.m_petName, name.data(), name.size());
}

// Used for pet and homunculus alike; the temporary item only turns the food's id into its name.
// The line goes to both the chat and the second pane.
void NoFoodLine(int foodId) {
    ItemInfo food;
    food.SetItemId(foodId);
    const std::string line = FormatMsgText(GetMsgString(kMsgNoFood), {food.GetDisplayName()});
    ChatLine(line.c_str(), 0x1e1ef5, 0);
    SecondPaneLine(line.c_str(), 0x1e1ef5, 0);
}

}  // namespace

// [2] name (24)  [26] renamed  [27] level (an egg's pet: level + 10000)  [29] hunger  [31] intimacy
// [33] accessory  [35] pet job
void CGameMode::OnPetInfo(const char* packet) {
    g_session.m_petJob = I16At(packet, 35);
    const int level = I16At(packet, 27);
    const int hunger = I16At(packet, 29), intimacy = I16At(packet, 31), accessory = U16At(packet, 33);
    // From 10000 up the packet describes an egg. It is only shown in a window, and the stored
    // name, hunger, intimacy and level of the current pet stay untouched.
    if (level > 9999) {
        // Lives on the stack and is passed by pointer, so the view can use it only during the
        // SendMsg call.
        PetEggView egg{level - kEggLevelBase, hunger, intimacy, accessory, U8At(packet, 26), FieldText(packet + 2, 24)};
        if (UIWindow* view = windowMgr.MakeWindow(WID_ITEMCOLLECTION))
            view->SendMsg(nullptr, kShowEggMsg, reinterpret_cast<std::intptr_t>(&egg), 0, 0);
        return;
    }
    StorePetName(packet + 2);
    // Must precede the next line, or the hunger before the change would be lost to OnFoodResult.
    g_session.m_petPrevHunger = g_session.m_petHunger;
    g_session.m_petHunger = hunger;
    g_session.m_petIntimacy = intimacy;
    g_session.m_petAccessory = accessory;
    RedrawPetWnd();
    g_session.m_petRenamed = U8At(packet, 26);
    g_session.m_petLevel = level;
}

// [2] change kind  [3] pet's account id  [7] value
void CGameMode::OnPetState(const char* packet) {
    const std::uint32_t id = U32At(packet, 3);
    const std::int32_t value = I32At(packet, 7);
    // Null when the pet is not among the world's actors. Kinds 0 to 2 still update the session
    // then, while 3 to 5 change the actor and do nothing without it.
    CGameActor* pet = m_world ? m_world->FindActor(id) : nullptr;
    // Keeps the stored job when there is no actor to ask.
    const auto takeJob = [&] {
        if (pet) g_session.m_petJob = pet->GetJob();
    };
    switch (U8At(packet, 2)) {
    case 0:
        g_session.m_petActorId = static_cast<int>(id);
        takeJob();
        return;
    case 1: {
        g_session.m_petIntimacy = value;
        takeJob();
        RedrawPetWnd();
        const int job = g_session.GetMountedJob();
        // All three conditions must hold, with hunger taken from the last value stored: job 4051,
        // intimacy 99 and hunger 29 print the line, but intimacy 100 or hunger 30 does not.
        if (job >= 4050 && job <= 4052 && value < 100 && g_session.m_petHunger < 30)
            ChatMsgLine(kMsgHungryBlame, 0x3232ff);
        return;
    }
    case 2:
        g_session.m_petPrevHunger = g_session.m_petHunger;
        g_session.m_petHunger = value;
        takeJob();
        RedrawPetWnd();
        return;
    case 3:
        if (!pet) return;
        // Any other value selects the action file for that accessory; 0 takes the accessory off by
        // restoring the plain sprite of the pet's job.
        if (value != 0) {
            pet->SetActRes(CSession::GetPetAccessoryAct(value).c_str());
            g_session.m_petAccessory = value;
        } else {
            g_session.m_petAccessory = 0;
            pet->SetJobSprite(pet->GetJob());
        }
        // The pet window shows the user's pet only, so another pet's change needs no redraw.
        if (static_cast<int>(id) == g_session.m_petActorId) RedrawPetWnd();
        return;
    case 4:
        if (!pet) return;
        pet->SetPickTag(value);
        pet->SetState(0);
        return;
    case 5:
        if (pet) pet->SetHead(100);
        return;
    default: return;
    }
}

// [4] inventory indices (u16 each)
void CGameMode::OnPetEggList(const char* packet) {
    UIWindow* list = windowMgr.MakeWindow(WID_ITEMLIST90);
    if (!list) return;
    // The window may still hold an earlier list, so it is cleared before adding; the closing
    // message is sent once all eggs are in.
    list->SendMsg(nullptr, kEggListClearMsg, 0, 0, 0);
    // Indices of two bytes after a 4-byte header: a length of 10 gives three eggs.
    const std::size_t n = RecordCount(packet, 4, 2);
    for (std::size_t i = 0; i < n; ++i) {
        const int index = U16At(packet, 4 + 2 * i);
        // An index that the inventory does not hold is passed over.
        if (!g_session.HasInventoryItem(index)) continue;
        // A local copy keeps the characters alive for the pointer passed to the window.
        const std::string itemId = g_session.GetInventoryItem(index).m_itemName;
        list->SendMsg(nullptr, UM_ADDITEM, reinterpret_cast<std::intptr_t>(itemId.c_str()), index, 0);
    }
    list->SendMsg(nullptr, kEggListDoneMsg, 0, 0, 0);
}

// [2] result (0 failed)  [3] food item id; 0x01a3 for the pet, 0x022f for the homunculus
void CGameMode::OnFoodResult(const char* packet) {
    const bool fed = U8At(packet, 2) != 0;
    // Both packets have the same layout, so only the id tells the pet's answer from the
    // homunculus's.
    if (U16At(packet, 0) == kPetFood) {
        if (!fed) {
            NoFoodLine(U16At(packet, 3));
            return;
        }
        const int intimacyLevel = CSession::GetIntimacyLevel(g_session.m_petIntimacy);
        // The level before the meal, not the present one, so the answer fits how hungry the pet
        // was when fed. Intimacy is taken at its present value.
        const int hungerLevel = CSession::GetHungerLevel(g_session.m_petPrevHunger);
        // Two requests are sent in turn: first the talk key for job and hunger, then the reaction
        // chosen from hunger and intimacy.
        SendMsg(MM_REQ_PKT_01A9, g_session.MakePetTalkKey(g_session.m_petJob, 0, hungerLevel), 0, 0);
        SendMsg(MM_REQ_PKT_01A9, g_session.GetPetReaction(hungerLevel, intimacyLevel, 0), 0, 0);
        return;
    }
    if (fed) {
        g_session.m_homunHungerState = kHomunHungerEating;
        return;
    }
    NoFoodLine(U16At(packet, 3));
    // The line about missing food appears in either case; the emotion needs the homunculus to be
    // in the world.
    if (CGameActor* homun = m_world ? m_world->FindActor(static_cast<std::uint32_t>(g_session.m_homunId)) : nullptr)
        homun->SendMsg(nullptr, AM_EMOTION, kEmotionHomunFoodMissing, 0, 0);
}

// [2] pet's account id  [6] value: an emotion below 50000, else a talk number (+50000 or +90000)
void CGameMode::OnPetEmotion(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    CGameActor* pet = m_world ? m_world->FindActor(id) : nullptr;
    if (!pet) return;
    const std::uint32_t value = U32At(packet, 6);
    if (value < kTalkBase) {
        pet->SendMsg(nullptr, AM_EMOTION, static_cast<std::intptr_t>(value), 0, 0);
        return;
    }
    // Checked against the higher base first, since such values also exceed the lower one. 51234
    // and 91234 both leave 1234, the second in the second form.
    const bool secondForm = value >= kSecondTalkBase;
    const std::uint32_t number = value - (secondForm ? kSecondTalkBase : kTalkBase);
    // The number as the talk key packs it: job, event and hunger level.
    std::string talk;
    // Number 1234 splits into job 12 + 1000 = 1012, event 4 (last digit) and hunger level 3 (tens
    // digit).
    g_session.GetPetTalk(static_cast<int>(number / 100) + 1000, static_cast<int>(number % 10),
                         static_cast<int>(number / 10 % 10), talk);
    // No talk for this key means the pet stays silent; the same holds below when formatting yields
    // nothing.
    if (talk.empty()) return;
    std::string line;
    g_session.FormatTalkLine(talk.c_str(), line, static_cast<int>(id), secondForm);
    if (line.empty()) return;
    pet->SendMsg(nullptr, AM_SAY, reinterpret_cast<std::intptr_t>(line.c_str()), 0, 0);
    // Either flag keeps the talk out of the chat only; the pet has already said it through AM_SAY.
    if (g_session.m_isHideTalkMsg != 1 && g_session.m_isHideTalkMsg2 != 1) ChatLine(line.c_str(), 0xfafafa, 0);
}
