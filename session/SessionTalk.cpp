// Pet and monster talk from the three XML talk tables, and the talk line as
// the balloons show it.
#include "session/GameLink.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"
#include "session/tables/TalkWords.h"

#include "app/text/LanguageSupport.h"
#include "res/file/File.h"

#include <cstdlib>
#include <cstring>

namespace {

// Loads the file into the document; false (the document untouched) when it
// does not open.
bool LoadDocument(XMLDocument& doc, const char* name) {
    CFile file;
    if (!file.Open(name, CFile::kRead)) return false;
    const char* bytes = reinterpret_cast<const char*>(file.GetBuffer());
    // The document is loaded before the file is closed, because bytes points into the buffer the
    // file hands out. The true returned below means that the file opened, not that its contents
    // parsed.
    doc.Load(bytes, bytes + file.GetSize());
    file.Close();
    return true;
}

// Shifts only the bytes A to Z by 32, whatever the locale, so "PORING" becomes "poring"; null
// gives an empty string. The monster lookups below use it because their table names are matched in
// lower case.
std::string LowerAscii(const char* text) {
    std::string lower = text ? text : "";
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return lower;
}

// The texts of the element and of its following siblings of the same name.
std::vector<std::string> Alternatives(XMLElement* first) {
    std::vector<std::string> lines;
    for (XMLElement* e = first; e; e = e->FindNext(e->GetName())) lines.push_back(e->GetText());
    return lines;
}

// The list must not be empty, since the remainder would divide by zero; callers check the element
// first, which yields at least one line. With three lines a random 7 picks index 1. The reference
// points into the list and lasts no longer than it does.
const std::string& PickOne(const std::vector<std::string>& lines) {
    return lines[static_cast<std::size_t>(std::rand()) % lines.size()];
}

// Passes null through, so a chain of lookups can run to its end and be tested once: a level
// missing anywhere makes the final result null.
XMLElement* Child(XMLElement* parent, const char* name) { return parent && name ? parent->FindChild(name) : nullptr; }

// The address words and their female forms, in the order they are tried (code page 949).
struct AddressWord {
    const char* word;
    const char* replacement;
};
// The forms with a particle must stand before the bare word they begin with. Otherwise the bare
// entry would match first and leave the old particle behind the new word, where the female form
// needs a different one.
constexpr AddressWord kAddressWords[] = {
    {"\xBE\xC6\xBA\xFC", "\xBE\xF6\xB8\xB6"},                          // 아빠 -> 엄마
    {"\xC7\xFC\xB4\xD4", "\xB4\xA9\xB4\xD4"},                          // 형님 -> 누님
    {"\xBF\xC0\xBA\xFC", "\xBE\xF0\xB4\xCF"},                          // 오빠 -> 언니
    {"\xB5\xB5\xB7\xC3\xB4\xD4\xC0\xBA", "\xBE\xC6\xB0\xA1\xBE\xBE\xB4\xC2"},  // 도련님은 -> 아가씨는
    {"\xB5\xB5\xB7\xC3\xB4\xD4\xC0\xBB", "\xBE\xC6\xB0\xA1\xBE\xBE\xB8\xA6"},  // 도련님을 -> 아가씨를
    {"\xB5\xB5\xB7\xC3\xB4\xD4\xB0\xFA", "\xBE\xC6\xB0\xA1\xBE\xBE\xBF\xCD"},  // 도련님과 -> 아가씨와
    {"\xB5\xB5\xB7\xC3\xB4\xD4", "\xBE\xC6\xB0\xA1\xBE\xBE"},          // 도련님 -> 아가씨
    {"\xC7\xFC\xBE\xBE", "\xBE\xC6\xB0\xA1\xBE\xBE"},                  // 형씨 -> 아가씨
};

// Each round takes the first table entry found at or after cursor, so table order, not position in
// the text, decides which word is replaced. The cursor then moves past the replacement, which
// keeps new text from being matched again and makes the loop end.
void ReplaceAddressWords(std::string& text) {
    std::size_t cursor = 0;
    for (;;) {
        bool replaced = false;
        for (const AddressWord& w : kAddressWords) {
            const std::size_t at = text.find(w.word, cursor);
            if (at == std::string::npos) continue;
            const std::size_t length = std::strlen(w.word);
            text.replace(at, length, w.replacement);
            cursor = at + std::strlen(w.replacement);
            replaced = true;
            break;
        }
        if (!replaced) return;
    }
}

}  // namespace

void CSession::LoadTalkTables() {
    const char* petTable = g_languageSupport ? g_languageSupport->GetLocalizedPath("PetTalkTable.xml") : "PetTalkTable.xml";
    // A pet table that does not open leaves an empty document, so lines from an earlier load
    // cannot linger. The other two documents keep what they held.
    if (!LoadDocument(m_petTalkDoc, petTable)) m_petTalkDoc.Clear();
    LoadDocument(m_monsterSkillInfoDoc, "MonsterSkillInfo.xml");
    LoadDocument(m_monsterTalkDoc, "MonsterTalkTable.xml");
}

// Walks from job to hunger level to event, and leaves out empty when a level is missing. The line
// is handed over as the table has it, without the speaker's name that GetMonsterTalk adds.
void CSession::GetPetTalk(int petJob, int hungerLevel, int event, std::string& out) {
    out.clear();
    XMLElement* e = Child(&m_petTalkDoc, "monster_talk_table");
    e = Child(e, GetPetTalkName(petJob));
    e = Child(e, GetHungerWord(hungerLevel));
    e = Child(e, GetPetEventWord(event));
    if (!e) return;
    // The temporary list lives until the end of this statement, so the picked line is copied
    // before the list goes.
    out = PickOne(Alternatives(e));
}

// An action of -1 means the table has no such entry, and loopType is then left as the caller had
// it, so action must be tested first. An entry lacking either value gives 0 for both, with message
// boxes for privileged users only.
void CSession::GetMonsterSkillInfo(const char* monsterName, int number, int& action, int& loopType) {
    action = -1;
    // Entries are named with a leading underscore: number 12 is looked up as "_12".
    const std::string numbered = "_" + std::to_string(number);
    XMLElement* e = Child(&m_monsterSkillInfoDoc, "Monster_Action_Table");
    e = Child(e, LowerAscii(monsterName).c_str());
    e = Child(e, numbered.c_str());
    if (!e) return;
    XMLElement* actionElement = e->FindChild("action");
    XMLElement* loopElement = e->FindChild("loopType");
    if (!actionElement || !loopElement) {
        action = 0;
        loopType = 0;
        if (IsPrivileged(1)) {
            ShowOkBox("\xBF\xA1\xB7\xAF\xB9\xDF\xBB\xFD. \xC5\xAC\xB6\xF3\xC0\xCC\xBE\xF0\xC6\xAE \xB4\xE3\xB4\xE7\xC0\xDA "
                      "\xBF\xA1\xB0\xD4 \xBF\xA1\xB7\xAF \xBB\xE7\xBD\xC7\xC0\xBB \xC5\xEB\xBA\xB8 \xC7\xCF\xBC\xBC"
                      "\xBF\xE4. \xC0\xA7\xC4\xA1 - CPlayer :: GetMonsterSkillInfo");
            ShowOkBox("action \xB6\xC7\xB4\xC2 loopType \xC0\xCC \xC1\xB8\xC0\xE7\xC7\xCF\xC1\xF6 \xBE\xCA\xC0\xBD.");
        }
        return;
    }
    action = ParseTableNumber(actionElement->GetText().c_str());
    loopType = ParseTableNumber(loopElement->GetText().c_str());
}

void CSession::GetMonsterTalk(int monsterJob, int event, int skillId, std::string& out, int actorId) {
    out.clear();
    XMLElement* e = Child(&m_monsterTalkDoc, "enemy_monster_talk_table");
    const char* jobName = GetJobResName(monsterJob);
    e = jobName ? Child(e, LowerAscii(jobName).c_str()) : nullptr;
    e = Child(e, GetMonsterEventWord(event));
    if (!e) return;
    // Events 1 to 3 have one more level, named by the bare skill number: event 2 with skill 28
    // reads the child "28". Other events hold their lines directly and ignore skillId.
    if (event >= 1 && event <= 3) e = Child(e, std::to_string(skillId).c_str());
    if (!e) return;
    const std::vector<std::string> lines = Alternatives(e);
    FormatTalkLine(PickOne(lines).c_str(), out, actorId, false);
}

// Builds "name : line" and drops one tab at either end, so "\tHello\t" spoken by Poring becomes
// "Poring : Hello". Address words are changed before the name is added, so the name itself is
// never altered.
void CSession::FormatTalkLine(const char* line, std::string& out, int actorId, bool replace) {
    if (!line) line = "";
    if (line[0] == '\t') ++line;
    out = line;
    if (replace) ReplaceAddressWords(out);
    std::string name = CachedActorName(actorId);
    // The pet's stored name stands in when no name is cached for its actor. strnlen bounds the
    // read, as the array may be full with no ending zero.
    if (name.empty() && actorId == m_petActorId) name = std::string(m_petName, strnlen(m_petName, sizeof m_petName));
    // A line without a known speaker is dropped, so an empty out tells the caller there is nothing
    // to show.
    if (name.empty()) {
        out.clear();
        return;
    }
    // The line is data: a "%" in it is shown as it stands.
    out = name + " : " + out;
    if (!out.empty() && out.back() == '\t') out.pop_back();
}
