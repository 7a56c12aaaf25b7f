// Pieces the guild pages and their dialogs share: requests to the current
// mode, three-state bitmap buttons, the pop-up menu at the mouse, the
// scrolled row lists and the colour-chip boxes.
#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class UIBitmapButton;
class UIScrollBar;
class UIWindow;

struct GuildMenuItem {
    std::string m_text;
    std::int32_t m_cmd = 0;
};

namespace guildwnd {

// "유저인터페이스\" and "유저인터페이스\basic_interface\".
extern const std::string kUi;
extern const std::string kBasic;

// printf into a string.
std::string Printf(const char* format, ...);
// The current mode's answer, 0 without one.
std::intptr_t ToMode(int message, std::intptr_t a = 0, std::intptr_t b = 0, std::intptr_t c = 0);
// base + ".bmp", base + "_a.bmp", base + "_b.bmp" below the interface folder.
UIBitmapButton* AddUiButton(UIWindow* parent, const char* base, int x, int y, int id);
// Window 18 with the entries' captions, answering the owner window, at the
// mouse.
void OpenMenu(const std::vector<GuildMenuItem>& items, int ownerId);
// A skill of target kind 14 is used through the skill text input (window 55):
// true when that window took it.
bool OpenSkillTextInput(int skillId, int targetKind);
// A colour-chip cell's box.
void ChipBox(UIWindow* window, int x, int y, int w, int h, int column, int row);

// A column of a page's grid: its cell's x and width and its header's message.
struct GridColumn {
    int x, width, header;
};
// The frame box (4, 45, page width - 22, height), then per band (the header
// and the rows, top 46 + step k) a cell box per column, and the headers at (x + 3, 49).
void DrawGrid(UIWindow* page, const GridColumn* columns, std::size_t count, int rows, int step, int cellHeight,
              int height);
// Every control given moved out of sight, at (-200, -200); null ones skipped.
void Park(std::initializer_list<UIWindow*> controls);

// A list of count entries, perRow to a row, visibleRows shown from firstRow.
struct RowList {
    std::int32_t* firstRow;
    std::int32_t perRow;
    std::int32_t visibleRows;
    std::int32_t* scrollable;
};
// The bar's range by the rows; firstRow held inside it.
void UpdateScrollBar(UIScrollBar* bar, const RowList& list, int count);
// UM_SCROLLROWS (a rows), UM_SCROLLPAGEUP, UM_SCROLLPAGEDOWN: the first row
// moved; when it changed, moved() (which holds it in range). The change made.
std::intptr_t ScrollRows(const RowList& list, int message, std::intptr_t a, const std::function<void()>& moved);
// The selection set to index, the page redrawn when it changed.
void SelectRow(UIWindow* page, std::int32_t* selection, int index);
// The wheel while the rows scroll: UM_SCROLLROWS from the bar, min(visible - 1,
// 3) rows, down for a negative delta.
void WheelRows(UIWindow* page, UIScrollBar* bar, const RowList& list, int delta);
// The entry index of visible row r from firstRow, -1 when past count.
int RowEntry(int firstRow, int perRow, int row, int count);

}  // namespace guildwnd
