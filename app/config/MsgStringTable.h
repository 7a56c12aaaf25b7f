// Message texts by id (0-1794) and the skin and localised paths of
// user-interface pictures. Main thread only.
#pragma once
#include <cstdint>
#include <string>

constexpr int kMsgStringCount = 1795;
using MsgStringId = int;

extern const char* const kBuiltInMsgStrings[kMsgStringCount];

// Service type 0: the built-in texts; others: "msgStringTable.txt" (field i
// is the text of id i; ids past the file's fields stay "NO MSG"). Texts of
// an earlier load stay readable: every text handed out lives for the run.
void LoadMsgStringTable();
// The text of an id with the service's charset prefix where it needs one;
// "NO MSG : <id>" outside 0-1794.
const char* GetMsgString(MsgStringId id);
// The table's text without a prefix; "NO MSG : <id>" outside 0-1794.
const char* GetMsgStringRaw(MsgStringId id);
// Told the id each time GetMsgString or GetMsgStringRaw is asked for a text
// (a test seam: unset, nobody is told).
void SetMsgStringReadSink(void (*sink)(MsgStringId id));
// Field i of the last "msgStringTable.txt" read, or "NO MSG".
const char* GetMsgStringFromFile(int i);
// A user-interface picture name ("유저인터페이스\..." ) redirected to the
// selected skin (game mode only), the language folder or "UI\" when the
// resource exists there; else the name itself (empty for null).
std::string ResolveSkinPath(const char* fileName);
// Gives the selected skin's folder when a skin applies now (unpacking it
// first), else null; set once by start-up (unset, a call fails as a hook
// entry does, platform/log/HookEntry.h).
void SetSkinFolderSource(const char* (*source)());
bool HasSkinFolderSource();
bool IsOperator2Account(std::uint32_t accountId);
// Service type 0: the fixed byte substitution of data-file texts, in place
// (bytes of 0x80 and above change, never into a byte below 0x80; applying it
// twice gives the text back). Other service types: the text unchanged.
// Returns text; null stays null.
char* ConvertServiceText(char* text);
