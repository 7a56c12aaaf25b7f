/*
 * Supplies tips by index from a list filled on demand. GetTip triggers Load, which picks a reader
 * by service type and hands the whole text to SplitTips. The count stays 0 until a load has run,
 * because asking for it does not start one. Pointers from GetTip refer into the list, so a further
 * Load makes them invalid.
 */
#include "session/TipOfTheDay.h"

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"
#include "platform/file/SystemFile.h"
#include "res/file/File.h"

#include <algorithm>
#include <cstring>

CTipOfTheDay g_tipOfTheDay;

namespace {

// The whole disk file with carriage-return line-feed pairs read as line feeds.
bool ReadTextFile(const char* path, std::string& text) {
    CSystemFile file;
    std::uint64_t size = 0;
    if (!file.Open(path, CSystemFile::kReadShared) || !file.GetSize(&size) || size > 0x7FFFFFFF) return false;
    std::string raw(static_cast<std::size_t>(size), '\0');
    if (size && !file.ReadAt(0, size, &raw[0])) return false;
    text.clear();
    // Only a carriage return directly before a line feed is dropped; a lone one stays in the text.
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) text += raw[i];
    return true;
}

}  // namespace

std::vector<Tip> SplitTips(const std::string& text) {
    std::vector<Tip> tips;
    Tip tip;
    std::string line;
    // The text ends at its first zero byte, as the file read is.
    const std::size_t end = std::min(text.size(), std::strlen(text.c_str()));
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (c == '\n') {
            tip.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is cleared before the next line
            // is gathered.
            line.clear();
        } else if (c == '#') {
            // The current line is added even when empty: "A\nB#" gives the lines A and B, while
            // "A\nB\n#" gives a third, empty line.
            tip.push_back(std::move(line));
            line.clear();
            tips.push_back(std::move(tip));
            tip.clear();
        } else {
            line += c;
        }
    }
    return tips;
}

void CTipOfTheDay::Load() {
    m_loaded = true;
    std::string text;
    if (g_serviceType == 0) {
        if (!ReadTextFile("tipOfTheday.txt", text)) return;
    } else {
        const char* name = g_languageSupport ? g_languageSupport->GetLocalizedPath("tipofday.txt") : "tipofday.txt";
        CFile file;
        if (!name || !FileExists(name) || !file.Open(name, CFile::kRead)) return;
        text.assign(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
    }
    m_tips = SplitTips(text);
}

const Tip* CTipOfTheDay::GetTip(int index) {
    if (!m_loaded) Load();
    if (m_tips.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(m_tips.size())) index = 0;
    return &m_tips[static_cast<std::size_t>(index)];
}
