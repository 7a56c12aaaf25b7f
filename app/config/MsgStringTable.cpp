#include "app/config/MsgStringTable.h"

#include "app/config/ClientInfo.h"
#include "app/config/ServiceDefaults.h"
#include "app/text/LanguageSupport.h"
#include "platform/log/HookEntry.h"
#include "platform/log/Trace.h"
#include "res/core/ResMgr.h"
#include "app/text/TextTableReader.h"
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

const char kNoMsg[] = "NO MSG";
const char kUiFolder[] = "유저인터페이스\\";
constexpr std::size_t kUiFolderLength = sizeof kUiFolder - 1;  // 15 bytes in code page 949
// Distinct unknown ids whose texts are kept for the run; past it one
// shared buffer serves (only hostile input asks for that many).
constexpr std::size_t kMaxKeptUnknown = 4096;

struct Table {
    Table() {
        for (const char*& t : texts) t = kNoMsg;
    }
    const char* texts[kMsgStringCount];
    // Never freed: the texts of every load stay valid for the whole run.
    CTextTableReader reader;
    std::vector<const char*> fileFields;
    std::vector<std::string> prefixed;  // empty until the first prefixed request
    std::map<int, std::string> unknown;
    char sharedUnknown[32] = {};
};

Table& GetTable() {
    static Table table;
    return table;
}

void TraceMissing(int id) {
    Trace("다음 한글 메시지에 해당하는 번역 스크립트가 없습니다.\n ID:%d,메시지명:%s", id, kBuiltInMsgStrings[id]);
}

const char* UnknownText(int id) {
    Table& t = GetTable();
    auto it = t.unknown.find(id);
    if (it == t.unknown.end()) {
        char text[32];
        std::snprintf(text, sizeof text, "NO MSG : %d", id);
        if (t.unknown.size() >= kMaxKeptUnknown) {
            std::memcpy(t.sharedUnknown, text, sizeof text);
            return t.sharedUnknown;
        }
        it = t.unknown.emplace(id, text).first;
    }
    return it->second.c_str();
}

bool InRange(int id) { return id >= 0 && id < kMsgStringCount; }

void (*g_readSink)(MsgStringId id) = nullptr;

void TellRead(MsgStringId id) {
    if (g_readSink) g_readSink(id);
}

}  // namespace

void LoadMsgStringTable() {
    Table& t = GetTable();
    if (g_serviceType == kServiceKorea) {
        for (int i = 0; i < kMsgStringCount; ++i) t.texts[i] = kBuiltInMsgStrings[i];
        return;
    }
    const bool read = t.reader.ReadTableFile(t.fileFields, "msgStringTable.txt", CTextTableReader::kHashOnly);
    Trace("message texts: %d fields of msgStringTable.txt%s", static_cast<int>(t.fileFields.size()),
          read ? "" : " (not found)");
    for (int i = 0; i < kMsgStringCount; ++i) {
        if (static_cast<std::size_t>(i) < t.fileFields.size() && t.fileFields[i]) {
            t.texts[i] = t.fileFields[i];
        } else {
            t.texts[i] = kNoMsg;
            TraceMissing(i);
        }
    }
}

const char* GetMsgStringRaw(MsgStringId id) {
    TellRead(id);
    return InRange(id) ? GetTable().texts[id] : UnknownText(id);
}

void SetMsgStringReadSink(void (*sink)(MsgStringId id)) { g_readSink = sink; }

const char* GetMsgStringFromFile(int i) {
    const Table& t = GetTable();
    if (i >= 0 && static_cast<std::size_t>(i) < t.fileFields.size() && t.fileFields[i]) return t.fileFields[i];
    if (InRange(i)) TraceMissing(i);
    return kNoMsg;
}

const char* GetMsgString(MsgStringId id) {
    TellRead(id);
    if (!InRange(id)) return UnknownText(id);
    Table& t = GetTable();
    const char* text = t.texts[id];
    if (!g_multiCharset) return text;
    if (text[0] == '/' || std::strcmp(text, kNoMsg) == 0) return text;
    if (t.prefixed.empty()) t.prefixed.resize(kMsgStringCount);
    std::string& cached = t.prefixed[id];
    if (cached.empty() || g_serviceType == kServiceUae) {
        if (g_serviceType == kServiceAustralia && id == 661) cached = text;
        else cached = std::string(g_languageSupport->GetCharsetPrefix(1)) + text;
    }
    return cached.c_str();
}

namespace {
HookSlot<const char* (*)()> g_skinFolderSource("message strings", "skin folder");
}  // namespace

void SetSkinFolderSource(const char* (*source)()) { g_skinFolderSource = source; }

bool HasSkinFolderSource() { return g_skinFolderSource.IsSet(); }

std::string ResolveSkinPath(const char* fileName) {
    if (!fileName) return std::string();
    // Names shorter than the folder have no remainder to redirect.
    if (std::strlen(fileName) < kUiFolderLength) return fileName;
    const char* rest = fileName + kUiFolderLength;
    CResMgr* res = CResMgr::GetInstance();
    if (const char* skinFolder = g_skinFolderSource()) {
        std::string skinPath = std::string(skinFolder) + rest;
        if (res->Exists(skinPath.c_str())) return skinPath;
    }
    if (g_serviceType == kServiceKorea) return fileName;
    const char* localized = g_languageSupport->GetLocalizedPath(fileName);
    if (localized && res->Exists(localized)) return localized;
    std::string uiPath = std::string("UI\\") + rest;
    if (res->Exists(uiPath.c_str())) return uiPath;
    return fileName;
}

bool IsOperator2Account(std::uint32_t accountId) {
    namespace d = service_defaults;
    return g_serviceType == kServiceKorea && accountId >= d::kOperator2First &&
           accountId < d::kOperator2First + d::kOperator2Count;
}

char* ConvertServiceText(char* text) {
    if (!text || g_serviceType != kServiceKorea) return text;
    // Bytes of 0x80 and above are mirrored inside the upper half (0x80 <->
    // 0xFF, 0x81 <-> 0xFE, ...); lower bytes keep their value, so the field
    // and line separators of the text tables and ASCII names are untouched.
    // The mapping is its own inverse: files are written with the same call.
    for (char* p = text; *p; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (b >= 0x80) *p = static_cast<char>(0x17F - b);
    }
    return text;
}
