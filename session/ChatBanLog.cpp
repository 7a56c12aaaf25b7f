/*
 * Converts chat ban records between memory, the binary log and a readable text export. Writing
 * goes from WriteChatBanLog through AppendChatBanRecord to the Put helpers, and ParseChatBanLog
 * reads the same fields back in the same order, so a change to one side needs the other. The text
 * export is one-way: nothing here reads it back.
 */
#include "session/ChatBanLog.h"

#include "res/core/ByteReader.h"
#include "res/file/File.h"

#include <cstdio>
#include <cstring>

// "ProhibitionLog.gd", little-endian, no magic or version:
//   [0..3] record count N (int32), then N records:
//   u32 L1, L1 bytes account name with its NUL; u32 L2, character name;
//   u32 L3, server name (each length 1-32, the NUL counted);
//   i32 actor id, i32 found actor id, i32 ban minutes, u32 date, u32 time.

namespace {

constexpr std::uint32_t kTextField = 32;

// One length-prefixed text into its field; false when the length lies
// outside 1-32, the bytes are not there or the last byte is no NUL.
bool ReadText(ByteReader& r, char (&field)[32]) {
    // The length is checked before the copy because it comes from the file and bytes holds only
    // 32. The field is written last, so a refused text leaves it untouched.
    const std::uint32_t length = r.U32();
    if (r.Failed() || length < 1 || length > kTextField || length > r.Remaining()) return false;
    char bytes[kTextField];
    r.Bytes(bytes, length);
    if (bytes[length - 1] != 0) return false;
    std::memcpy(field, bytes, length);
    return true;
}

// Lowest byte first, whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& bytes, const char (&field)[32]) {
    // Looking at no more than 31 bytes keeps the length within the 1-32 that ReadText accepts: an
    // empty field gives 1, and one with no NUL gives 32 with its last byte replaced by the
    // terminator.
    const std::size_t length = strnlen(field, kTextField - 1) + 1;
    PutU32(bytes, static_cast<std::uint32_t>(length));
    bytes.insert(bytes.end(), field, field + length - 1);
    bytes.push_back(0);
}

}  // namespace

// A null text leaves the field empty. The zero fill also supplies the terminator.
void SetChatBanText(char (&field)[32], const char* text) {
    std::memset(field, 0, sizeof field);
    if (text) std::memcpy(field, text, strnlen(text, sizeof field - 1));
}

// Records are added to what out already holds. The count is not used to reserve memory, so a huge
// one simply fails at the first record that is not there.
bool ParseChatBanLog(const std::uint8_t* data, std::size_t size, std::vector<ChatBanRecord>& out) {
    ByteReader r(data, size);
    const std::int32_t count = r.I32();
    if (r.Failed() || count < 0) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        ChatBanRecord record;
        if (!ReadText(r, record.m_accountName) || !ReadText(r, record.m_characterName) ||
            !ReadText(r, record.m_logServerName))
            return false;
        record.m_actorId = r.I32();
        record.m_foundActorId = r.I32();
        record.m_banMinutes = r.I32();
        record.m_logDate = r.U32();
        record.m_logTime = r.U32();
        if (r.Failed()) return false;
        out.push_back(record);
    }
    return r.Remaining() == 0;
}

void AppendChatBanRecord(std::vector<std::uint8_t>& bytes, const ChatBanRecord& record) {
    PutText(bytes, record.m_accountName);
    PutText(bytes, record.m_characterName);
    PutText(bytes, record.m_logServerName);
    PutU32(bytes, static_cast<std::uint32_t>(record.m_actorId));
    PutU32(bytes, static_cast<std::uint32_t>(record.m_foundActorId));
    PutU32(bytes, static_cast<std::uint32_t>(record.m_banMinutes));
    PutU32(bytes, record.m_logDate);
    PutU32(bytes, record.m_logTime);
}

std::vector<std::uint8_t> WriteChatBanLog(const std::vector<ChatBanRecord>& records) {
    std::vector<std::uint8_t> bytes;
    PutU32(bytes, static_cast<std::uint32_t>(records.size()));
    for (const ChatBanRecord& record : records) AppendChatBanRecord(bytes, record);
    return bytes;
}

std::string WriteChatBanLogText(const std::vector<ChatBanRecord>& records) {
    // "%d분채금\t%d년 %d월 %d일\t%d시 %d분 %d초" in code page 949.
    static const char kBanFormat[] = "%d\xBA\xD0\xC3\xA4\xB1\xDD\t%d\xB3\xE2 %d\xBF\xF9 %d\xC0\xCF\t%d\xBD\xC3 "
                                     "%d\xBA\xD0 %d\xC3\xCA";
    std::string text;
    for (const ChatBanRecord& r : records) {
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, " - %d - %d - ", r.m_actorId, r.m_foundActorId);
        char ban[128];
        // Each value is shifted down and masked, without zero padding: time 0x000D051E prints as
        // hour 13, minute 5, second 30. The year fills the top 16 bits and needs no mask.
        std::snprintf(ban, sizeof ban, kBanFormat, r.m_banMinutes, static_cast<int>(r.m_logDate >> 16),
                      static_cast<int>((r.m_logDate >> 8) & 0xFF), static_cast<int>(r.m_logDate & 0xFF),
                      static_cast<int>((r.m_logTime >> 16) & 0xFF), static_cast<int>((r.m_logTime >> 8) & 0xFF),
                      static_cast<int>(r.m_logTime & 0xFF));
        // The strnlen bound stops at the field's end even if it has no NUL.
        text.append(r.m_accountName, strnlen(r.m_accountName, sizeof r.m_accountName));
        text += " - ";
        text.append(r.m_characterName, strnlen(r.m_characterName, sizeof r.m_characterName));
        text += " - ";
        text.append(r.m_logServerName, strnlen(r.m_logServerName, sizeof r.m_logServerName));
        text += numbers;
        text += ban;
        text += "\r\n";
    }
    return text;
}

void WriteLogNumber(CFile& file, std::int32_t value) {
    // The longest text, "-2147483648 - ", is 14 characters and fits with its NUL, which is not
    // written to the file.
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d - ", static_cast<int>(value));
    if (n > 0) file.Write(text, static_cast<std::uint32_t>(n));
}
