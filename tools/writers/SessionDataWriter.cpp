/*
 * Builds the sample's session files in memory: word lists, XML tables and Lua scripts as text, and
 * the prohibition log as binary. SampleSessionFiles returns a map from relative file name to full
 * contents, and WriteProhibitionLog returns bytes; neither touches the disk. Longer scripts are
 * raw strings at the top, the rest are assembled in place. Several scripts work through Lua
 * globals set by another one, so they have to run in the right order in the same Lua state.
 * Functions such as c_ReqEmotion and SetSubChatWndList are not defined in the scripts and must be
 * supplied by the program that runs them.
 */
#include "tools/writers/SessionDataWriter.h"

#include "tools/writers/ByteWriter.h"

namespace {

// The sample's key bindings in three lists, as the hot-key window shows them:
// 1 the shortcut bar (actions 0-35), 2 the interface (36-71), 3 the chat
// macros and emotions (72-91). A list entry is key code, modifier (0, 16
// Shift, 17 Ctrl, 18 Alt), key text and action name; entry i of list t is
// action HotKeyBase[t] + i.
constexpr char kSampleHotKeyScript[] = R"lua(HotKeyBase = { [1] = 0, [2] = 36, [3] = 72 }
HotKeySize = { [1] = 36, [2] = 36, [3] = 20 }
HotKeyList = { [1] = {}, [2] = {}, [3] = {} }

local function Bind(tab, action, key, modifier, text, name)
  HotKeyList[tab][action - HotKeyBase[tab]] = { key, modifier, text, name }
end

Bind(2, 36, 86, 18, "Alt+V", "BasicInfo")
Bind(2, 37, 81, 18, "Alt+Q", "Equipment")
Bind(2, 38, 83, 18, "Alt+S", "Skill")
Bind(2, 39, 85, 18, "Alt+U", "Quest")
Bind(2, 40, 72, 18, "Alt+H", "WhisperList")
Bind(2, 41, 90, 18, "Alt+Z", "Messenger")
Bind(2, 42, 67, 18, "Alt+C", "Chat")
Bind(2, 43, 87, 18, "Alt+W", "Merchant")
Bind(2, 45, 69, 18, "Alt+E", "Items")
Bind(2, 46, 71, 18, "Alt+G", "Guild")
Bind(2, 47, 76, 18, "Alt+L", "EmotionList")
Bind(2, 50, 77, 18, "Alt+M", "Emotion")
Bind(2, 51, 89, 18, "Alt+Y", "CommandList")
Bind(2, 53, 123, 0, "F12", "ShortcutBar")
Bind(2, 59, 74, 18, "Alt+J", "PetInfo")
Bind(2, 64, 73, 18, "Alt+I", "FriendOption")
Bind(2, 65, 80, 18, "Alt+P", "PartySetting")
Bind(2, 67, 13, 0, "Enter", "ChatMode")
for i = 0, 9 do
  local digit = (i + 1) % 10
  Bind(3, 72 + i, 48 + digit, 18, "Alt+" .. digit, "ChatMacro" .. (i + 1))
end
-- The shortcut bar's slots are listed with no key of their own.
for i = 0, 35 do
  Bind(1, i, 0, 0, "", "Shortcut" .. (i + 1))
end

-- The user's own bindings (ChangeUserHotKey, "data\UserKeys_s.lua") over the defaults.
UserHotKeyList = { [1] = {}, [2] = {}, [3] = {} }

local function Entry(list, tab, index)
  local t = list[tab]
  return t and t[index]
end

local function Unpack(e)
  if e == nil then return 0, 0, "", "" end
  return e[1], e[2], e[3], e[4]
end

-- The action of a key and modifier, -1 for none.
function GetBehaviorOfHotKey(key, modifier)
  for tab = 1, 3 do
    for index = 0, HotKeySize[tab] - 1 do
      local k, m = GetHotKey(tab, index)
      if k ~= 0 and k == key and m == modifier then return HotKeyBase[tab] + index end
    end
  end
  return -1
end

function GetOriginalHotKeyListSize(tab)
  return HotKeySize[tab] or 0
end

function GetHotKey(tab, index)
  return Unpack(Entry(UserHotKeyList, tab, index) or Entry(HotKeyList, tab, index))
end

function GetUserHotKeyInfo(tab, index)
  return Unpack(Entry(UserHotKeyList, tab, index))
end

function GetOriginalHotKeyInfo(tab, index)
  return Unpack(Entry(HotKeyList, tab, index))
end

local KeyNames = { [9] = "Tab", [13] = "Enter", [32] = "Space", [144] = "NumLock", [16] = "Shift", [17] = "Ctrl",
                   [18] = "Alt" }
local function KeyName(key)
  if KeyNames[key] then return KeyNames[key] end
  if key >= 112 and key <= 123 then return "F" .. (key - 111) end
  if (key >= 48 and key <= 57) or (key >= 65 and key <= 90) then return string.char(key) end
  return "Key" .. key
end

function GetKeyDes(key, modifier)
  if key == 0 then return "" end
  if modifier ~= 0 then return KeyName(modifier) .. "+" .. KeyName(key) end
  return KeyName(key)
end

function ChangeUserHotKey(tab, index, name, key, modifier)
  if UserHotKeyList[tab] == nil then return end
  UserHotKeyList[tab][index] = { key, modifier, GetKeyDes(key, modifier), name }
end

-- Writes the user's bindings as calls that set them again when the file is read.
function SaveUserHotKeys(fileName)
  local f = io.open(fileName, "w")
  if f == nil then return end
  for tab = 1, 3 do
    for index, e in pairs(UserHotKeyList[tab]) do
      f:write(string.format("ChangeUserHotKey(%d, %d, %q, %d, %d)\n", tab, index, e[4], e[1], e[2]))
    end
  end
  f:close()
end

-- The sample's defaults need no reset.
function ResetTheHotKey(tab, key, code, modifier) end
)lua";

// The close button's tool-tip of each window (the fold button's for the basic
// information window): the hot key that opens the window, where it has one.
constexpr char kSampleWindowTipScript[] = R"lua(
WindowKeys = { [0] = "Alt+V", [1] = "Alt+C", [8] = "Alt+E", [10] = "Alt+Q", [36] = "F12", [37] = "Alt+S",
  [53] = "Alt+P", [59] = "Alt+G", [68] = "Alt+I", [87] = "Alt+L", [88] = "Alt+J", [112] = "Alt+Y",
  [134] = "Alt+U" }

function GetBeHaviorOfWindow(id)
  local key = WindowKeys[id]
  if id == 0 then return "Fold (" .. key .. ")" end
  if key == nil then return "Close" end
  return "Close (" .. key .. ")"
end
)lua";

// The shipped chat layout: three tabs (everything; chat; battle) and the drag lock open.
constexpr char kSampleChatLayout[] = R"lua(CanDragWnd = 1
ChatSubWnd_1 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "General",
  option1 = 1, option2 = 1, option3 = 1, option4 = 1, option5 = 1, option6 = 1, option7 = 1, option8 = 1,
  option9 = 1, option10 = 1, option11 = 1, option12 = 1, option13 = 1, option14 = 1, option15 = 1, option16 = 1,
  option17 = 1, option18 = 1, option19 = 1, option20 = 1, option21 = 1 }
ChatSubWnd_2 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "Chat",
  option2 = 1, option3 = 1, option4 = 1, option5 = 1 }
ChatSubWnd_3 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "Battle",
  option11 = 1, option16 = 1, option17 = 1, option18 = 1 }
)lua";

// Walks ChatSubWnd_1, ChatSubWnd_2 ... and hands each record and its 21 options to the client.
constexpr char kSampleChatLayoutReader[] = R"lua(
local n = 1
while true do
  local t = _G["ChatSubWnd_" .. n]
  if type(t) ~= "table" then break end
  local state = t.TabState or "On"
  local index = SetSubChatWndList(state, t.TabName or "", t.XPos or 0, t.YPos or 0, t.Width or 0, t.Height or 0)
  for k = 1, 21 do SetSubChatWndOption(state, index, k, t["option" .. k] or 0) end
  n = n + 1
end
)lua";

}  // namespace

// monsterName is pasted unchanged into two XML tables as an element name, so it must be usable as
// one: no spaces, no markup characters and not empty.
std::map<std::string, std::string> SampleSessionFiles(const std::string& monsterName) {
    // Keys are compared exactly, including case, and assigning one twice keeps only the later
    // text. Contents carry their own line ends, "\r\n" in the texts built here and "\n" in the
    // raw-string scripts; Lua accepts both.
    std::map<std::string, std::string> files;
    // The third line holds only spaces, so a reader has to skip blank lines or it would take them
    // for a word.
    files["manner.txt"] = "badword\r\nOgreSpeak\r\n   \r\n";
    // Lines are nested by pet, then hunger state, then action. The two feeding entries show that
    // one action may have several lines. The ampersand must stay escaped, and the text reads "Full
    // & happy." once parsed. The declared encoding makes no difference to this text, which is
    // plain ASCII.
    files["PetTalkTable.xml"] =
        "<?xml version=\"1.0\" encoding=\"euc-kr\"?>\r\n<monster_talk_table>\r\n"
        "  <jellop>\r\n    <hungry>\r\n      <feeding>Yum!</feeding>\r\n      <feeding>More please.</feeding>\r\n"
        "    </hungry>\r\n    <full>\r\n      <stand>Full &amp; happy.</stand>\r\n    </full>\r\n  </jellop>\r\n"
        "</monster_talk_table>\r\n";
    // The name goes into both the opening and the closing tag, so "Wolf" gives <Wolf> ... </Wolf>.
    // The talk table below uses the same element name for the same monster.
    files["MonsterSkillInfo.xml"] =
        "<Monster_Action_Table>\r\n  <" + monsterName +
        ">\r\n    <_1><action>3</action><loopType>0</loopType></_1>\r\n  </" + monsterName +
        ">\r\n</Monster_Action_Table>\r\n";
    files["MonsterTalkTable.xml"] = "<enemy_monster_talk_table>\r\n  <" + monsterName +
                                    ">\r\n    <attack>Take that!</attack>\r\n    <useskill><28>Heal me!</28></useskill>\r\n"
                                    "  </" + monsterName + ">\r\n</enemy_monster_talk_table>\r\n";
    // Regions and maps are numbered from 1, and a first result of 0 means there is no such entry,
    // so a caller can count upwards until it sees 0. queryMapInfo(2, 2) gives 2, 2, "Pinefold",
    // 40, 160, 60, while queryMapInfo(2, 3) gives zeros and nil. Numbering must stay without gaps
    // for such a walk to reach the last row. The help text is the same for whatever page is asked.
    files["lua files\\seekparty\\party_booking.lua"] =
        "map_list = {\r\n"
        "  [1] = { name = \"Anywhere\", maps = { { \"Any map\", 0, 0, 0 } } },\r\n"
        "  [2] = { name = \"Northreach\", maps = { { \"Frostgate\", 200, 220, 255 }, { \"Pinefold\", 40, 160, 60 } } },\r\n"
        "  [3] = { name = \"Saltmere\", maps = { { \"Harbour\", 30, 90, 200 } } },\r\n"
        "}\r\n"
        "function queryRegionInfo(region)\r\n"
        "  local r = map_list[region]\r\n"
        "  if r == nil then return 0, nil end\r\n"
        "  return region, r.name\r\n"
        "end\r\n"
        "function queryMapInfo(region, index)\r\n"
        "  local r = map_list[region]\r\n"
        "  if r == nil or r.maps[index] == nil then return 0, 0, nil, 0, 0, 0 end\r\n"
        "  local m = r.maps[index]\r\n"
        "  return region, index, m[1], m[2], m[3], m[4]\r\n"
        "end\r\n"
        "function GetPartyBookingHelp(page)\r\n"
        "  return \"Set a level, a place and a job, then press Find. Double click a row to talk to its \" ..\r\n"
        "         \"leader. Recruit opens the form that puts your own party on the list.\"\r\n"
        "end\r\n";
    // The map-type table, read before the tables: no rows yet.
    files["MapInfoTable.scp"] = "// map type properties: none\r\n";
    // Joined into one file so both scripts load together. Bindings are stored by list and offset:
    // action 45 is entry 9 of list 2, and GetBehaviorOfHotKey(69, 18) finds it there and returns
    // 36 + 9 = 45. GetHotKey prefers the user's entry, so a rebound action no longer answers to
    // its default key, and a user entry with key 0 leaves it without one. Key 0 is skipped in the
    // search, which keeps the empty shortcut slots from matching. If two actions share a key, the
    // lower list and index win.
    files["Lua Files\\HotKey.lua"] = std::string(kSampleHotKeyScript) + kSampleWindowTipScript;
    // The places of the windows the scripts place (x and y on a 1024 x 768 screen).
    files["Lua Files\\wndInfo.lua"] =
        "WindowPlaces = { [156] = { 480, 440, 272, 150 } }\r\n"
        "function GetWindowInfo(id)\r\n"
        "  local p = WindowPlaces[id]\r\n"
        "  if p == nil then return nil end\r\n"
        "  return p[1], p[2], p[3], p[4]\r\n"
        "end\r\n";
    // The emotion window's 64 buttons: each shows one of the emotion sprite's
    // eight faces, copies its chat text, and performs its emotion.
    files["Lua Files\\Emotion\\EmotionList_F.lua"] =
        "EmotionTexts = {\r\n"
        "  \"/wave\", \"/cheer\", \"/laugh\", \"/sigh\", \"/nod\", \"/shrug\", \"/bow\", \"/clap\",\r\n"
        "  \"/wink\", \"/grin\", \"/frown\", \"/gasp\", \"/yawn\", \"/blush\", \"/cry\", \"/pout\",\r\n"
        "  \"/salute\", \"/dance\", \"/think\", \"/wow\", \"/boo\", \"/hush\", \"/whoa\", \"/yay\",\r\n"
        "  \"/grr\", \"/hmph\", \"/tada\", \"/zzz\", \"/gulp\", \"/phew\", \"/huh\", \"/nope\",\r\n"
        "  \"/yes\", \"/cool\", \"/shy\", \"/proud\", \"/bored\", \"/tired\", \"/lost\", \"/found\",\r\n"
        "  \"/sun\", \"/rain\", \"/snow\", \"/star\", \"/moon\", \"/fire\", \"/leaf\", \"/wind\",\r\n"
        "  \"/gift\", \"/coin\", \"/gem\", \"/key\", \"/map\", \"/boat\", \"/bell\", \"/drum\",\r\n"
        "  \"/horn\", \"/harp\", \"/kite\", \"/cards\", \"/tea\", \"/bread\", \"/fish\", \"/cake\"\r\n"
        "}\r\n"
        "function GetEmotionActionByWndIdx(index)\r\n"
        "  if index < 0 or index > 63 then return -1 end\r\n"
        "  return index % 8\r\n"
        "end\r\n"
        "function GetEmotionMsg(index)\r\n"
        "  return EmotionTexts[index + 1]\r\n"
        "end\r\n"
        "function ReqEmotionByIndex(index)\r\n"
        "  if EmotionTexts[index + 1] ~= nil then c_ReqEmotion(index) end\r\n"
        "end\r\n";
    // Needs the EmotionTexts table that EmotionList_F.lua sets, so that script must run first;
    // otherwise the phrase table is empty and each word answers -1. Lua lists start at 1 and
    // emotion numbers at 0, hence i - 1: "/wave" is 0, "/wink" 8 and "/cake" 63. A repeated text
    // would perform only its last emotion.
    files["Lua Files\\Emotion\\EmotionList.lua"] =
        "-- Each emotion's chat text performs it.\r\n"
        "EmotionPhrases = {}\r\n"
        "for i, text in ipairs(EmotionTexts or {}) do EmotionPhrases[text] = i - 1 end\r\n"
        "function ReqEmotionByMsgStr(word)\r\n"
        "  local e = EmotionPhrases[word]\r\n"
        "  if e == nil then return -1 end\r\n"
        "  c_ReqEmotion(e)\r\n"
        "  return e\r\n"
        "end\r\n";
    // The skill tree: a job's tree builds on the jobs before it, the first
    // job first. The sample's jobs (novice 0, a first job 1) use its two skills.
    files["Lua Files\\SkillInfoz\\jobinheritlist.lua"] =
        "JobChains = { [0] = { 0 }, [1] = { 0, 1 } }\r\n"
        "JobInheritTable = {}\r\n"
        "JOB_INHERIT_LIST2 = {}\r\n"
        "-- Fills JobInheritTable with the job's chain, the first job at step 1\r\n"
        "-- and a 0 after the job itself, and answers the number of steps (0 for\r\n"
        "-- a job without a tree).\r\n"
        "function GetInheritJob(job)\r\n"
        "  local chain = JobChains[job]\r\n"
        "  JobInheritTable = {}\r\n"
        "  if chain == nil then return 0 end\r\n"
        "  for step = 1, #chain do JobInheritTable[step] = chain[step] end\r\n"
        "  JobInheritTable[#chain + 1] = 0\r\n"
        "  return #chain\r\n"
        "end\r\n";
    // InitSkillTreeView adds only the given job's own skills; those of earlier jobs need a call
    // for each step of the chain that GetInheritJob fills in. A row's fifth and sixth values are
    // optional and name a needed skill: job 1 adds skill 28 and then calls c_AddNeedSkillList(28,
    // 7, 2), while job 0 adds skill 7 with no such call. A job without a row adds nothing.
    files["Lua Files\\SkillInfoz\\skilltreeview.lua"] =
        "TreeSkills = { [0] = { { 7, \"QV_CLEAVE\", 0, 10 } }, [1] = { { 28, \"QV_MEND\", 8, 5, 7, 2 } } }\r\n"
        "function InitSkillTreeView(job, next)\r\n"
        "  local skills = TreeSkills[job]\r\n"
        "  if skills == nil then return end\r\n"
        "  for i = 1, #skills do\r\n"
        "    local s = skills[i]\r\n"
        "    c_AddSkillList(0, s[1], s[2], s[3], s[4], 1)\r\n"
        "    if s[5] then c_AddNeedSkillList(s[1], s[5], s[6]) end\r\n"
        "  end\r\n"
        "end\r\n";
    // The command list's help balloons; a switch's help also tells its state.
    files["Lua Files\\OptionInfo\\OptionInfo_F.lua"] =
        "CmdHelp = {\r\n"
        "  [\"/Kickfist\"] = \"Throw a playful punch.\", [\"/hi\"] = \"Greet everyone around you.\",\r\n"
        "  [\"/blacksmith\"] = \"Show the smiths' rankings.\", [\"/alchemist\"] = \"Show the brewers' rankings.\",\r\n"
        "  [\"/help\"] = \"List the chat commands.\", [\"/who\"] = \"Count the players online.\",\r\n"
        "  [\"/sit\"] = \"Sit down.\", [\"/stand\"] = \"Stand up.\", [\"/q\"] = \"Leave the chat room.\",\r\n"
        "  [\"/leave\"] = \"Leave your guild.\", [\"/where\"] = \"Tell the map and your place on it.\",\r\n"
        "  [\"/memo\"] = \"Remember this place as a warp point.\", [\"/chat\"] = \"Open a chat room.\",\r\n"
        "  [\"/savechat\"] = \"Save the chat lines to a file.\", [\"/doridori\"] = \"Shake your head.\",\r\n"
        "  [\"/bangbang\"] = \"Turn to the right.\", [\"/bingbing\"] = \"Turn around.\",\r\n"
        "  [\"/ex\"] = \"Block whispers from one player: /ex name.\", [\"/inall\"] = \"Take whispers from everyone.\",\r\n"
        "  [\"/exall\"] = \"Block whispers from everyone.\", [\"/pvpinfo\"] = \"Show your duel rank and points.\",\r\n"
        "  [\"/bgm\"] = \"Music on or off.\", [\"/sound\"] = \"Sound effects on or off.\",\r\n"
        "  [\"/effect\"] = \"Skill effects on or off.\", [\"/noctrl\"] = \"Attack without holding Ctrl.\",\r\n"
        "  [\"/noshift\"] = \"Heal others without holding Shift.\", [\"/skillfail\"] = \"Hide failed-skill messages.\",\r\n"
        "  [\"/notalkmsg\"] = \"Hide chat in the message pane.\", [\"/aura\"] = \"Simple auras on or off.\",\r\n"
        "}\r\n"
        "function l_GetCmdHelpMsg(word, value)\r\n"
        "  local help = CmdHelp[word]\r\n"
        "  if help == nil then return \"\" end\r\n"
        "  if value == 0 then return help .. \" (now off)\" end\r\n"
        "  if value ~= nil and value > 0 then return help .. \" (now on)\" end\r\n"
        "  return help\r\n"
        "end\r\n";
    // Plain data that sets one global table per tab, and must be run before the reader script
    // below, which looks the tables up by name.
    files["ChatWndInfo.lua"] = kSampleChatLayout;
    // The walk stops at the first missing number, so removing ChatSubWnd_2 would also lose
    // ChatSubWnd_3. Options a tab leaves out are sent as 0: the Chat tab sends 1 for options 2 to
    // 5 and 0 for the other 17. The list call has to come before the option calls because they use
    // the index it returns.
    files["Lua Files\\ChatWndInfo\\ChatWndInfo_F.lua"] = kSampleChatLayoutReader;
    // One region of the world picture (1280 x 1024) with the sample map and a harbour beside it.
    files["mapPosTable.txt"] = "1@0#sample.rsw#300#300#560#560#0#harbour.rsw#700#420#900#600#";
    // Walking the map gives the files sorted by name, not in load order: EmotionList.lua comes
    // before EmotionList_F.lua, although it depends on it.
    return files;
}

// Writes a count followed by the entries back to back, with no padding or markers, so the order
// and width of the fields are the format. An entry whose texts have 3, 4 and 2 characters takes 3
// * 5 + 9 + 20 = 44 bytes, or 48 with the count. An empty list gives just the count, 0.
std::vector<std::uint8_t> WriteProhibitionLog(const std::vector<ProhibitionLogEntry>& entries) {
    ByteWriter w;
    w.U32(static_cast<std::uint32_t>(entries.size()));
    for (const ProhibitionLogEntry& e : entries) {
        for (const std::string* text : {&e.account, &e.character, &e.server}) {
            // The length includes the closing zero written below: "abc" is stored as 4, then its
            // three bytes, then 0. An empty text is stored as length 1 and a lone zero.
            w.U32(static_cast<std::uint32_t>(text->size() + 1));
            w.Raw(text->data(), text->size());
            w.U8(0);
        }
        // Five 32-bit values close the entry, 20 bytes in all; the first three are signed. Date
        // and time go out exactly as the caller supplies them.
        w.I32(e.actorId);
        w.I32(e.foundActorId);
        w.I32(e.minutes);
        w.U32(e.date);
        w.U32(e.time);
    }
    return w.Take();
}
