/*
 * Paints the trade window's title bar, body and buttons and appends them as named BMP files. The
 * title and body are separate pictures that must share one width, 560 here. The disabled Trade
 * button repeats the size and label of the normal one, so swapping them does not shift the layout.
 */
#include "tools/writers/SampleSkinTrade.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SampleSkin.h"
#include "tools/writers/SkinCanvas.h"

namespace {

using Picture = std::pair<std::string, std::vector<std::uint8_t>>;

const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";

constexpr std::uint32_t kInk = 0xFF1A2230, kEdge = 0xFF1C3058, kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kPanelTop = 0xFFF2F5F9, kPanelBottom = 0xFFDCE3EC, kWell = 0xFFFAFBFD;
constexpr std::uint32_t kTitleTop = 0xFF7096CE, kTitleBottom = 0xFF2C4A80, kGrey = 0xFFB4B8C0;

void Add(std::vector<Picture>& out, const std::string& name, const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// The trade window's fixed title bar over its whole width.
SkinCanvas TradeTitle(int w) {
    SkinCanvas c(w, 17);
    c.VerticalGradient(0, 0, w, 17, kTitleTop, kTitleBottom);
    c.Outline(0, 0, w, 17, kEdge);
    return c;
}

// The trade window's body: two panes of ten rows, the Zell wells and the button bar.
SkinCanvas TradeBody(int w, int h) {
    SkinCanvas c(w, h);
    c.VerticalGradient(0, 0, w, h, kPanelTop, kPanelBottom);
    c.Fill(0, 0, 1, h, kEdge);
    c.Fill(w - 1, 0, 1, h, kEdge);
    c.Fill(0, h - 1, w, 1, kEdge);
    for (int pane = 0; pane < 2; ++pane) {
        // The panes cover columns 4 to 275 and 283 to 554. These offsets are fixed for a width of
        // 560; another w moves only the outer edge and the bar line.
        const int left = 4 + 279 * pane;
        c.Fill(left, 4, 272, 310, kWell);
        c.Outline(left, 4, 272, 310, kEdge);
        // Drawn after the pane because it overlaps the pane's last two rows, 312 and 313, and must
        // cover its bottom line. Its right side, left + 272, is flush with the pane's.
        c.Fill(left + 150, 312, 122, 20, kWhite);
        c.Outline(left + 150, 312, 122, 20, kEdge);
        c.Text(left + 6, 318, "Zell", kInk);
    }
    // With h = 360 this is row 334, just below the wells, which end at row 331.
    c.Fill(0, h - 26, w, 1, kEdge);
    return c;
}

// A button that cannot be pressed: flat grey with its label.
SkinCanvas DisabledButton(int w, int h, const std::string& label) {
    SkinCanvas c(w, h, kGrey);
    c.Outline(0, 0, w, h, 0xFF8A9098);
    c.CentredText(0, 0, w, h, label, 0xFF6A7078);
    return c;
}

}  // namespace

void AddTradeWindowPictures(std::vector<Picture>& out) {
    Add(out, kBasic + "titlebar_fix2.bmp", TradeTitle(560));
    Add(out, kBasic + "exchange_bg2.bmp", TradeBody(560, 360));
    AddSampleButton(out, kUi + "btn_exchange", 60, 20, "Trade");
    Add(out, kUi + "btn_ok_dis.bmp", DisabledButton(42, 20, "OK"));
    Add(out, kUi + "btn_exchange_dis.bmp", DisabledButton(60, 20, "Trade"));
}
