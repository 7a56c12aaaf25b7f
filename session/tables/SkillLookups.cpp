/*
 * Answers questions about skills, partly from script functions and partly from fixed id lists.
 * Script answers go through the session's script manager, and a failed call gives a fallback text
 * or 0. The id lists are sorted spans searched by halves, so they must stay in order and must not
 * overlap.
 */
#include "app/script/ScriptMgr.h"
#include "app/text/TextTableReader.h"
#include "session/Session.h"
#include "session/SkillInfo.h"

#include <algorithm>
#include <iterator>

namespace {

// A text answer of a "d>s" script function, or the fallback when the call
// fails or gives no text (a number is no name).
std::string TextFromScript(const char* function, int skillId, const char* fallback) {
    CScriptMgr* scripts = g_session.GetScriptMgr();
    const char* text = nullptr;
    // A successful call is not enough: the pointer must be set and the result must have been text,
    // or the fallback is returned. The answer is copied into the returned string.
    if (!scripts->Call(function, "d>s", skillId, &text) || !text || !scripts->ResultWasText(0)) return fallback;
    return text;
}

// Sorted; ranges as first and last id.
struct IdSpan {
    int first;
    int last;
};

// A new id goes in at its sorted place; a single id is a span with equal ends.
constexpr IdSpan kListedTargetSkills[] = {
    {4, 4},       {28, 29},     {34, 35},     {53, 54},     {66, 68},     {71, 73},     {108, 108},
    {138, 139},   {231, 231},   {234, 237},   {255, 256},   {262, 262},   {280, 283},   {361, 361},
    {445, 458},   {460, 465},   {479, 479},   {494, 494},   {564, 564},   {572, 575},   {577, 577},
    {593, 593},   {621, 622},   {626, 626},   {636, 637},   {641, 643},   {645, 646},   {688, 691},
    {694, 694},   {1015, 1015}, {2001, 2001}, {2026, 2026}, {2041, 2043}, {2050, 2052}, {2275, 2275},
    {2287, 2287}, {2322, 2322}, {2341, 2341}, {2345, 2345}, {2347, 2348}, {2383, 2383}, {2421, 2421},
    {2425, 2425}, {2451, 2451}, {2482, 2482}, {2515, 2515}, {8226, 8231}, {8238, 8240},
};

constexpr IdSpan kNoUseEffectSkills[] = {
    {11, 21},   {27, 27},   {29, 30},     {32, 33},     {77, 77},     {86, 86},
    {340, 340}, {690, 690}, {2008, 2008}, {2533, 2534}, {2536, 2536},
};

template <std::size_t N>
bool InSpans(const IdSpan (&spans)[N], int id) {
    const IdSpan* end = std::end(spans);
    // Finds the first span that does not end below id. For 29 that is {28, 29}, a hit; for 30 it
    // is {34, 35}, whose start lies above 30, so the answer is no.
    const IdSpan* at = std::lower_bound(std::begin(spans), end, id,
                                        [](const IdSpan& span, int value) { return span.last < value; });
    return at != end && at->first <= id;
}

CTextTableReader& SkillTableReader() {
    // Built on the first call and shared by later ones.
    static CTextTableReader reader;
    return reader;
}

}  // namespace

std::string GetSkillIdNameFromScript(int skillId) { return TextFromScript("GetSkillIdName", skillId, "Zero Skill"); }

std::string GetSkillNameFromScript(int skillId) { return TextFromScript("GetSkillName", skillId, "Unknown-Skill"); }

int IsLevelUseSkillFromScript(int skillId) {
    int result = 0;
    // The failure path returns 0 itself rather than trusting what the call may have left in
    // result.
    if (!g_session.GetScriptMgr()->Call("IsLevelUseSkill", "d>d", skillId, &result)) return 0;
    return result;
}

std::string SkillInfo::GetIdName() const { return GetSkillIdNameFromScript(m_skillId); }

std::string SkillInfo::GetName() const { return GetSkillNameFromScript(m_skillId); }

int SkillInfo::GetLevelSpAmount(int level) const {
    int result = 0;
    if (!g_session.GetScriptMgr()->Call("GetLevelUseSpAmount", "dd>d", m_skillId, level, &result)) return 0;
    return result;
}

bool IsListedTargetSkill(int skillId) { return InSpans(kListedTargetSkills, skillId); }

// The list names the exceptions, so an id it does not know does show the effect.
bool SkillShowsUseEffect(int skillId) { return !InSpans(kNoUseEffectSkills, skillId); }

void FreeSkillTableBuffers() { SkillTableReader().FreeBuffers(); }
