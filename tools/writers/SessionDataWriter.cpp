#include "tools/writers/SessionDataWriter.h"

#include "tools/writers/ByteWriter.h"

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
        "end\r\n";
    // The map-type table, read before the tables: no rows yet.
    files["MapInfoTable.scp"] = "// map type properties: none\r\n";
    // The hot-key script's reset, which start-up calls for two keys.
    files["Lua Files\\HotKey.lua"] = "function ResetTheHotKey(tab, key, code, modifier) end\r\n";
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
