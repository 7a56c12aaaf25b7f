// The name drawn under an actor: name, party, guild and position as outlined
// lines, optionally after the guild's emblem. Its font size, title-first
// layout and bold flag are the client's name-label settings.
#pragma once
#include <string>
#include <vector>

#include "res/core/ResHandle.h"
#include "ui/controls/UIStaticText.h"

class CBitmapRes;

class UINameLabel : public UIStaticText {
public:
    UINameLabel() = default;
    ~UINameLabel() override = default;
    bool IsHitTestable() override { return false; }
    void OnDraw() override;
    // An emblem resource name; null is ignored, empty drops the emblem's room.
    virtual void SetEmblem(const char* name);
    // The record is name, party name, guild name, position title (missing ones
    // empty); with cut the name ends before its first "#".
    virtual void SetNames(const std::vector<std::string>& record, bool cut);
    // One line; nothing when it is already the first line.
    virtual void SetName(const char* text);

    // The label's text size and the two flags of the name settings.
    static int NameFontSize();
    static bool TitleFirst();
    static bool NameBold();

    std::int32_t m_reserved2 = 0;
    std::string m_emblemName;
    std::int32_t m_labelWidth = 0;

    static constexpr int kEmblemSize = 24;

protected:
    int NameWidth(const std::string& text);
    // The length a line takes along the label (its width here).
    virtual int LineLength(const std::string& line) { return NameWidth(line); }
    // The record's lines and the label's length along them: at least 32, but in
    // the title-first layout without a position title just the name's + 8.
    int LayOutNames(const std::vector<std::string>& record, bool cut, bool koreanBrackets);
    // Room across the lines: (font size + 2) each and 6.
    int LinesAcross() const;
    // False when the first line is the text already.
    bool SetOneLine(const char* text);
    // The emblem's picture while the handle lives; null without one.
    const CBitmapRes* Emblem(CResHandle* handle) const;
};
