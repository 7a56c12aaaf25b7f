// What the item windows' whole-program runs share: the sample skin written
// under the data folder, the frame kept as a screenshot, and the count typed
// into the shown count box.
#pragma once
#include <gtest/gtest.h>

#include <direct.h>
#include <string>

#include "tests/game/ZoneRun.h"
#include "tools/writers/SampleSkin.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/item/UIItemDropCntWnd.h"

namespace itemplay {

// The sample skin's pictures under data\texture\.
inline void WriteSkin() {
    for (const auto& picture : MakeSampleSkin()) {
        const std::string name = "texture\\" + picture.first;
        for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 1))
            _mkdir(("data\\" + name.substr(0, at)).c_str());
        WriteDataFile(name, picture.second);
    }
}

inline void KeepFrame(CGameMode& mode, const std::string& name) {
    for (int i = 0; i < 3; ++i) mode.OnUpdate();
    Readback frame;
    ASSERT_TRUE(frame.ReadFrame());
    WriteArtifact(name, WriteBmp24(frame.width, frame.height, frame.pixels));
}

inline void EnterCount(const char* text) {
    auto* box = static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->m_show, 1);
    box->m_countEdit->SetText(text);
    box->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
}

}  // namespace itemplay
