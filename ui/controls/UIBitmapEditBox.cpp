/*
 * An edit box that takes its size from its background picture and paints its text over it.
 */
#include "ui/controls/UIBitmapEditBox.h"

#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"
#include "ui/controls/ControlDraw.h"

void UIBitmapEditBox::SetBackBitmap(const char* name) {
    m_backBitmap = name ? name : "";
    // A null name or a failed load leaves the earlier size in place.
    MeasureBitmap(m_backBitmap.c_str(), true, &m_w, &m_h);
}

void UIBitmapEditBox::OnDraw() {
    ClearSurface(0xFFFFFFFF);
    // Loaded by its stored name, without the skin.
    CResHandle handle = CResMgr::GetInstance()->Get(m_backBitmap.c_str());
    if (const auto* bitmap = handle.As<CBitmapRes>()) DrawBitmap(0, 0, bitmap, false);
    m_textY = 3;
    DrawText();
}
