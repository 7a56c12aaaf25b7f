/*
 * Asks the companion windows' questions and draws their values, titles and sprite pictures. The
 * questions go through the window manager's message box, and ConfirmRename and ReleaseCompanion
 * build on AskYesNo so that only a yes has an effect. The drawing helpers write straight into the
 * window they are given at fixed places, and the picture helpers look a file up before they draw
 * it. No state is kept here between calls.
 */
#include "wnd/char/CompanionWndSupport.h"

#include <cstdio>

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "res/core/ResMgr.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "wnd/char/CharWndSupport.h"
#include "ui/controls/SpriteMotion.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UIStatGauge.h"
#include "ui/controls/UIStatGauge2.h"

namespace companionwnd {

std::string Text(int id) { return GetMsgString(id); }

bool AskYesNo(const std::string& text) { return windowMgr.ErrorMsg(text.c_str(), 2, 1, 0, 0, "message") == ID_YES; }

bool AskYesNo(int textId) { return AskYesNo(Text(textId)); }

// The array must hold at least eight values. Seven rows run from y 24 to 132 in steps of 18, and
// the eighth follows at 150.
void DrawCombatValues(UIWindow* window, const int* values) {
    char text[16];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(text, sizeof text, "%d", values[i]);
        window->TextOutRight(79, 24 + 18 * i, text, 0, 1, 14, 0x000000);
    }
    // The eighth value counts downwards, so a smaller one shows a higher speed: 500 gives 150, and
    // 1850 gives 15.
    std::snprintf(text, sizeof text, "%d", (2000 - values[7]) / 10);
    window->TextOutRight(79, 150, text, 0, 1, 14, 0x000000);
}

void DrawPair(UIWindow* window, int x, int y, int first, int second, bool rightAligned) {
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", first, second);
    if (rightAligned)
        window->TextOutRight(x, y, text, 0, 0, 12, 0x000000);
    else
        window->TextOut(x, y, text, 0, 0, 12, 0x000000);
}

void AddGauges(UIWindow* window, const int* hp, const int* maxHp, const int* sp, const int* maxSp) {
    auto* hpGauge = new UIStatGauge;
    hpGauge->Create(85, 9);
    hpGauge->Move(117, 73);
    hpGauge->SetValueSource(hp, maxHp);
    window->AddChild(hpGauge);
    auto* spGauge = new UIStatGauge2;
    spGauge->Create(85, 9);
    spGauge->Move(117, 88);
    spGauge->SetValueSource(sp, maxSp);
    window->AddChild(spGauge);
}

UIFormEditBox* AddNameBox(UIWindow* parent) {
    auto* box = new UIFormEditBox;
    box->Create(80, 16);
    box->SetBackColor(232, 232, 232);
    // This limit is wider than what ConfirmRename accepts, so the length still has to be tested
    // there.
    box->m_maxLength = 50;
    parent->AddChild(box);
    return box;
}

bool ConfirmRename(UIFormEditBox* box, const std::string& current, int tooLong, int ask) {
    constexpr std::size_t kNameBytes = 24;
    const std::string name = box->GetText();
    // The size is in bytes, not characters: 23 pass and 24 are refused, which leaves room for 11
    // two-byte characters. A refused name stays in the box, unlike one that is answered with no.
    if (name.size() >= kNameBytes) {
        ShowOk(Text(tooLong));
        return false;
    }
    // Only a yes renames: the name is given once, and a box that could not open is no answer.
    if (AskYesNo(FormatMsgText(Text(ask).c_str(), {name}))) return true;
    box->SetText(current.c_str());
    box->Invalidate();
    return false;
}

bool ReleaseCompanion(int askText, int modeMessage, void (*clearAi)(), std::uint8_t* present, int skillWnd,
                      int infoWnd) {
    constexpr int kRelease = 2;
    // The question comes before any change, so a no leaves the companion, its AI message and both
    // windows as they were. Both clearAi and present are used without a null test and must be
    // given.
    if (!AskYesNo(askText)) return false;
    charwnd::SendToMode(modeMessage, kRelease);
    clearAi();
    *present = 0;
    windowMgr.DeleteWindow(skillWnd);
    windowMgr.DeleteWindow(infoWnd);
    return true;
}

void ShowOk(const std::string& text) { windowMgr.ErrorMsg(text.c_str(), 0, 1, 0, 0, "message"); }

std::uint32_t Chip(int column, int row) {
    int r = 0, g = 0, b = 0;
    GetColorChip(column, row, &r, &g, &b);
    // Red goes into the lowest byte, so r 255, g 128, b 0 gives 0x0080FF. Each part must lie in 0
    // to 255, or it would spill into its neighbour.
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

void DrawTitle(UIWindow* window, int x, int y, const char* title) {
    // The shadow goes first so that the black text covers it where the two overlap.
    window->TextOut(x + 1, y + 1, title, 0, 0, 12, 0xFFFFFF);
    window->TextOut(x, y, title, 0, 0, 12, 0x000000);
}

bool DrawBitmapIfPresent(UIWindow* window, int x, int y, const char* name) {
    if (!name || !*name || !CResMgr::GetInstance()->Exists(ResolveSkinPath(name).c_str())) return false;
    return window->DrawBitmapByName(x, y, name, true);
}

namespace {

void DrawClip(UIWindow* window, const CSprRes* spr, const CSprClip& clip, int cx, int cy) {
    const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
    if (!image) return;
    // Centred on the point by its full size: an image kept at reduced resolution is drawn stretched back.
    DrawSpriteClip(window, spr, clip, cx - image->DrawnWidth() / 2, cy - image->DrawnHeight() / 2);
}

}  // namespace

bool DrawMonsterSprite(UIWindow* window, const char* jobName, int cx, int cy, bool allClips) {
    if (!window || !jobName || !*jobName) return false;
    const std::string base = std::string("몬스터\\") + jobName;
    CResMgr* res = CResMgr::GetInstance();
    const std::string sprPath = base + ".spr", actPath = base + ".act";
    if (!res->Exists(sprPath.c_str()) || !res->Exists(actPath.c_str())) return false;
    // Both handles are held until the function ends, because spr, act, motion and the clips all
    // point into the loaded files.
    CResHandle sprHandle = res->Get(sprPath.c_str()), actHandle = res->Get(actPath.c_str());
    const auto* spr = sprHandle.As<CSprRes>();
    const auto* act = actHandle.As<CActRes>();
    if (!spr || !act || act->GetMotionCount(0) < 1) return false;
    const CMotion& motion = act->GetMotion(0, 0);
    if (motion.clips.empty()) return false;
    const CSprClip& first = motion.clips[0];
    // A first clip without an image ends the picture here and still counts as success; later clips
    // are placed relative to the first.
    if (first.sprIndex == -1) return true;
    DrawClip(window, spr, first, cx, cy);
    if (!allClips) return true;
    for (std::size_t i = 1; i < motion.clips.size(); ++i) {
        const CSprClip& clip = motion.clips[i];
        // Only the distance from the first clip matters: with the first at (-3, -40) and this one
        // at (5, -52), it is centred on (cx + 8, cy - 12).
        if (clip.sprIndex != -1) DrawClip(window, spr, clip, cx + clip.x - first.x, cy + clip.y - first.y);
    }
    return true;
}

}  // namespace companionwnd
