/*
 * Turns item ids, given as text, into resource names and paths, and answers which colour an item's
 * name has and which features the account may use. Names come from the item table; the folder
 * paths are built in member strings, while icon paths go to the caller's buffer.
 */
#include "app/config/ClientInfo.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"
#include "session/tables/PathWords.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::uint32_t kUnidentifiedColor = 0xFFAAAAAA;
constexpr std::uint32_t kMarkedColor = 0xFFFFFF00;
constexpr std::uint32_t kPlainColor = 0xFFFFFFFF;
constexpr int kAdminFeature = 7;

const char* ResName(const char* itemId, int identified) {
    // A null id is read as empty text, which parses to 0, so it gets whatever the table gives for
    // id 0.
    const ItemTableEntry& entry = GetItemTableEntry(ParseTableNumber(itemId ? itemId : ""));
    const char* name = identified ? entry.identifiedResName : entry.unidentifiedResName;
    return name ? name : "";
}

}  // namespace

int MakeItemIconPath(const char* name, char* buffer) {
    const int written = std::snprintf(buffer, CSession::kPathSize, pathwords::kItemIconFormat, name ? name : "");
    // snprintf returns the length the full path would need, so a path that was cut is reported as
    // kPathSize - 1, the length really stored. The buffer must hold kPathSize bytes.
    return std::min(written, CSession::kPathSize - 1);
}

const char* CSession::MakeItemFolderPath(const char* name) {
    // The result lives in the member until the next call. name must not be an earlier result,
    // because assign overwrites that text before append reads it.
    m_itemFolderPath.assign(pathwords::kItemFolder).append(name ? name : "");
    return m_itemFolderPath.c_str();
}

const char* CSession::GetItemResPath(const char* itemId, int identified) {
    m_itemResPath.assign(pathwords::kItemFolder).append(ResName(itemId, identified));
    return m_itemResPath.c_str();
}

int CSession::GetItemIconPath(const char* itemId, char* buffer, int identified) const {
    return MakeItemIconPath(ResName(itemId, identified), buffer);
}

const char* CSession::GetItemResName(const char* itemId, int identified) const { return ResName(itemId, identified); }

std::uint32_t CSession::GetItemNameColor(const ItemInfo& item) const {
    // Tested first, so an unidentified item does not give away its cards by colour.
    if (!item.m_isIdentified) return kUnidentifiedColor;
    // A card colour of 0 means there is none, and the binding then decides.
    if (const std::uint32_t cards = item.GetExtraCardColor()) return cards;
    return item.m_bindOnEquip == 2 ? kMarkedColor : kPlainColor;
}

bool CSession::IsKoreaService() { return g_serviceType == 0; }

bool CSession::IsPrivileged(int feature) const {
    const auto account = static_cast<std::uint32_t>(m_userActorId);
    // Administrators have this feature in every service; the developer list below counts only when
    // the service type is 0.
    if (feature == kAdminFeature && IsAdminAccount(account)) return true;
    if (g_serviceType != 0) return false;
    for (const DeveloperAccount& developer : m_developerAccounts)
        if (developer.accountId == account)
            return std::find(developer.features.begin(), developer.features.end(), feature) !=
                   developer.features.end();
    return false;
}
