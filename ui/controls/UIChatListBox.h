// The chat line list: coloured lines with an extra string each, a 240-line
// limit that drops the older half, scrolling that follows new lines only
// from the bottom, the unwrapped lines kept for a rewrap at a new width, and
// the log written to a file, optionally with an MD5 key line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIListBox.h"

class UIChatListBox : public UIListBox {
public:
    UIChatListBox();
    ~UIChatListBox() override = default;
    void Resize(int w, int h) override;
    bool IsMouseThrough() override { return true; }
    void SetShow(int show) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnLBtnUp(int, int) override {}
    // Always transparent; the flag is ignored.
    void Create(int x, int y, int w, int h, int transparent) override;
    // The displayed lines go, the raw lines stay.
    void ClearItems() override;
    // One displayed line; extra may be null.
    virtual void AddLine(const char* text, std::uint32_t colour, const char* extra);

    void AddWrappedText(const char* text, std::uint32_t colour, const char* extra);
    void KeepRawLine(const char* text, std::uint32_t colour, const char* extra);
    void ResizeRewrap(int w, int h, int rewrap);
    void CopyLines(const UIChatListBox* other);
    // False when the file cannot be written; an earlier file of that name is
    // then left as it was.
    bool SaveText(const char* path) const;
    // The same, followed by "Key value:" and the 28-character key of the MD5
    // of every byte written before it.
    bool SaveTextWithHash(const char* path) const;
    // The 28 characters: four groups of seven base-36 digits, least
    // significant first, of the digest's little-endian 32-bit words.
    static std::string KeyOfDigest(const std::uint8_t digest[16]);

    std::vector<std::uint32_t> m_colors;
    int m_maxLines = 240;
    std::vector<std::string> m_extras;
    std::vector<std::string> m_rawLines;
    std::vector<std::uint32_t> m_rawColors;
    std::vector<std::string> m_rawExtras;

protected:
    UIScrollBar* MakeBar(int orientation) override;
    // The visible lines, each in its colour at (2, y + 3): after a black copy
    // at (3, y + 4) with shadow, over the selection box with highlight, and
    // right-aligned in service 19's right-to-left layout when allowed.
    void DrawLines(bool shadow, bool allowRightToLeft, int size, bool highlight);
    // The view shows the last line, or the bar is not in use.
    bool IsAtBottom() const;
    // While the bar is in use: the view to the last line, the bar with it.
    void FollowToBottom();
    void DropOlderHalf();
    void Rebuild();
    bool WriteLines(const char* path, bool withKey) const;
};
