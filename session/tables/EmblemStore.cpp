/*
 * Keeps guild emblems as files in the cache folder and holds the sprites that are in constant use.
 * Storing an emblem removes the guild's earlier versions for the selected server and then writes
 * the new one, with the file name built from the cleaned server name, guild id and version. The
 * sprite methods share m_commonSprites, whose handles keep the shadow, cursor and number files
 * held between calls.
 */
#include "session/tables/EmblemStore.h"

#include "engine/EngineSettings.h"
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "res/core/ResMgr.h"
#include "res/file/File.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "session/tables/PathWords.h"

#include <cctype>
#include <cstring>

std::string EmblemServerName(const std::string& serverName) {
    std::string name = serverName;
    for (char& c : name) {
        // Taken as unsigned because a signed char above 0x7f is negative and would count as a
        // control byte, turning each byte of a multi-byte name into "_".
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f || std::strchr("\\/:*?\"<>|", c)) c = '_';
    }
    return name;
}

namespace {

// "server_guild_" followed by digits and ".ebm": the folder pattern's
// wildcard also matches names of another server whose name ends "_<guild>".
bool IsVersionFile(const std::string& name, const std::string& prefix) {
    constexpr char kExtension[] = ".ebm";
    constexpr std::size_t kExtensionLength = sizeof kExtension - 1;
    // The size test asks for at least one character between prefix and extension, and it keeps the
    // subtraction below from wrapping.
    if (name.size() <= prefix.size() + kExtensionLength || name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::size_t digitsEnd = name.size() - kExtensionLength;
    if (name.compare(digitsEnd, kExtensionLength, kExtension) != 0) return false;
    // With server "A" and guild 7 the pattern also finds "A_7_12_3.ebm", guild 12 of server "A_7".
    // Its middle part "12_3" is not all digits, so that file is kept.
    for (std::size_t i = prefix.size(); i < digitsEnd; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

void CSession::StoreGuildEmblem(int guildId, int version, const std::uint8_t* data, int length) {
    if (length < 0 || (length > 0 && !data)) return;
    // The own guild's version is set before the disk is touched, so it changes even when the
    // folder or file cannot be made.
    if (guildId == g_guildInfo.m_guildId) g_guildInfo.m_emblemVersion = version;
    if (!SystemPathExists(kEmblemFolder) && !MakeFolder(kEmblemFolder)) return;

    const std::string folder = std::string(kEmblemFolder) + "\\";
    const std::string prefix = EmblemServerName(m_serverName) + "_" + std::to_string(guildId) + "_";
    std::vector<FolderEntry> entries;
    ListFolder((folder + prefix + "*.ebm").c_str(), entries);
    // Old versions go before the new file is written; afterwards, this loop would delete the new
    // one as well, since its name fits the same test.
    for (const FolderEntry& entry : entries)
        if (!entry.isFolder && !entry.isLink && IsVersionFile(entry.name, prefix))
            DeleteSystemFile((folder + entry.name).c_str());

    CFile file;
    if (!file.Open((folder + prefix + std::to_string(version) + ".ebm").c_str(), CFile::kWrite)) return;
    if (length > 0) file.Write(data, static_cast<std::uint32_t>(length));
}

// Each call holds the six files once: the handles of an earlier call are let go
// only after the new ones hold the files (a login after a logout preloads again).
void CSession::PreloadCommonSprites() {
    CResMgr& resources = *CResMgr::GetInstance();
    std::vector<CResHandle> held;
    auto keep = [&held, &resources](const char* name) {
        if (CResHandle handle = resources.Get(name)) held.push_back(std::move(handle));
    };
    keep("shadow.act");
    keep("shadow.spr");
    // The cursors and damage figures always load at full size.
    EngineSettings& settings = GetEngineSettings();
    // These settings are shared with the whole program, so they are saved here and must be put
    // back before leaving. The shadow is loaded earlier and so follows the user's values.
    const int halveWidth = settings.sprHalveWidth;
    const int halveHeight = settings.sprHalveHeight;
    settings.sprHalveWidth = settings.sprHalveHeight = 0;
    keep("cursors.act");
    keep("cursors.spr");
    keep(pathwords::kNumberAct);
    keep(pathwords::kNumberSpr);
    settings.sprHalveWidth = halveWidth;
    settings.sprHalveHeight = halveHeight;
    m_commonSprites.swap(held);
}

void CSession::ReloadCommonSprites() {
    CResMgr& resources = *CResMgr::GetInstance();
    // Our own handles are dropped first, so that this object no longer holds the files when they
    // are unloaded. The names below must stay the same six that PreloadCommonSprites keeps.
    m_commonSprites.clear();
    for (const char* name : {"shadow.act", "shadow.spr", "cursors.act", "cursors.spr", pathwords::kNumberAct,
                             pathwords::kNumberSpr})
        if (CResHandle handle = resources.Get(name)) resources.Unload(std::move(handle));
    PreloadCommonSprites();
}
