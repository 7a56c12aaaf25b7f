// The tips of the day: a text file of tips, each a run of lines ended by "#",
// loaded once per run on first use. Main thread only.
#pragma once
#include <string>
#include <vector>

using Tip = std::vector<std::string>;

class CTipOfTheDay {
public:
    // Reads and splits the tip file; marks the list loaded first, so a failed
    // load is not tried again. Service type 0 reads "tipOfTheday.txt" from the
    // working folder as text (CR LF as LF); the others the localised
    // "tipofday.txt" through the file system, bytes as they are.
    void Load();
    // Tip index, or the first tip for an index outside the list; null when there are none.
    const Tip* GetTip(int index);
    int GetTipCount() const { return static_cast<int>(m_tips.size()); }
    bool IsLoaded() const { return m_loaded; }

private:
    bool m_loaded = false;
    std::vector<Tip> m_tips;
};

extern CTipOfTheDay g_tipOfTheDay;

// Splits text into tips: a line feed ends a line of the current tip, "#" ends
// its last line and the tip; text after the last "#" is no tip.
std::vector<Tip> SplitTips(const std::string& text);
