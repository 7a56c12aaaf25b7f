/*
 * Keeps a tree in which each element owns its first child and its next sibling, and decodes text
 * on request. Lookups compare names along one sibling chain and do not descend. GetText reads the
 * document's copy through the stored pointers, so that copy must still exist when it is called.
 */
#include "app/config/XMLElement.h"

#include <cstring>
#include <vector>

XMLElement* XMLElement::FindChild(const char* name) const {
    for (XMLElement* e = m_firstChild.get(); e; e = e->m_nextSibling.get())
        if (std::strcmp(e->m_name, name) == 0) return e;
    return nullptr;
}

XMLElement* XMLElement::FindNext(const char* name) const {
    for (XMLElement* e = m_nextSibling.get(); e; e = e->m_nextSibling.get())
        if (std::strcmp(e->m_name, name) == 0) return e;
    return nullptr;
}

XMLElement* XMLElement::AppendChild(const char* name) {
    auto child = std::make_unique<XMLElement>(name);
    XMLElement* raw = child.get();
    // Appending at the tail keeps file order, which GetText relies on when it steps over children;
    // m_lastChild itself owns nothing.
    if (m_lastChild) m_lastChild->m_nextSibling = std::move(child);
    else m_firstChild = std::move(child);
    m_lastChild = raw;
    return raw;
}

void XMLElement::Clear() {
    // Deleted without recursion: a long or deep file must not exhaust the stack.
    std::vector<std::unique_ptr<XMLElement>> pending;
    if (m_firstChild) pending.push_back(std::move(m_firstChild));
    if (m_nextSibling) pending.push_back(std::move(m_nextSibling));
    while (!pending.empty()) {
        std::unique_ptr<XMLElement> e = std::move(pending.back());
        pending.pop_back();
        // Taking both links first leaves e with nothing to delete recursively when it goes out of
        // scope.
        if (e->m_firstChild) pending.push_back(std::move(e->m_firstChild));
        if (e->m_nextSibling) pending.push_back(std::move(e->m_nextSibling));
    }
    // Left as it was, this would point to a deleted child and the next AppendChild would write
    // through it.
    m_lastChild = nullptr;
    m_text.clear();
}

const std::string& XMLElement::GetText() {
    if (!m_text.empty() || !m_contentStart) return m_text;
    const bool plainAmpersand = std::strcmp(m_name, "registrationweb") == 0;
    // An unclosed element's text runs at most to the end of the document.
    const char* end = m_textEnd ? m_textEnd : m_docEnd;
    const XMLElement* child = m_firstChild.get();
    const char* p = m_contentStart;
    while (p < end) {
        // Children come in file order, so comparing with the next one's start is enough.
        if (child && p == child->m_textStart) {
            if (!child->m_textEnd) break;  // an unclosed child swallows the rest
            p = child->m_textEnd;
            child = child->m_nextSibling.get();
            continue;
        }
        const char c = *p;
        // Any other tag ends the text, be it the end tag, a declaration or a stray closing tag.
        if (c == '<') break;
        if (c == '\r' || c == '\n') {
            ++p;
            continue;
        }
        if (c == '&' && !plainAmpersand) {
            const char* name = p + 1;
            const char* semi = name;
            while (semi < end && *semi != ';') ++semi;
            const std::size_t n = static_cast<std::size_t>(semi - name);
            if (n == 2 && std::memcmp(name, "lt", 2) == 0) m_text += '<';
            else if (n == 2 && std::memcmp(name, "gt", 2) == 0) m_text += '>';
            else if (n == 3 && std::memcmp(name, "amp", 3) == 0) m_text += '&';
            // With "a&lt;b" n is 2, "<" is added and reading resumes at "b"; an entity without a
            // semicolon drops the rest.
            p = semi < end ? semi + 1 : end;
            continue;
        }
        m_text += c;
        ++p;
    }
    return m_text;
}
