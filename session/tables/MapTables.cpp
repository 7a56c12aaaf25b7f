/*
 * Loads the per-map text tables into the session and answers lookups by map name. Loaders split a
 * file into "#" fields, build records and sort them by name in byte order; lookups then search by
 * halves, so a table must stay sorted. Most names pass through InstanceKey first, which lets
 * instance maps share the entry of their base map. Lookups that find nothing give a default
 * instead of failing. The map rectangles are laid out for a fixed screen size and are scaled in
 * place by a separate call after loading.
 */
#include "session/tables/MapTables.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "platform/box/ErrorBox.h"
#include "res/file/File.h"
#include "session/GameLink.h"
#include "session/Session.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Room set aside in advance to save regrowth; it is no limit on the number of entries.
constexpr std::size_t kReservedEntries = 512;
constexpr int kViewPointValues = 9;
constexpr int kFogValues = 4;
// More world-map groups than any map table has; a larger count is read as this.
constexpr int kMaxMapPosGroups = 1024;
constexpr int kMapInfoDigits = 15;

// Sorting and searching have to use this same order, or the binary searches miss entries.
bool Before(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// The name as the tables list it: an instance map "nnnX@name" is looked up
// as "X@name" (the three bytes before the byte ahead of the last "@" go).
std::string InstanceKey(const char* mapName) {
    std::string key = mapName ? mapName : "";
    const std::size_t at = key.rfind('@');
    // In "001a@x" the "@" is at 4, so bytes 0 to 2 go and "a@x" is left. With fewer than four
    // bytes ahead of the "@" the name stays whole.
    if (at != std::string::npos && at >= 4) key.erase(at - 4, 3);
    return key;
}

template <typename Entry, typename KeyOf>
const Entry* FindSorted(const std::vector<Entry>& table, const char* key, KeyOf keyOf) {
    // Gives the first entry not below the key, which may be a different name or the end, hence the
    // test that follows. Among duplicate names the first in sorted order is found.
    const auto it = std::lower_bound(table.begin(), table.end(), key,
                                     [&keyOf](const Entry& e, const char* k) { return Before(keyOf(e), k); });
    return it != table.end() && std::strcmp(keyOf(*it), key) == 0 ? &*it : nullptr;
}

const char* PairKey(const std::pair<const char*, const char*>& e) { return e.first; }
const char* LightKey(const std::pair<const char*, std::uint8_t>& e) { return e.first; }
// These records are sorted as std::string but searched with strcmp; both compare bytes as
// unsigned, so the orders agree for names without a zero byte.
const char* ParamKey(const MapParamEntry& e) { return e.m_key.c_str(); }

// The fields of a text table taken two by two; a last field alone is dropped.
bool LoadPairs(CTextTableReader& reader, const char* fileName, std::vector<std::pair<const char*, const char*>>& out) {
    out.clear();
    out.reserve(kReservedEntries);
    std::vector<const char*> fields;
    // The pairs hold the reader's bare pointers and copy no text, so the text must stay in place
    // for as long as the table is used.
    const bool read = reader.ReadTableFile(fields, fileName, CTextTableReader::kHashOnly);
    // Written as i + 1 < size so that an empty list does not wrap below zero. Five fields give two
    // pairs.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) out.emplace_back(fields[i], fields[i + 1]);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return Before(a.first, b.first); });
    return read;
}

// The whole file from the data folder or the archives; empty and false when
// it cannot be opened.
bool ReadWhole(const char* fileName, std::string_view& bytes, CFile& file) {
    if (!file.Open(fileName, CFile::kRead)) return false;
    // The view points into the file's buffer, which is why the caller supplies the CFile and must
    // keep it alive while it reads the view.
    bytes = std::string_view(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
    return true;
}

// Calls field for each field ended by "#" and mark with the text so far at
// each "@"; a line feed or carriage return starts a new field after it.
template <typename OnField, typename OnMark>
void ScanHashFields(std::string_view bytes, OnField field, OnMark mark) {
    // An "@" reports the text but does not move start, so "5@1#" gives the mark "5" and then the
    // field "5@1"; with a line end after the "@" the field is "1". Text after the last "#" is not
    // reported as a field.
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            start = i + 1;
        } else if (c == '#') {
            field(bytes.substr(start, i - start));
            start = i + 1;
        } else if (c == '@') {
            mark(bytes.substr(start, i - start));
        }
    }
}

// Records of a key and valueCount values, each field ended by "#"; a line
// end drops the text since the last "#".
int ReadParamTable(const char* fileName, int valueCount, std::vector<MapParamEntry>& out) {
    out.clear();
    CFile file;
    std::string_view bytes;
    if (!ReadWhole(fileName, bytes, file)) return 0;
    MapParamEntry record;
    ScanHashFields(
        bytes,
        [&](std::string_view field) {
            // An empty key means that a record is still to begin, so an empty field in the key's
            // place is passed over.
            if (record.m_key.empty()) {
                record.m_key = std::string(field);
                return;
            }
            record.m_values.emplace_back(field);
            // With four values the fifth field completes a record. A record cut short by the end
            // of the file is not stored.
            if (static_cast<int>(record.m_values.size()) < valueCount) return;
            out.push_back(std::move(record));
            record = MapParamEntry();
        },
        [](std::string_view) {});
    std::sort(out.begin(), out.end(), [](const MapParamEntry& a, const MapParamEntry& b) { return a.m_key < b.m_key; });
    return 1;
}

// As atoi reads numbers, with values beyond 32 bits held at their bound.
int Atoi(std::string_view text) {
    // strtoll needs a terminated string, which a view is not, hence the copy. Text without digits
    // gives 0, and "3000000000" becomes 2147483647.
    const long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Stands in for a map without a record, so callers can index the usual number of values, each an
// empty text. The lists are static because the lookups return references.
const std::vector<std::string>& EmptyValues(int count) {
    static const std::vector<std::string> nine(kViewPointValues);
    static const std::vector<std::string> four(kFogValues);
    return count == kViewPointValues ? nine : four;
}

}  // namespace

bool CSession::LoadMapNameTable() { return LoadPairs(m_tableReader, "mapNameTable.txt", m_mapNames); }

bool CSession::LoadMp3NameTable() { return LoadPairs(m_tableReader, "mp3NameTable.txt", m_bgmNames); }

// The pairs are a passing step: each second text is reduced to a flag, 0 for exactly "off" and 1
// for anything else.
bool CSession::LoadMapObjLightTable() {
    std::vector<std::pair<const char*, const char*>> pairs;
    const bool read = LoadPairs(m_tableReader, "mapObjLightTable.txt", pairs);
    m_mapObjLights.clear();
    m_mapObjLights.reserve(std::max(pairs.size(), kReservedEntries));
    for (const auto& pair : pairs)
        m_mapObjLights.emplace_back(pair.first, std::strcmp(pair.second, "off") == 0 ? 0 : 1);
    return read;
}

// A list that could not be read is still reported as true; with no names in it, no map counts as
// indoor.
bool CSession::LoadIndoorRswTable() {
    m_indoorRswNames.clear();
    m_tableReader.ReadTableFile(m_indoorRswNames, "indoorRswTable.txt", CTextTableReader::kHashOnly);
    std::sort(m_indoorRswNames.begin(), m_indoorRswNames.end(), Before);
    return true;
}

int CSession::LoadViewPointTable() { return ReadParamTable("ViewPointTable.txt", kViewPointValues, m_viewPoints); }

int CSession::LoadFogParameterTable() { return ReadParamTable("fogParameterTable.txt", kFogValues, m_fogParams); }

// "mapPosTable.txt": the group count ended by "@", then records of group
// number, map name, left, top, right and bottom, each field ended by "#".
int CSession::LoadMapPosTable() {
    m_mapPosGroups.clear();
    m_mapPosByName.clear();
    m_mapPosGroupBounds.clear();
    CFile file;
    std::string_view bytes;
    if (!ReadWhole("mapPosTable.txt", bytes, file)) return 0;

    int group = 0;
    MapPosInfo bounds;  // of the current group; not valid until its first rectangle
    bool haveGroup = false;
    bool haveName = false;
    std::string name;
    int values[4] = {};
    int valueCount = 0;
    auto onField = [&](std::string_view field) {
        if (!haveGroup) {
            const int g = Atoi(field);
            if (g != group && bounds.m_isValid) {
                // The bounds gathered so far are filed under the old number before group changes,
                // then reset so the next rectangle starts afresh.
                m_mapPosGroupBounds[group] = bounds;
                bounds = MapPosInfo();
                group = g;
            }
            haveGroup = true;
        } else if (!haveName) {
            name = std::string(field);
            haveName = true;
        } else {
            // Values arrive as left, top, right, bottom; the rectangle is built on the fourth.
            values[valueCount++] = Atoi(field);
            if (valueCount < 4) return;
            const MapPosInfo rect{values[0], values[1], values[2], values[3], 1};
            // A group number outside the announced count is kept out of the group list, but its
            // rectangle still enters the name table and the bounds.
            if (group >= 0 && group < m_mapPosGroupCount) m_mapPosGroups[static_cast<std::size_t>(group)][name] = rect;
            // A map listed more than once keeps its last rectangle here.
            m_mapPosByName[name] = rect;
            // The first rectangle is copied whole; taking minimums against the zeros of an empty
            // MapPosInfo would pin left and top at 0.
            if (!bounds.m_isValid) {
                bounds = rect;
            } else {
                bounds.m_left = std::min(bounds.m_left, rect.m_left);
                bounds.m_top = std::min(bounds.m_top, rect.m_top);
                bounds.m_right = std::max(bounds.m_right, rect.m_right);
                bounds.m_bottom = std::max(bounds.m_bottom, rect.m_bottom);
            }
            haveGroup = haveName = false;
            valueCount = 0;
        }
    };
    ScanHashFields(bytes, onField, [this](std::string_view field) {
        // A count of -1 means not read yet, so later marks are ignored. The count has to come
        // before the records, as the group list gets its size here.
        if (m_mapPosGroupCount != -1) return;
        m_mapPosGroupCount = std::clamp(Atoi(field), 0, kMaxMapPosGroups);
        m_mapPosGroups.assign(static_cast<std::size_t>(m_mapPosGroupCount), {});
    });
    // No change of number follows the last group, so its bounds are stored after the scan.
    if (bounds.m_isValid) m_mapPosGroupBounds[group] = bounds;
    return 1;
}

// "MapInfoTable.scp": decimal values, 21 to a row, 30 rows; "//" and "/* */"
// comments; lines end with a carriage return and the byte after it.
void CSession::LoadMapInfoTable() {
    CFile file;
    std::string_view bytes;
    if (!ReadWhole("MapInfoTable.scp", bytes, file)) {
        // Service type 0 reports the failure and leaves the properties as they were; other types
        // clear them.
        if (g_serviceType == 0) ErrorMsg("Load MapInfoTable Failed!");
        else std::memset(m_mapTypeProperties, 0, sizeof m_mapTypeProperties);
        return;
    }
    int cell = 0;
    std::size_t i = 0;
    // Stops when the grid is full or the text ends; cells beyond a short file keep their earlier
    // values.
    while (i < bytes.size() && cell < kMapTypeRows * kMapTypeColumns) {
        const char c = bytes[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '\r') {
            // May step past the end after a final carriage return; the loop condition catches
            // that.
            i += 2;
        } else if (c == '/') {
            const char next = i + 1 < bytes.size() ? bytes[i + 1] : 0;
            if (next == '/') {
                while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') ++i;
            } else if (next == '*') {
                const std::size_t end = bytes.find("*/", i + 2);
                // A comment that is not closed swallows the rest of the file.
                i = end == std::string_view::npos ? bytes.size() : end + 2;
            } else {
                ++i;
            }
        } else {
            const std::size_t start = i;
            while (i < bytes.size() && bytes[i] != ' ' && bytes[i] != '\t' && bytes[i] != '\r') ++i;
            const std::string_view text = bytes.substr(start, std::min<std::size_t>(i - start, kMapInfoDigits));
            // Cells count on across lines: with 21 columns, cell 22 is row 1, column 1.
            m_mapTypeProperties[cell / kMapTypeColumns][cell % kMapTypeColumns] = Atoi(text);
            ++cell;
        }
    }
}

const char* CSession::GetMapDisplayName(const char* mapName) const {
    const auto* entry = FindSorted(m_mapNames, InstanceKey(mapName).c_str(), PairKey);
    return entry ? entry->second : GetMsgString(187);
}

std::uint8_t CSession::IsMapObjectLightOn(const char* mapName) const {
    // Looks up the name as given, without InstanceKey. An unlisted map has its lights on.
    const auto* entry = FindSorted(m_mapObjLights, mapName ? mapName : "", LightKey);
    return entry ? entry->second : 1;
}

const char* CSession::GetBgmFile(const char* mapName) const {
    const auto* entry = FindSorted(m_bgmNames, InstanceKey(mapName).c_str(), PairKey);
    return entry ? entry->second : "bgm\\01.mp3";
}

bool CSession::IsIndoorMap(const char* mapName) const {
    const std::string key = InstanceKey(mapName);
    return std::binary_search(m_indoorRswNames.begin(), m_indoorRswNames.end(), key.c_str(), Before);
}

// The reference points into the table or a static list, so it must not be kept across a reload.
// The found pointer is optional and tells a real record from the blank one.
const std::vector<std::string>& CSession::GetViewPoint(const char* mapName, int* found) const {
    const MapParamEntry* entry = FindSorted(m_viewPoints, InstanceKey(mapName).c_str(), ParamKey);
    if (found) *found = entry ? 1 : 0;
    return entry ? entry->m_values : EmptyValues(kViewPointValues);
}

const std::vector<std::string>& CSession::GetFogParameters(const char* mapName, int* found) const {
    const MapParamEntry* entry = FindSorted(m_fogParams, InstanceKey(mapName).c_str(), ParamKey);
    if (found) *found = entry ? 1 : 0;
    return entry ? entry->m_values : EmptyValues(kFogValues);
}

int CSession::GetMapInfo(int column) const {
    if (m_mapType < 0 || m_mapType >= kMapTypeRows || column < 0 || column >= kMapTypeColumns) return 0;
    return m_mapTypeProperties[m_mapType][column];
}

const char* CSession::ToRswName(const char* mapFileName) {
    // One buffer serves all calls, so a result holds only until the next call.
    static std::string shared;
    shared = mapFileName ? mapFileName : "";
    // Swaps the last three bytes, "map.gat" to "map.rsw"; names under five bytes come back
    // unchanged.
    if (shared.size() >= 5) shared.replace(shared.size() - 3, 3, "rsw");
    return shared.c_str();
}

void CSession::ScaleRectToScreen(MapPosInfo* rect) {
    int width = 0, height = 0;
    if (GetScreenSize(&width, &height)) ScaleRectToScreen(rect, width, height);
}

void CSession::ScaleRectToScreen(MapPosInfo* rect, int width, int height) {
    if (!rect) return;
    // The factors are 1/1280 and 1/1024, and the top 17 pixels are left free. At 640 x 529 both
    // are 0.5: x 101 becomes 51, and y 100 becomes 50 + 17 = 67.
    const double xFactor = width * 0.00078125;
    const float yFactor = static_cast<float>((height - 17) * 0.0009765625);
    auto x = [xFactor](std::int32_t v) { return static_cast<std::int32_t>(v * xFactor + 0.5); };
    auto y = [yFactor](std::int32_t v) { return static_cast<std::int32_t>(v * static_cast<double>(yFactor) + 0.5) + 17; };
    rect->m_left = x(rect->m_left);
    rect->m_right = x(rect->m_right);
    rect->m_top = y(rect->m_top);
    rect->m_bottom = y(rect->m_bottom);
}

// Scales in place, so a second call would shrink or stretch the rectangles again. The rectangles
// held by name are not touched and keep their layout coordinates.
int CSession::ScaleMapPosTable() {
    for (auto& group : m_mapPosGroups)
        for (auto& entry : group) ScaleRectToScreen(&entry.second);
    for (auto& entry : m_mapPosGroupBounds) ScaleRectToScreen(&entry.second);
    return 1;
}

bool ReadNamedIntListFile(std::vector<NamedIntList>& out, const char* fileName) {
    out.clear();
    CFile file;
    std::string_view bytes;
    if (!ReadWhole(fileName, bytes, file)) return false;
    NamedIntList record;
    bool haveName = false;
    ScanHashFields(
        bytes,
        [&](std::string_view field) {
            if (!haveName) record.m_name = std::string(field);
            else record.m_values.push_back(Atoi(field));
            haveName = true;
        },
        [&](std::string_view) {
            // The mark closes the record: "a#1#2#@" gives name "a" with 1 and 2. Text between the
            // last "#" and the "@" is ignored, and a record without its "@" is not stored.
            out.push_back(std::move(record));
            record = NamedIntList();
            haveName = false;
        });
    std::sort(out.begin(), out.end(), [](const NamedIntList& a, const NamedIntList& b) { return a.m_name < b.m_name; });
    return true;
}
