#include "tools/writers/SampleSkinMail.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SkinCanvas.h"

namespace {

using Picture = std::pair<std::string, std::vector<std::uint8_t>>;

const std::string kBasic = "유저인터페이스\\basic_interface\\";

// Letter-paper tones: brown ink and edges, cream wells, a peach page.
constexpr std::uint32_t kEdge = 0xFF7A4E3A, kInk = 0xFF54301E, kWell = 0xFFFFFDF6, kTextWell = 0xFFFDEDE1;
constexpr std::uint32_t kPageTop = 0xFFFBF2E8, kPageBottom = 0xFFF0DCC8, kTitleTop = 0xFFA0705A,
                        kTitleBottom = 0xFF6A4232;
constexpr int kW = 300, kH = 400, kTitle = 17, kTabs = 20;

void Add(std::vector<Picture>& out, const std::string& name, const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// A sunken well around a control at (x, y) of w x h.
void Well(SkinCanvas& c, int x, int y, int w, int h, std::uint32_t fill) {
    c.Fill(x - 1, y - 1, w + 2, h + 2, fill);
    c.Bevel(x - 2, y - 2, w + 4, h + 4, kEdge, 0xFFFFFFFF);
}

// A tab on the left edge, its word written downwards.
void Tab(SkinCanvas& c, int top, const std::string& word, bool chosen) {
    const int h = 60;
    c.VerticalGradient(0, top, kTabs, h, chosen ? 0xFFFFF8EE : 0xFFD8BCA8, chosen ? kPageTop : 0xFFC0A08C);
    c.Outline(0, top, kTabs, h, kEdge);
    if (chosen) c.Fill(kTabs - 1, top + 1, 1, h - 2, kPageTop);
    for (std::size_t i = 0; i < word.size(); ++i)
        c.Text(7, top + 6 + 10 * static_cast<int>(i), std::string(1, word[i]), chosen ? kInk : 0xFF7A5A4A);
}

// The page with its title bar and, for the mailbox, the two tabs (0 list chosen, 1 compose chosen).
SkinCanvas Page(int chosenTab) {
    SkinCanvas c(kW, kH);
    const int left = chosenTab >= 0 ? kTabs : 0;
    c.VerticalGradient(left, kTitle, kW - left, kH - kTitle, kPageTop, kPageBottom);
    c.Outline(left, kTitle - 1, kW - left, kH - kTitle + 1, kEdge);
    c.VerticalGradient(0, 0, kW, kTitle, kTitleTop, kTitleBottom);
    c.Outline(0, 0, kW, kTitle, kEdge);
    if (chosenTab >= 0) {
        Tab(c, 17, "LIST", chosenTab == 0);
        Tab(c, 77, "WRITE", chosenTab == 1);
    }
    return c;
}

SkinCanvas ListPage() {
    SkinCanvas c = Page(0);
    // Seven letter cards, the unread mark at the left of each.
    for (int row = 0; row < 7; ++row) {
        const int y = 49 + 50 * row;
        c.Fill(30, y - 21, 262, 40, 0xFFFFF7EE);
        c.Outline(30, y - 21, 262, 40, 0xFFD2B4A0);
    }
    c.Fill(kTabs + 1, 376, kW - kTabs - 2, 1, 0xFFD2B4A0);
    return c;
}

SkinCanvas ComposePage() {
    SkinCanvas c = Page(1);
    Well(c, 90, 34, 110, 16, kWell);
    Well(c, 90, 65, 170, 16, kWell);
    Well(c, 41, 100, 238, 216, kTextWell);
    Well(c, 135, 341, 65, 16, kWell);
    c.Text(204, 346, "Zell", kInk);
    Well(c, 249, 333, 24, 24, kWell);
    return c;
}

SkinCanvas ReadPage() {
    SkinCanvas c = Page(-1);
    c.Fill(20, 36, 260, 20, 0xFFFFF7EE);
    c.Outline(20, 36, 260, 20, 0xFFD2B4A0);
    c.Text(24, 74, "From", kInk);
    Well(c, 21, 100, 258, 216, kTextWell);
    c.Text(136, 346, "Zell", kInk);
    Well(c, 249, 333, 24, 24, kWell);
    return c;
}

// A small button: look 0 up, 1 under the mouse or pressed.
SkinCanvas Button(int w, int h, const std::string& label, int look) {
    SkinCanvas c(w, h);
    c.VerticalGradient(1, 1, w - 2, h - 2, look ? 0xFFFFF4E0 : 0xFFF2DCC4, look ? 0xFFE8C8A8 : 0xFFD0A888);
    c.Outline(0, 0, w, h, kEdge);
    c.CentredText(look, look, w, h, label, kInk);
    return c;
}

// The close mark: a cross on a dark square.
SkinCanvas Close(int look) {
    SkinCanvas c(10, 10, look ? 0xFFC05030 : 0xFF8A5A44);
    c.Outline(0, 0, 10, 10, 0xFFFFE8D8);
    for (int i = 2; i < 8; ++i) {
        c.Put(i, i, 0xFFFFFFFF);
        c.Put(9 - i, i, 0xFFFFFFFF);
    }
    return c;
}

// The unread mark: a closed envelope with a red seal, on the key colour.
SkinCanvas Envelope() {
    SkinCanvas c(24, 18);
    c.Fill(1, 2, 22, 15, 0xFFFFF4DC);
    c.Outline(1, 2, 22, 15, kEdge);
    for (int x = 1; x < 23; ++x) {
        const int d = x < 12 ? x - 1 : 22 - x;
        c.Put(x, 2 + d * 8 / 11, kEdge);
    }
    c.FillCircle(12, 10, 2, 0xFFC0302A);
    return c;
}

}  // namespace

void AddMailWindowPictures(std::vector<Picture>& out) {
    Add(out, kBasic + "maillist1_bg.bmp", ListPage());
    Add(out, kBasic + "maillist2_bg.bmp", ComposePage());
    Add(out, kBasic + "maillist3_bg.bmp", ReadPage());
    Add(out, kBasic + "envelop.bmp", Envelope());
    Add(out, kBasic + "close2.bmp", Close(0));
    Add(out, kBasic + "close2_a.bmp", Close(1));
    struct Labelled {
        const char* name;
        const char* label;
    };
    const Labelled buttons[] = {{"inputzell", "Zell"}, {"setzell", "Set"},    {"send", "Send"}, {"cancel2", "Cancel"},
                                {"return", "Return"},  {"remail", "Reply"}, {"del", "Delete"}};
    for (const Labelled& b : buttons) {
        Add(out, kBasic + b.name + ".bmp", Button(44, 20, b.label, 0));
        Add(out, kBasic + b.name + "_a.bmp", Button(44, 20, b.label, 1));
    }
}
