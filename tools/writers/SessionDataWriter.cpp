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

}  // namespace

std::map<std::string, std::string> SampleSessionFiles(const std::string& monsterName) {
    std::map<std::string, std::string> files;
    files["manner.txt"] = "badword\r\nOgreSpeak\r\n   \r\n";
    files["PetTalkTable.xml"] =
        "<?xml version=\"1.0\" encoding=\"euc-kr\"?>\r\n<monster_talk_table>\r\n"
        "  <jellop>\r\n    <hungry>\r\n      <feeding>Yum!</feeding>\r\n      <feeding>More please.</feeding>\r\n"
        "    </hungry>\r\n    <full>\r\n      <stand>Full &amp; happy.</stand>\r\n    </full>\r\n  </jellop>\r\n"
        "</monster_talk_table>\r\n";
    files["MonsterSkillInfo.xml"] =
        "<Monster_Action_Table>\r\n  <" + monsterName +
        ">\r\n    <_1><action>3</action><loopType>0</loopType></_1>\r\n  </" + monsterName +
        ">\r\n</Monster_Action_Table>\r\n";
    files["MonsterTalkTable.xml"] = "<enemy_monster_talk_table>\r\n  <" + monsterName +
                                    ">\r\n    <attack>Take that!</attack>\r\n    <useskill><28>Heal me!</28></useskill>\r\n"
                                    "  </" + monsterName + ">\r\n</enemy_monster_talk_table>\r\n";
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
    files["Lua Files\\HotKey.lua"] = std::string(kSampleHotKeyScript) + kSampleWindowTipScript;
    // The places of the windows the scripts place (x and y on a 1024 x 768 screen).
    files["Lua Files\\wndInfo.lua"] =
        "WindowPlaces = { [156] = { 480, 440, 272, 150 } }\r\n"
        "function GetWindowInfo(id)\r\n"
        "  local p = WindowPlaces[id]\r\n"
        "  if p == nil then return nil end\r\n"
        "  return p[1], p[2], p[3], p[4]\r\n"
        "end\r\n";
    files["Lua Files\\Emotion\\EmotionList.lua"] =
        "-- The sample binds no emotion to a chat phrase.\r\n"
        "EmotionPhrases = {}\r\n"
        "function ReqEmotionByMsgStr(word)\r\n"
        "  local e = EmotionPhrases[word]\r\n"
        "  if e == nil then return -1 end\r\n"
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
    files["ChatWndInfo.lua"] = "ChatSubWnd_1 = { x = 0, y = 400, w = 400, h = 120 }\r\nCanDragWnd = 1\r\n";
    return files;
}

std::vector<std::uint8_t> WriteProhibitionLog(const std::vector<ProhibitionLogEntry>& entries) {
    ByteWriter w;
    w.U32(static_cast<std::uint32_t>(entries.size()));
    for (const ProhibitionLogEntry& e : entries) {
        for (const std::string* text : {&e.account, &e.character, &e.server}) {
            w.U32(static_cast<std::uint32_t>(text->size() + 1));
            w.Raw(text->data(), text->size());
            w.U8(0);
        }
        w.I32(e.actorId);
        w.I32(e.foundActorId);
        w.I32(e.minutes);
        w.U32(e.date);
        w.U32(e.time);
    }
    return w.Take();
}
