/*
 * Turns the text of a model descriptor into tables and answers queries about its actions. Loading
 * splits the text into lines and hands the tokens to ApplyRmaLine, which fills m_data; a bad line
 * is reported and reading goes on. The queries go through Action, which replaces a number outside
 * the table by a shared undefined action, so callers need no range check of their own.
 */
#include "engine/scene/RmaRes.h"

#include "app/text/Tokenizer.h"
#include "platform/box/ErrorBox.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"

#include <algorithm>
#include <sstream>

bool CRmaRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) return false;
    return LoadFromMemory(path, file.GetBuffer(), file.GetSize());
}

bool CRmaRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    Reset();
    // The text ends at its first NUL, as it would in a terminated buffer.
    const char* text = static_cast<const char*>(data);
    std::string whole(text ? text : "", text ? size : 0);
    // Without a NUL, find gives npos, the greatest size value, and the minimum keeps the whole
    // text. The five bytes "ab\0cd" are cut to two.
    whole.resize(std::min(whole.size(), whole.find('\0')));
    std::istringstream in(whole);
    CTokenizer tokens;
    int line = 0;
    while (in.peek() != std::char_traits<char>::eof()) {
        tokens.ReadLine(in);
        ++line;
        // The callback reads the tokenizer by reference, so it sees the tokens of the current line
        // only; the next ReadLine replaces them.
        const RmaToken token = [&tokens](int i) -> const std::string& { return tokens[i]; };
        // Shown when found, so it comes before the boxes of tokens the line lacks.
        const RmaDuplicate duplicate = [] { ErrorMsg("중복되는 액션이 있음"); };
        switch (ApplyRmaLine(m_data, static_cast<int>(tokens.Count()), token, duplicate)) {
        case RmaLine::SyntaxError: ErrorMsg("Syntax Error in Rma"); break;
        case RmaLine::BadActionNumber:
            Trace("descriptor %s line %d: action number outside 0..%d\n", name ? name : "", line, kRmaMaxAction);
            break;
        default: break;
        }
    }
    return true;
}

void CRmaRes::Reset() {
    m_data.actions.clear();
    m_data.rsxNames.clear();
    m_data.actionRsx.clear();
    // A negative index is one GetActionRsxName answers with an empty name.
    m_data.rsxCounter = -1;
}

const RmaAction& CRmaRes::Action(int action) const {
    // Static, so the reference handed out stays valid after the call.
    static const RmaAction undefined;
    if (action < 0 || static_cast<std::size_t>(action) >= m_data.actions.size()) return undefined;
    return m_data.actions[static_cast<std::size_t>(action)];
}

bool CRmaRes::IsActionDefined(int action) const { return Action(action).definedValue != -1; }

std::string CRmaRes::GetActionRsxName(int action) const {
    // This test must come first: it also rules out numbers outside the action table, before the
    // number is used as an index into actionRsx. That list therefore has to cover every defined
    // action.
    if (!IsActionDefined(action)) return {};
    const std::int32_t rsx = m_data.actionRsx[static_cast<std::size_t>(action)];
    if (rsx < 0 || static_cast<std::size_t>(rsx) >= m_data.rsxNames.size()) return {};
    return m_data.rsxNames[static_cast<std::size_t>(rsx)];
}

int CRmaRes::GetActionFirstValue(int action) const {
    const RmaAction& a = Action(action);
    // A stored first value of -1 reads the same as no value.
    return a.furtherValues.empty() ? -1 : a.furtherValues.front();
}

bool CRmaRes::ActionHasValue(int action, int value) const {
    const auto& v = Action(action).furtherValues;
    return std::find(v.begin(), v.end(), value) != v.end();
}
