// A drop on the shortcut bar through the program's own game mode leaves as
// the slot packet.
#include "tests/wnd/char/CharWndFixture.h"
#include "tests/wnd/item/ItemWndFixture.h"

#include "game/GameMode.h"
#include "wnd/char/UIShortcutWnd.h"

namespace {

using item_test::ItemWndFixture;
using item_test::Sent;

// A skill dragged from the skill list and dropped on the bar through the game
// mode's own drop leaves as packet 0x02ba; taken off the bar, as an empty slot.
class ShortcutPlay : public ItemWndFixture {};

TEST_F(ShortcutPlay, ASkillDroppedOnTheBarLeavesAsTheSlotPacket) {
    g_session.ClearShortcutSlots();
    g_session.m_shortcutPage = 0;
    g_session.m_skillList = {ListedSkill(28, 10, 13, "QV_MEND")};
    InGame([&](CGameMode& mode) {
        auto* bar = dynamic_cast<UIShortcutWnd*>(windowMgr.MakeWindow(WID_SHORTCUT));
        ASSERT_NE(bar, nullptr);
        windowMgr.ShowWindow(WID_SHORTCUT, 1);
        bar->SendMsg(nullptr, UM_RESIZE, 3, 1, 0);  // two rows
        Sent().clear();
        mode.BeginSkillDrag(8, 28, "QV_MEND", 7, -1);
        // Slot 1 of the second row: slot 10.
        mode.DropDraggedAt(bar->m_x + 5 + 29, bar->m_y + 4 + 33);
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], (std::vector<std::uint8_t>{0xba, 0x02, 10, 0, 1, 28, 0, 0, 0, 7, 0}));
        EXPECT_EQ(FieldsOf(bar->m_slots[10]).id, 28u);
        // Dragged from the bar and let go away from every window: the slot is emptied.
        Sent().clear();
        bar->OnLBtnDown(5 + 29, 4 + 33);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 7);
        mode.DropDraggedAt(bar->m_x + 400, bar->m_y - 100 < 0 ? 5 : bar->m_y - 100);
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], (std::vector<std::uint8_t>{0xba, 0x02, 10, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
    });
}

}  // namespace
