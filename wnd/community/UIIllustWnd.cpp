/*
 * Shows one picture chosen by file name and takes the window's size from it. SetIllust looks in
 * two folders, remembers the path and resizes; OnDraw paints that path below the optional title
 * bar. Two look flags steer the rest: without the close button, mouse moves are dropped and
 * unhandled messages go to UIWindow rather than UIFrameWnd. The close button only tells the game
 * mode, and the window does not delete itself here.
 */
#include "wnd/community/UIIllustWnd.h"

#include <cstring>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "res/core/ResMgr.h"
#include "res/file/SafePath.h"
#include "ui/SkinMgr.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIButton.h"

namespace {

const char kIllustFolder[] = "유저인터페이스\\Illust\\";
const char kCardFolder[] = "유저인터페이스\\cardbmp\\";
const char kTitleLeft[] = "유저인터페이스\\basic_interface\\titlebar_left.bmp";

// A name from a packet: one file inside the folder, never a path out of it.
bool IsPlainName(const char* name) {
    return name && *name && !std::strchr(name, '\\') && !std::strchr(name, '/') && IsSafeRelativePath(name);
}

bool Loads(const std::string& path, int* w, int* h) {
    return CResMgr::GetInstance()->Exists(ResolveSkinPath(path.c_str()).c_str()) && MeasureBitmap(path.c_str(), false, w, h);
}

}  // namespace

// A name that is not plain leaves the current picture and size as they were.
void UIIllustWnd::SetIllust(const char* name) {
    if (!IsPlainName(name)) {
        Invalidate();
        return;
    }
    int w = 0, h = 0;
    m_imagePath = std::string(kIllustFolder) + name;
    if (!Loads(m_imagePath, &w, &h)) {
        m_imagePath = std::string(kCardFolder) + name;
        if (!Loads(m_imagePath, &w, &h)) {
            Invalidate();
            return;
        }
    }
    // Only a title bar that is already switched on counts, since UM_SETLOOK does not resize. A
    // 300-pixel picture under a 17-pixel bar gives a height of 317.
    if (m_hasTitleBar) {
        int tw = 0, th = 0;
        MeasureBitmap(kTitleLeft, false, &tw, &th);
        h += th;
    }
    Resize(w, h);
    Invalidate();
}

void UIIllustWnd::OnDestroy() {
    // No path means no picture was ever asked for, so there is nothing to release.
    if (m_imagePath.empty()) return;
    CResMgr* resources = CResMgr::GetInstance();
    resources->Unload(resources->Get(ResolveSkinPath(m_imagePath.c_str()).c_str()));
}

void UIIllustWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    const int top = m_hasTitleBar ? DrawTitleBar(false, nullptr) : 0;
    if (!m_imagePath.empty()) DrawBitmapByName(0, top, m_imagePath.c_str(), true);
}

void UIIllustWnd::OnMouseMove(int x, int y) {
    if (m_hasCloseButton) UIFrameWnd::OnMouseMove(x, y);
}

std::intptr_t UIIllustWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                   std::intptr_t d) {
    switch (message) {
    case UM_SETLOOK:
        if (a == -1) {
            m_hasTitleBar = m_hasCloseButton = 0;
            DeleteAllChildren();
        } else if (a == -2) {
            m_hasTitleBar = 1;
        } else if (!m_hasCloseButton) {
            // Placed from the width at this moment, so the picture's size has to be set first.
            if (UIWindow* close = MakeCloseButton("")) close->Move(m_w - 16, 3);
            m_hasCloseButton = 1;
            Invalidate();
        }
        return 0;
    case UM_SETILLUST: SetIllust(reinterpret_cast<const char*>(a)); return 0;
    case UM_COMMAND:
        if (a == ID_CLOSE) {
            if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_ID_100, reinterpret_cast<std::intptr_t>(""), -1, 0);
            return 0;
        }
        break;
    default: break;
    }
    return m_hasCloseButton ? UIFrameWnd::SendMsg(sender, message, a, b, c, d)
                            : UIWindow::SendMsg(sender, message, a, b, c, d);
}
