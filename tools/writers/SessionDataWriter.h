// Sample files the session reads at start-up: the word list, the three talk
// tables, the party-booking, hot-key, emotion-phrase and skill-tree scripts and
// the chat layout, and the chat prohibition log's binary file.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Names under the data folder -> contents. monsterName is the element of the
// one talking monster (its job name in lower case).
std::map<std::string, std::string> SampleSessionFiles(const std::string& monsterName);

struct ProhibitionLogEntry {
    std::string account, character, server;
    std::int32_t actorId = 0, foundActorId = 0, minutes = 0;
    std::uint32_t date = 0, time = 0;
};
// "ProhibitionLog.gd": the count, then per record three length-prefixed
// texts with their terminators and five 32-bit numbers.
std::vector<std::uint8_t> WriteProhibitionLog(const std::vector<ProhibitionLogEntry>& entries);
