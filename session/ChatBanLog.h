// The chat prohibition log's record and its binary file "ProhibitionLog.gd":
// parsing and writing bytes (the session's members do the file work), and
// the text export's numbers written to an open file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFile;

struct ChatBanRecord {
    std::int32_t m_actorId = 0;
    std::int32_t m_foundActorId = 0;
    std::int32_t m_banMinutes = 0;
    std::uint32_t m_logDate = 0;  // year << 16 | month << 8 | day
    std::uint32_t m_logTime = 0;  // hour << 16 | minute << 8 | second
    char m_accountName[32] = {};
    char m_characterName[32] = {};
    char m_logServerName[32] = {};
};

// Copies at most 31 bytes and the terminator into a record field.
void SetChatBanText(char (&field)[32], const char* text);

constexpr const char* kUnassignedAccountName = "not Assigned AccountName";

// Reads the count and the records that follow; stops at the first record
// that does not fit the data or has a length outside 1-32 or a text without
// its terminator, keeping the records before it. True when the whole file
// parsed (every counted record, nothing left over).
bool ParseChatBanLog(const std::uint8_t* data, std::size_t size, std::vector<ChatBanRecord>& out);
// One record in the file layout, appended to bytes.
void AppendChatBanRecord(std::vector<std::uint8_t>& bytes, const ChatBanRecord& record);
// The whole file: the count and every record.
std::vector<std::uint8_t> WriteChatBanLog(const std::vector<ChatBanRecord>& records);
// The text export: one "account - character - server - id - id - ..." line a record.
std::string WriteChatBanLogText(const std::vector<ChatBanRecord>& records);
// One number of the text export's line: value in decimal, then " - ", written
// to a file open for writing.
void WriteLogNumber(CFile& file, std::int32_t value);
