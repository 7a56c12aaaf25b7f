/*
 * Shows the pet held in g_session and sends the user's orders for it to the current mode. OnCreate
 * builds the name box and buttons, and PlaceNameControls decides whether renaming is still
 * offered. A press on the command area or its button opens a drop-down list, whose choice comes
 * back as UM_COMBOBOX_SELECTED and goes to RunCommand. Rename and the return to the egg change the
 * session at once, without waiting for an answer, while OnDraw reads the session afresh at each
 * call.
 */
#include "wnd/char/UIPetInfoWnd.h"

#include <cstdio>
#include <cstring>

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/tables/PetTables.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIFormEditBox.h"
#include "wnd/char/CharWndSupport.h"
#include "wnd/char/CompanionWndSupport.h"

using companionwnd::Text;

namespace {

enum : int {
    kTitle = 584, kNameLabel = 407, kLevelLabel = 408, kFullnessLabel = 585, kIntimacyLabel = 586,
    kAccessoryLabel = 597, kEquipped = 598, kNotEquipped = 600, kUnknown = 676, kAskFeed = 601,
    kNameTooLong = 682, kAskRename = 683,
};
// The values sent with MM_REQ_PKT_01A1. They are not the row numbers of the list; RunCommand
// translates between the two.
enum : int { kFeed = 1, kPerform = 2, kToEgg = 3, kTakeOff = 4 };
constexpr int kSetOwner = 83;
// Controls are hidden by moving them to this coordinate on both axes, outside the window, and
// shown by moving them back.
constexpr int kHidden = -100;
constexpr std::uint32_t kBlack = 0x000000;

// RunCommand sets the job to -1 when the pet goes back to its egg, so zero and negative jobs both
// mean no pet.
bool HasPet() { return g_session.m_petJob > 0; }
bool IsPetJob(int job) { return job >= 1000 && job <= 3998; }

std::string PetName() {
    // The length is bounded by the array, so a name that fills it without a terminating null is
    // still read correctly. An empty name falls back to the job's resource name.
    const std::string name(g_session.m_petName, strnlen(g_session.m_petName, sizeof g_session.m_petName));
    return name.empty() ? g_session.GetJobResName(g_session.m_petJob) : name;
}

}  // namespace

// Each upper bound belongs to its own band: 10 gives 667 and 11 gives 668. Values outside 0 to 100
// give the unknown text.
int UIPetInfoWnd::FullnessText(int fullness) {
    if (fullness < 0 || fullness > 100) return kUnknown;
    if (fullness <= 10) return 667;
    if (fullness <= 25) return 668;
    if (fullness <= 75) return 669;
    if (fullness <= 90) return 670;
    return 671;
}

// The bands are inclusive at the top, and the middle one shares text 669 with FullnessText. Shown
// jobs 4050 to 4052 split the lowest band further: intimacy 20 gives 1022, 30 gives 1021 and 41
// gives 672, while other jobs get 672 for all three.
int UIPetInfoWnd::IntimacyText(int intimacy, int shownJob) {
    if (intimacy < 0 || intimacy > 1000) return kUnknown;
    if (intimacy <= 100) {
        if (shownJob >= 4050 && shownJob <= 4052) return intimacy <= 20 ? 1022 : intimacy <= 40 ? 1021 : 672;
        return 672;
    }
    if (intimacy <= 250) return 673;
    if (intimacy <= 750) return 669;
    if (intimacy <= 900) return 674;
    return 675;
}

void UIPetInfoWnd::OnCreate(int, int) {
    m_defOkId = ID_CLOSE;
    MakeCloseButton("");
    m_nameBox = companionwnd::AddNameBox(this);
    const std::string ui = "유저인터페이스\\";
    m_renameButton = MakeBitmapButton(this, ui + "btn_rewrite.bmp", ui + "btn_rewrite_a.bmp", ui + "btn_rewrite_b.bmp",
                                      230, 21, kRename, nullptr, 1, 1);
    m_commandArea = new UIInvisibleButton;
    m_commandArea->Create(120, 18);
    m_commandArea->Move(150, 44);
    // The area and the button beside it carry the same id, so a press on either opens the list.
    m_commandArea->m_id = kCommands;
    AddChild(m_commandArea);
    m_commandButton =
        MakeBitmapButton(this, charwnd::BasicPicture("txtbox_btn_a.bmp"), charwnd::BasicPicture("txtbox_btn_b.bmp"),
                         charwnd::BasicPicture("txtbox_btn_c.bmp"), 0, 44, kCommands, nullptr, 1, 1);
    // The button is made at x 0 and moved afterwards because its own width is needed to set its
    // right edge at 270, the right edge of the box OnDraw paints.
    m_commandButton->Move(270 - m_commandButton->m_w, 44);
    m_commandButton->SetToolTip("Pet Command");
    PlaceNameControls();
}

void UIPetInfoWnd::PlaceNameControls() {
    // Renaming is offered once per pet. When it is not on offer, OnDraw writes the name of a
    // renamed pet in the place of the box.
    if (!HasPet() || g_session.m_petRenamed) {
        m_nameBox->Move(kHidden, kHidden);
        m_renameButton->Move(kHidden, kHidden);
        return;
    }
    m_nameBox->SetText(PetName().c_str());
    m_nameBox->Move(135, 24);
    m_renameButton->Move(230, 21);
}

void UIPetInfoWnd::Rename() {
    // The text is copied into a local because only a pointer to it goes to the mode; the string
    // must live until SendToMode returns.
    const std::string name = m_nameBox->GetText();
    if (!companionwnd::ConfirmRename(m_nameBox, PetName(), kNameTooLong, kAskRename)) return;
    charwnd::SendToMode(MM_REQ_PET_01A5, reinterpret_cast<std::intptr_t>(name.c_str()));
    // From here on OnDraw paints the name itself, so the box and button are moved away below. The
    // copy into the session is cut to the array's size and always terminated.
    g_session.m_petRenamed = 1;
    std::snprintf(g_session.m_petName, sizeof g_session.m_petName, "%s", name.c_str());
    m_renameButton->Move(kHidden, kHidden);
    m_nameBox->Move(kHidden, kHidden);
    Invalidate();
}

void UIPetInfoWnd::OpenCommandList() {
    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    if (!list) return;
    // The order of these texts is tied to the cases of RunCommand: 595 is row 2 and takes the
    // accessory off, 594 is row 3 and returns the pet to its egg.
    for (const int text : {592, 593, 595, 594})
        list->SendMsg(this, UM_ADDITEM, reinterpret_cast<std::intptr_t>(GetMsgString(text)), 0, 0);
    list->SendMsg(this, UM_SETCURSEL, 0, 0, 0);
    list->Resize(110, 64);
    list->SendMsg(this, kSetOwner, WID_PETINFO, 0, 0);
    int x = 160, y = 44;
    GetGlobalCoor(&x, &y);
    list->Move(x, y);
}

void UIPetInfoWnd::RunCommand(int choice) {
    switch (choice) {
    case 0:
        if (companionwnd::AskYesNo(Text(kAskFeed))) charwnd::SendToMode(MM_REQ_PKT_01A1, kFeed);
        return;
    case 1: charwnd::SendToMode(MM_REQ_PKT_01A1, kPerform); return;
    case 2: charwnd::SendToMode(MM_REQ_PKT_01A1, kTakeOff); return;
    case 3: {
        charwnd::SendToMode(MM_REQ_PKT_01A1, kToEgg);
        // The egg must be looked up before m_petEggIndex is cleared below. The lookup gives a
        // copy, so the changed mark has to be written back with UpdateInventoryItem; item index 0
        // means no such item.
        ItemInfo egg = g_session.GetInventoryItem(g_session.m_petEggIndex);
        if (egg.m_itemIndex != 0) {
            egg.m_isDamaged = 0;  // no longer the egg of the pet that is out
            g_session.UpdateInventoryItem(egg);
        }
        g_session.m_petEggIndex = -1;
        g_session.m_petJob = -1;
        windowMgr.RefreshItemWindows();
        // The window closes itself as the last step, and none of its members is used afterwards.
        windowMgr.DeleteWindow(WID_PETINFO);
        return;
    }
    default: return;
    }
}

std::intptr_t UIPetInfoWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                    std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        // After the delete only the argument a is compared, so this window's members are not
        // touched again.
        if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_PETINFO);
        if (a == kRename) Rename();
        if (a == kCommands) OpenCommandList();
        return 0;
    case UM_COMBOBOX_SELECTED: RunCommand(static_cast<int>(a)); return 0;
    case UM_REDRAW: Invalidate(); return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIPetInfoWnd::OnDraw() {
    ClearSurface(companionwnd::Chip(2, 2));
    const int top = DrawTitleBar(false, "");
    DrawBackground(top, "");
    DrawBitmapByName(0, m_h - 4, "유저인터페이스\\sysboxs_ld.bmp", true);
    DrawBitmapByName(m_w - 4, m_h - 4, "유저인터페이스\\sysboxs_rd.bmp", true);
    companionwnd::DrawTitle(this, 5, 2, GetMsgString(kTitle));
    TextOut(100, 24, GetMsgString(kNameLabel), 0, 0, 12, kBlack);
    TextOut(100, 44, GetMsgString(kLevelLabel), 0, 0, 12, kBlack);
    TextOut(100, 69, GetMsgString(kFullnessLabel), 0, 0, 12, kBlack);
    TextOut(100, 89, GetMsgString(kIntimacyLabel), 0, 0, 12, kBlack);
    if (g_session.m_petRenamed) {
        const std::string name = PetName();
        // The green copy goes down first and the dark one over it, one pixel to the right, which
        // leaves a green edge on the left.
        TextOut(135, 24, name.c_str(), 0, 0, 12, 0x00FF00);
        TextOut(136, 24, name.c_str(), 0, 0, 12, 0x1E1E1E);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", g_session.m_petLevel);
    TextOut(135, 44, text, 0, 0, 12, kBlack);
    TextOut(145, 69, GetMsgString(FullnessText(g_session.m_petHunger)), 0, 0, 12, kBlack);
    TextOut(145, 89, GetMsgString(IntimacyText(g_session.m_petIntimacy, g_session.GetMountedJob())), 0, 0, 12, kBlack);
    const int job = g_session.m_petJob;
    // Without a job from 1000 to 3998 the drawing ends here, so the command box, the picture and
    // the accessory lines are left out.
    if (!IsPetJob(job)) return;
    DrawBox(160, 44, 110, 18, 0xFAE6E6);
    const int width = GetTextWidth("Pet Command", 0, 0, 12, false);
    // The caption is centred on x 206: a width of 66 starts it at 173.
    TextOut(206 - width / 2, 48, "Pet Command", 0, 0, 12, kBlack);
    std::string illustration;
    GetPetIllustPath(job, illustration);
    // The monster sprite stands in when the illustration cannot be drawn, placed at (50, 88) in
    // window coordinates.
    if (!companionwnd::DrawBitmapIfPresent(this, 5, 21, illustration.c_str()))
        companionwnd::DrawMonsterSprite(this, g_session.GetJobResName(job), 5 + 45, 21 + 67, true);
    TextOut(100, 119, GetMsgString(kAccessoryLabel), 0, 0, 12, kBlack);
    TextOut(100, 139, GetMsgString(g_session.m_petAccessory != 0 ? kEquipped : kNotEquipped), 0, 0, 12, kBlack);
}
