/*
 * Composes an item's shown name as a run of pieces in one bounded buffer and draws it in parts.
 * BuildItemDisplayName picks the pieces and their order from the item's state and g_serviceType,
 * closing each with Piece(); the maker's piece is remembered by its index. The functions that draw
 * an item build the name afresh, then walk the piece ends and advance by measured text width. A
 * piece may be empty, for instance without a refining level; it draws nothing but still counts as
 * an index.
 */
#include "ui/ItemDisplayName.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "session/ItemInfo.h"
#include "ui/TextMarkup.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

void ItemNamePieces::Append(const std::string& bytes) {
    const char* p = bytes.c_str();
    const char* end = p + bytes.size();
    while (p < end && *p) {
        const char* next = TextCharNext(p);
        // A multi-byte character cut off at the end of the input could carry next past it.
        if (next > end) next = end;
        const int n = static_cast<int>(next - p);
        // Stops at the first character that does not fit and drops the rest with it: at length 254
        // a two-byte character would end at 256, beyond the 255 bytes there are for text.
        if (length + n > kCapacity - 1) break;
        for (int i = 0; i < n; ++i) text[length++] = p[i];
        p = next;
    }
    text[length] = '\0';
}

// With ends {3, 3, 9} piece 1 is empty and piece 2 is bytes 3 to 8; an index past the last piece
// gives an empty string.
std::string ItemNamePieces::PieceText(std::size_t i) const {
    if (i >= ends.size()) return std::string();
    const int from = i == 0 ? 0 : ends[i - 1];
    return std::string(text + from, text + ends[i]);
}

namespace {

constexpr int kUnknownMakerText = 581;

void AppendMaker(const ItemInfo& item, ItemNamePieces* out, UIWindow* window) {
    const std::string maker = item.FormatMakerName();
    // The index that the next Piece() call will give this text, so the caller must have closed the
    // piece before it and must close this one right after.
    out->highlight = static_cast<int>(out->ends.size());
    if (!maker.empty()) {
        out->Append(maker);
        out->highlightColour = kMakerColour;
        return;
    }
    if (window) windowMgr.AddDeferredRedraw(window);
    out->Append(GetMsgString(kUnknownMakerText));
    out->highlightColour = kUnknownMakerColour;
}

}  // namespace

void BuildItemDisplayName(const ItemInfo& item, ItemNamePieces* out, bool withSlotCount, UIWindow* window) {
    *out = ItemNamePieces();
    if (!item.m_isIdentified) {
        out->Append(item.GetUnidentifiedName());
        out->Piece();
        return;
    }
    const int* card = item.m_slot;
    // The mark is only a first piece: the name itself is still composed by the branches below.
    if (item.m_itemType == 4 && card[0] == 0 && card[1] == 0 && card[2] == 0 && card[3] == 1) {
        out->Append(item.FormatMarkText());
        out->Piece();
    }
    const bool nameFirst = g_serviceType == 12 || g_serviceType == 14;
    // Tested before IsEquipment and left by its own return, so such an item gets neither card
    // words nor a slot count, even with withSlotCount set.
    if (card[0] == 254 && card[1] == 0) {
        if (item.m_refiningLevel) out->Append(item.FormatRefine());
        out->Piece();
        if (nameFirst) {
            out->Append(item.GetIdentifiedName());
            out->Piece();
            out->Append(item.FormatElementWord());
            out->Piece();
            AppendMaker(item, out, window);
        } else {
            AppendMaker(item, out, window);
            out->Piece();
            out->Append(item.FormatElementWord());
            out->Piece();
            out->Append(item.GetIdentifiedName());
        }
        out->Piece();
        return;
    }
    if (item.IsEquipment()) {
        if (item.m_refiningLevel) out->Append(item.FormatRefine());
        out->Piece();
        if (item.HasCard()) {
            out->Append(item.FormatCardPrefixes());
            out->Piece();
            out->Append(item.GetIdentifiedName());
            out->Piece();
            out->Append(item.FormatCardPostfixes());
        } else if (item.IsMadeItem()) {
            using Part = void (*)(const ItemInfo&, ItemNamePieces*, UIWindow*);
            // Captures nothing, so it converts to a plain function pointer; the parts share one
            // signature, which lets a table of them set the order.
            static const Part kName = [](const ItemInfo& i, ItemNamePieces* o, UIWindow*) { o->Append(i.GetIdentifiedName()); };
            static const Part kElement = [](const ItemInfo& i, ItemNamePieces* o, UIWindow*) { o->Append(i.FormatElementWord()); };
            static const Part kStrength = [](const ItemInfo& i, ItemNamePieces* o, UIWindow*) { o->Append(i.FormatStrengthWord()); };
            static const Part kMaker = AppendMaker;
            const Part service12[4] = {kName, kElement, kStrength, kMaker};
            const Part service14[4] = {kStrength, kName, kElement, kMaker};
            const Part others[4] = {kStrength, kMaker, kElement, kName};
            const Part* order = g_serviceType == 12 ? service12 : g_serviceType == 14 ? service14 : others;
            for (int i = 0; i < 4; ++i) {
                order[i](item, out, window);
                out->Piece();
            }
            // A made item leaves here, before the slot count is looked at.
            return;
        } else {
            out->Append(item.GetIdentifiedName());
        }
        out->Piece();
        if (withSlotCount) {
            out->Append(item.FormatSlotCount());
            out->Piece();
        }
        return;
    }
    out->Append(item.GetIdentifiedName());
    out->Piece();
    if (withSlotCount) {
        out->Append(item.FormatSlotCount());
        out->Piece();
    }
}

std::uint32_t ExtraCardDrawColour(const ItemInfo& item) {
    const std::uint32_t rgb = item.GetExtraCardColor();
    if (rgb == 0xADFF2F) return 0x009966;
    // Swaps red and blue: 0x112233 becomes 0x332211. The value returned above is already in
    // drawing order and must not be swapped.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

int DrawItemName(UIWindow* window, int x, int y, const ItemInfo& item, std::uint32_t colour, bool withSlotCount) {
    ItemNamePieces pieces;
    BuildItemDisplayName(item, &pieces, withSlotCount, window);
    const std::uint32_t extra = ExtraCardDrawColour(item);
    int width = 0;
    for (std::size_t i = 0; i < pieces.ends.size(); ++i) {
        const std::string piece = pieces.PieceText(i);
        if (piece.empty()) continue;
        // The maker's colour wins over the damaged look. The caller's colour is used only for a
        // damaged item; otherwise the pieces take the extra-card colour.
        if (static_cast<int>(i) == pieces.highlight)
            window->TextOutWithShadow(x + width, y, piece.c_str(), 0, pieces.highlightColour, 0xE0E0E0, 0, 12);
        else if (item.m_isDamaged)
            window->TextOutWithShadow(x + width, y, piece.c_str(), 0, colour, 0x5050FA, 0, 12);
        else
            window->TextOutWithShadow(x + width, y, piece.c_str(), 0, extra, 0xFFFFFF, 0, 12);
        width += window->GetTextWidth(piece.c_str(), 0, 0, 12, false);
    }
    return width;
}

namespace {

constexpr std::uint32_t kPieceShadow = 0xE0E0E0;
constexpr int kCountText = 696;

// A charset switch "|xx" at p, skipped under the multi-charset option.
bool IsCharsetSwitch(const char* p, const char* end) { return g_multiCharset && *p == '|' && end - p >= 3; }

}  // namespace

int DrawNamePieces(UIWindow* window, int x, int y, int width, const ItemNamePieces& pieces, int highlight,
                   std::uint32_t highlightColour, std::uint32_t colour, int lineStep) {
    const int pieceCount = static_cast<int>(pieces.ends.size());
    // Text exactly as wide as width is not narrower and takes the two-line path.
    if (window->GetTextWidth(pieces.text, pieces.length, 0, 12, false) < width) {
        int drawn = 0;
        for (int i = 0; i < pieceCount; ++i) {
            const std::string piece = pieces.PieceText(static_cast<std::size_t>(i));
            if (piece.empty()) continue;
            window->TextOutWithShadow(x + drawn, y, piece.c_str(), 0, i == highlight ? highlightColour : colour,
                                      kPieceShadow, 0, 12);
            drawn += window->GetTextWidth(piece.c_str(), 0, 0, 12, false);
        }
        return x;
    }
    // Spreads the two lines around the one-line position: with lineStep 12 they lie at y - 6 and y
    // + 7.
    y -= lineStep / 2;
    const char* const end = pieces.text + pieces.length;
    int drawn = 0, line = 0, from = 0;
    for (int i = 0; i < pieceCount && line < 2; ++i) {
        const char* p = pieces.text + from;
        const char* const pieceEnd = pieces.text + pieces.ends[static_cast<std::size_t>(i)];
        from = pieces.ends[static_cast<std::size_t>(i)];
        const bool highlighted = i == highlight;
        while (p < pieceEnd && line < 2) {
            if (IsCharsetSwitch(p, end)) {
                p += 3;
                continue;
            }
            const char* next = TextCharNext(p);
            if (next > pieceEnd) next = pieceEnd;
            const int bytes = static_cast<int>(next - p);
            const int lineY = y + line * (lineStep + 1);
            // The rest of the text, later pieces included, is measured only near the right edge of
            // the second line. With width 100, drawn 90 and 12 pixels of text after this
            // character, 102 is over the width, so the dots are drawn instead of this character.
            if (line == 1 && drawn >= width - 15 &&
                drawn + window->GetTextWidth(next, static_cast<int>(end - next), 0, 12, false) > width) {
                window->TextOutWithShadow(x + drawn + bytes, lineY - (highlighted ? 0 : 1), "...", 0,
                                          highlighted ? highlightColour : colour, kPieceShadow, 0, 12);
                return x;  // nothing is drawn after the ellipsis
            }
            window->TextOutWithShadow(x + drawn, lineY, p, bytes, highlighted ? highlightColour : colour, kPieceShadow,
                                      0, 12);
            drawn += window->GetTextWidth(p, bytes, 0, 12, false);
            // Tested after drawing, so the character that crosses the edge stays on its line: at
            // 96 of 100 a 6-pixel character brings 102, and the next one starts the second line at
            // 0. After the second line both loops end.
            if (drawn > width) {
                ++line;
                drawn = 0;
            }
            p = next;
        }
    }
    return x;
}

int DrawItemNameInWidth(UIWindow* window, int x, int y, int width, const ItemInfo& item, int lineStep) {
    ItemNamePieces pieces;
    BuildItemDisplayName(item, &pieces, false, window);
    const std::uint32_t colour = ExtraCardDrawColour(item);
    return DrawNamePieces(window, x, y, width, pieces, pieces.highlight, pieces.highlightColour, colour, lineStep);
}

int DrawItemNameWithCount(UIWindow* window, int x, int y, int width, const ItemInfo& item, std::uint32_t colour,
                          int lineStep) {
    ItemNamePieces pieces;
    BuildItemDisplayName(item, &pieces, false, window);
    // Added after the name is composed, so the maker's index still holds. It shares the 255 bytes
    // and is cut when the name has filled them.
    pieces.Append(FillFormat(GetMsgString(kCountText), {item.m_num}));
    pieces.Piece();
    return DrawNamePieces(window, x, y, width, pieces, pieces.highlight, pieces.highlightColour, colour, lineStep);
}
