// The shown name of an item, composed in the service's order from the
// item's pieces (refine, card words, element and strength of a made item,
// the maker, the slot count) into a bounded buffer, so that each piece can
// be drawn in its own colour; and its one-line drawing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ItemInfo;
class UIWindow;

struct ItemNamePieces {
    static constexpr int kCapacity = 256;  // with the terminating zero
    char text[kCapacity] = {};
    int length = 0;
    std::vector<int> ends;  // the end of each piece; a piece starts where the one before ends
    int highlight = -1;     // the maker's piece, or -1
    std::uint32_t highlightColour = 0;

    // Appends within 255 bytes, cut before a character that does not fit whole.
    void Append(const std::string& bytes);
    // Ends the current piece at the current length.
    void Piece() { ends.push_back(length); }
    std::string PieceText(std::size_t i) const;
};

// The maker's name and the placeholder for one not known yet (GDI order).
constexpr std::uint32_t kMakerColour = 0xE04040;
constexpr std::uint32_t kUnknownMakerColour = 0x4040E0;

// Composes the name. A maker whose name is not known yet gets message 581,
// and window (when given) is redrawn once the name arrives.
void BuildItemDisplayName(const ItemInfo& item, ItemNamePieces* out, bool withSlotCount, UIWindow* window);
// The extra-card colour in drawing order (0xADFF2F is drawn as 0x009966).
std::uint32_t ExtraCardDrawColour(const ItemInfo& item);
// Draws the name in one line at (x, y) of the window; its width in pixels.
int DrawItemName(UIWindow* window, int x, int y, const ItemInfo& item, std::uint32_t colour, bool withSlotCount);
// The pieces within a width: in one line when the whole text is narrower,
// else character by character in at most two lines (y raised by half the
// line step, the second lineStep + 1 lower), the second ending in "..." when
// the rest does not fit. The highlighted piece in its colour, the others in
// colour, all shadowed 0xE0E0E0. Returns x.
int DrawNamePieces(UIWindow* window, int x, int y, int width, const ItemNamePieces& pieces, int highlight,
                   std::uint32_t highlightColour, std::uint32_t colour, int lineStep);
// The name (no slot count) within a width, in the extra-card colour.
int DrawItemNameInWidth(UIWindow* window, int x, int y, int width, const ItemInfo& item, int lineStep);
// As DrawItemNameInWidth in the caller's colour, with the count (message 696) as a last piece.
int DrawItemNameWithCount(UIWindow* window, int x, int y, int width, const ItemInfo& item, std::uint32_t colour,
                          int lineStep);
