// The chat prohibition log: the session's records, the file beside the
// program's working folder, and the account-name requests.
#include "session/ChatBanLog.h"
#include "session/GameLink.h"
#include "session/Session.h"

#include "platform/file/SystemFile.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace {

// The current folder is the one the client resolves its data paths against,
// so the plain names address the files there.
constexpr const char* kLogFile = "ProhibitionLog.gd";
constexpr const char* kLogTempFile = "ProhibitionLog.gd.tmp";
constexpr const char* kLogTextFile = "ProhibitionLog.txt";
// Far above any log a user makes by hand; a larger file is not read.
constexpr std::uint64_t kMaxLogBytes = 64u << 20;

bool ReadWholeFile(const char* name, std::vector<std::uint8_t>& bytes) {
    CSystemFile file;
    std::uint64_t size = 0;
    if (!file.Open(name, CSystemFile::kReadShared) || !file.GetSize(&size) || size > kMaxLogBytes) return false;
    bytes.resize(static_cast<std::size_t>(size));
    return size == 0 || file.ReadAt(0, size, bytes.data());
}

bool WriteWholeFile(const char* name, const std::vector<std::uint8_t>& bytes) {
    CSystemFile file;
    if (!file.Open(name, CSystemFile::kCreate)) return false;
    const bool written = bytes.empty() || file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return file.Close() && written;
}

// The new file under a temporary name, then renamed over the old one: a
// failed write leaves the old file as it was.
bool ReplaceFile(const char* name, const std::vector<std::uint8_t>& bytes) {
    if (!WriteWholeFile(kLogTempFile, bytes)) {
        std::remove(kLogTempFile);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(kLogTempFile, name, error);
    if (error) std::remove(kLogTempFile);
    return !error;
}

bool SameText(const char* field, const std::string& text) {
    return std::strncmp(field, text.c_str(), 32) == 0 && text.size() < 32;
}

}  // namespace

void CSession::ReadChatBanLog() {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(kLogFile, bytes)) {
        Trace("Cannot open Chatting Prohibitioin Log.");
        return;
    }
    // A damaged file keeps the records read before the damage.
    if (!ParseChatBanLog(bytes.data(), bytes.size(), m_prohibitionLog))
        Trace("ProhibitionLog.gd: damaged after %u records", static_cast<unsigned>(m_prohibitionLog.size()));
}

int CSession::FindChatBanRecords(int actorId) {
    if (!WorldHasActor(actorId)) return -1;
    int count = 0;
    bool named = false;
    for (const ChatBanRecord& record : m_prohibitionLog) {
        if (!SameText(record.m_logServerName, m_serverName)) continue;
        if (record.m_foundActorId == actorId) ++count;
        if (std::strncmp(record.m_accountName, kUnassignedAccountName, 32) != 0) named = true;
    }
    if (named) return count;
    for (const auto& request : m_accountNameRequests)
        if (request.first == actorId) return count;
    RequestAccountName(actorId);
    m_accountNameRequests.emplace_back(actorId, NowMs());
    return count;
}

void CSession::AddChatBanRecord(int actorId, int minutes) {
    if (!WorldHasActor(actorId)) return;
    ChatBanRecord record;
    record.m_actorId = actorId;
    record.m_foundActorId = actorId;
    record.m_banMinutes = minutes;
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now)) {
        record.m_logDate = static_cast<std::uint32_t>(local->tm_year + 1900) << 16 |
                           static_cast<std::uint32_t>(local->tm_mon + 1) << 8 | static_cast<std::uint32_t>(local->tm_mday);
        record.m_logTime = static_cast<std::uint32_t>(local->tm_hour) << 16 |
                           static_cast<std::uint32_t>(local->tm_min) << 8 | static_cast<std::uint32_t>(local->tm_sec);
    }
    SetChatBanText(record.m_accountName, kUnassignedAccountName);
    SetChatBanText(record.m_characterName, CachedActorName(actorId).c_str());
    SetChatBanText(record.m_logServerName, m_serverName.c_str());
    m_prohibitionLog.push_back(record);

    // The old file gains the record at its end, its bytes unchanged; one that
    // does not parse is written again from the records in memory.
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(kLogFile, bytes)) {
        Trace("Read Chat Log Failed");
        ReplaceFile(kLogFile, WriteChatBanLog({record}));
        return;
    }
    std::vector<ChatBanRecord> parsed;
    if (!ParseChatBanLog(bytes.data(), bytes.size(), parsed)) {
        Trace("ProhibitionLog.gd: damaged, written again from memory");
        ReplaceFile(kLogFile, WriteChatBanLog(m_prohibitionLog));
        return;
    }
    const std::uint32_t count = static_cast<std::uint32_t>(parsed.size()) + 1;
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
    AppendChatBanRecord(bytes, record);
    ReplaceFile(kLogFile, bytes);
}

void CSession::DeleteChatBanRecord(int actorId, std::uint32_t minutes) {
    auto found = m_prohibitionLog.end();
    for (auto it = m_prohibitionLog.begin(); it != m_prohibitionLog.end(); ++it)
        if (it->m_actorId == actorId) found = it;
    if (found == m_prohibitionLog.end()) {
        // "채팅 로그 삭제 실패 : 채팅 금지를 준 기록이 없습니다."
        ShowOkBox("\xC3\xA4\xC6\xC3 \xB7\xCE\xB1\xD7 \xBB\xE8\xC1\xA6 \xBD\xC7\xC6\xD0 : \xC3\xA4\xC6\xC3 "
                       "\xB1\xDD\xC1\xF6\xB8\xA6 \xC1\xD8 \xB1\xE2\xB7\xCF\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.");
        return;
    }
    if (static_cast<std::uint32_t>(found->m_banMinutes) > minutes) {
        // "채팅 로그 삭제 안함 : 마이너스 된 시간이 기존의 채팅 금지 시간보다 짧습니다."
        ShowOkBox("\xC3\xA4\xC6\xC3 \xB7\xCE\xB1\xD7 \xBB\xE8\xC1\xA6 \xBE\xC8\xC7\xD4 : \xB8\xB6\xC0\xCC\xB3\xCA"
                       "\xBD\xBA \xB5\xC8 \xBD\xC3\xB0\xA3\xC0\xCC \xB1\xE2\xC1\xB8\xC0\xC7 \xC3\xA4\xC6\xC3 \xB1\xDD"
                       "\xC1\xF6 \xBD\xC3\xB0\xA3\xBA\xB8\xB4\xD9 \xC2\xAA\xBD\xC0\xB4\xCF\xB4\xD9.");
        return;
    }
    m_prohibitionLog.erase(found);
    ShowOkBox("\xC3\xA4\xC6\xC3 \xB7\xCE\xB1\xD7 \xBB\xE8\xC1\xA6 \xBC\xBA\xB0\xF8");  // "채팅 로그 삭제 성공"
}

void CSession::RemovePairsById(int actorId) {
    std::vector<std::pair<std::int32_t, std::uint32_t>> kept;
    for (const auto& request : m_accountNameRequests)
        if (request.first != actorId) kept.push_back(request);
    m_accountNameRequests.swap(kept);
}

int CSession::CountChatBanRecordsByName(const char* name) const {
    const std::string wanted = name ? name : "";
    int count = 0;
    for (const ChatBanRecord& record : m_prohibitionLog)
        if (SameText(record.m_logServerName, m_serverName) && SameText(record.m_characterName, wanted)) ++count;
    return count;
}

void CSession::SaveChatBanLog() {
    if (m_prohibitionLog.empty()) return;
    ReplaceFile(kLogFile, WriteChatBanLog(m_prohibitionLog));
    const std::string text = WriteChatBanLogText(m_prohibitionLog);
    WriteWholeFile(kLogTextFile, std::vector<std::uint8_t>(text.begin(), text.end()));
}
