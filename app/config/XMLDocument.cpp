/*
 * Copies a file's bytes and builds the element tree from the copy in one forward pass. Load keeps
 * a stack of open elements: a start tag appends a child to the innermost one, and a matching end
 * tag pops it. Names and text ranges point into the copy, so they hold only until the next Clear
 * or Load.
 */
#include "app/config/XMLDocument.h"

#include <cstring>
#include <vector>

namespace {

const char* FindByte(const char* p, const char* end, char c) {
    const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
    return static_cast<const char*>(hit);
}

// The name runs to the first tab, blank, "/" or ">"; gt bounds it.
char* NameEnd(char* p, const char* gt) {
    while (p < gt && *p != '\t' && *p != ' ' && *p != '/') ++p;
    return p;
}

}  // namespace

void XMLDocument::Clear() {
    XMLElement::Clear();
    m_buffer.reset();
    m_textStart = m_contentStart = m_textEnd = m_docEnd = nullptr;
}

bool XMLDocument::Load(const char* first, const char* last) {
    Clear();
    const std::size_t size = first && last > first ? static_cast<std::size_t>(last - first) : 0;
    m_buffer.reset(new char[size + 1]);
    if (size) std::memcpy(m_buffer.get(), first, size);
    m_buffer[size] = 0;
    char* const begin = m_buffer.get();
    char* const end = begin + size;
    m_textStart = m_contentStart = begin;
    m_docEnd = end;

    // The open elements, innermost last; an explicit stack keeps deep files
    // off the call stack.
    std::vector<XMLElement*> open{this};
    char* p = begin;
    while (p < end) {
        XMLElement* cur = open.back();
        if (*p == '&') {
            // Here a bare ampersand is ordinary text, so a missing semicolon cannot make the scan
            // jump over the end tag.
            if (std::strcmp(cur->m_name, "registrationweb") == 0) {
                ++p;
                continue;
            }
            // Other entities are skipped whole; without a semicolon the scan ends here.
            const char* semi = FindByte(p, end, ';');
            p = semi ? const_cast<char*>(semi) + 1 : end;
            continue;
        }
        if (*p != '<') {
            ++p;
            continue;
        }
        const char* gtFound = FindByte(p, end, '>');
        if (!gtFound) break;
        char* gt = const_cast<char*>(gtFound);
        if (p[1] == '/') {
            char* name = p + 2;
            *NameEnd(name, gt) = 0;
            // An end tag that does not match the innermost open element is ignored, and that
            // element stays open.
            if (cur != this && std::strcmp(name, cur->m_name) == 0) {
                cur->m_textEnd = gt + 1;
                open.pop_back();
            }
            p = gt + 1;
            continue;
        }
        if (p[1] == '?' || p[1] == '!') {
            p = gt + 1;
            continue;
        }
        // Must be read before the name is terminated: in "<a/>" the zero overwrites this very
        // slash.
        const bool selfClosing = gt[-1] == '/';
        char* name = p + 1;
        char* nameEnd = NameEnd(name, gt);
        *nameEnd = 0;
        XMLElement* e = cur->AppendChild(name);
        e->m_textStart = p;
        e->m_docEnd = end;
        if (selfClosing) {
            e->m_textEnd = gt + 1;
        } else {
            e->m_contentStart = gt + 1;
            open.push_back(e);
        }
        p = gt + 1;
    }
    return GetFirstChild() != nullptr;
}
