/*
 * Puts the session's skill tree, hotkey and emotion questions to the script manager, whose calls
 * name their argument types before the '>' and their results after it. Tabs count from 0 here and
 * from 1 in the scripts, so each tab is passed on plus one. Hotkey entries skip one hidden
 * position, which the count and the index conversion must treat alike. The skill lookups at the
 * end use no script and choose by the skill's owner.
 */
#include "app/script/ScriptMgr.h"
#include "app/text/Tokenizer.h"
#include "session/Session.h"

namespace {

// The job of one inheritance step: "JobInheritTable"[step], then its
// "JOB_INHERIT_LIST2" entry when that has one.
int InheritedJob(CScriptMgr& scripts, int step) {
    int job = scripts.GetTableInt("JobInheritTable", 0, step);
    const int replaced = scripts.GetTableInt("JOB_INHERIT_LIST2", 0, job);
    if (replaced != -1) job = replaced;
    return job;
}

int OriginalHotKeyListSize(CScriptMgr& scripts, int tab) {
    int size = 0;
    scripts.Call("GetOriginalHotKeyListSize", "d>d", tab + 1, &size);
    return size;
}

// The first tab hides the list entry at position 30.
constexpr int kHiddenHotKey = 30;

}  // namespace

void CSession::BuildSkillTreeLists() {
    CScriptMgr& scripts = *GetScriptMgr();
    int steps = 0;
    // Asked before the trees are cleared, so a failed call or a -1 leaves the old lists in place.
    if (!scripts.Call("GetInheritJob", "d>d", m_job, &steps) || steps == -1) return;
    for (std::list<SkillInfo>& tree : m_skillTreeLists) tree.clear();
    for (int step = steps; step >= 1; --step) {
        const int job = InheritedJob(scripts, step);
        // Tells the script whether a further step follows: 1 only if this job and that of step + 1
        // are both nonzero.
        const int next = job != 0 && InheritedJob(scripts, step + 1) != 0 ? 1 : 0;
        scripts.Call("InitSkillTreeView", "dd", job, next);
    }
}

HotKeyInfo CSession::GetHotKey(int tab, int entry) {
    HotKeyInfo info;
    const char* first = nullptr;
    const char* second = nullptr;
    // The texts are taken only after a successful call, and a null one becomes empty.
    if (GetScriptMgr()->Call("GetHotKey", "dd>ddss", tab + 1, entry, &info.first, &info.second, &first, &second)) {
        info.firstText = first ? first : "";
        info.secondText = second ? second : "";
    }
    return info;
}

int CSession::GetHotKeyCount(int tab) {
    const int size = OriginalHotKeyListSize(*GetScriptMgr(), tab);
    // A list of 31 reports 30, while one of 30 has no position 30 to hide and stays 30.
    return tab == 1 && size > kHiddenHotKey ? size - 1 : size;
}

int CSession::ToHotKeyIndex(int tab, int entry) {
    // Entry 29 stays 29 and entry 30 becomes 31, stepping over the hidden position. Past the end
    // of the list the result is -1.
    const int position = tab == 1 && entry >= kHiddenHotKey ? entry + 1 : entry;
    return position < OriginalHotKeyListSize(*GetScriptMgr(), tab) ? position : -1;
}

void CSession::ResetTheHotKey() {
    CScriptMgr& scripts = *GetScriptMgr();
    scripts.Call("ResetTheHotKey", "dddd", 1, 68, 192, 18);
    scripts.Call("ResetTheHotKey", "dddd", 1, 71, 36, 18);
}

bool CSession::GetEmotionFromChat(const char* text) {
    if (!text) return false;
    CTokenizer words;
    words.Tokenize(text);
    if (words.Count() == 0) return false;
    std::string word = words[0];
    for (std::size_t i = 0; i < word.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // Skips the second byte of a double-byte character, which can have the value of a capital
        // letter and would be damaged by lowercasing.
        if (IsLeadByte(c)) ++i;
        else if (c >= 'A' && c <= 'Z') word[i] = static_cast<char>(c - 'A' + 'a');
    }
    int emotion = -1;
    return GetScriptMgr()->Call("ReqEmotionByMsgStr", "s>d", word.c_str(), &emotion) && emotion >= 0;
}

int CSession::GetSkillUseLevelAnyOwner(int skillId) const {
    if (IsHomunSkill(skillId)) return GetHomunSkillUseLevel(skillId);
    if (IsMercenarySkill(skillId)) return GetMerSkillUseLevel(skillId);
    return GetSkillUseLevel(skillId);
}

// Keeps the same order of tests as GetSkillUseLevelAnyOwner, so that a skill and its level come
// from the same owner.
SkillInfo GetAnySkill(int skillId) {
    if (CSession::IsHomunSkill(skillId)) return g_session.GetHomunSkill(skillId);
    if (CSession::IsMercenarySkill(skillId)) return g_session.GetMerSkill(skillId);
    return g_session.GetSkill(skillId);
}
