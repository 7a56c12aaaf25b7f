// One element of a parsed XML document: a name and a text range inside the
// document's own copy of the file, with owned children and siblings.
#pragma once
#include <memory>
#include <string>

class XMLElement {
public:
    explicit XMLElement(const char* name) : m_name(name) {}
    virtual ~XMLElement() { Clear(); }
    XMLElement(const XMLElement&) = delete;
    XMLElement& operator=(const XMLElement&) = delete;

    // The first child named exactly so (case-sensitive), or null.
    XMLElement* FindChild(const char* name) const;
    // The next sibling named exactly so, or null.
    XMLElement* FindNext(const char* name) const;
    // The text between the start and end tags without the children's text,
    // line ends dropped and &lt; &gt; &amp; decoded (other entities give
    // nothing; inside "registrationweb" "&" is plain). Decoded once and kept.
    const std::string& GetText();
    // Deletes the children and the siblings and the kept text.
    void Clear();

    const char* GetName() const { return m_name; }
    XMLElement* GetFirstChild() const { return m_firstChild.get(); }
    XMLElement* GetNextSibling() const { return m_nextSibling.get(); }
    bool IsClosed() const { return m_textEnd != nullptr; }

protected:
    friend class XMLDocument;
    XMLElement* AppendChild(const char* name);

    const char* m_name;
    const char* m_textStart = nullptr;    // the start tag's "<"
    const char* m_contentStart = nullptr; // just past the start tag's ">"
    const char* m_textEnd = nullptr;      // just past the end tag's ">"; null while unclosed
    const char* m_docEnd = nullptr;       // end of the document's copy
    std::string m_text;
    std::unique_ptr<XMLElement> m_nextSibling;
    std::unique_ptr<XMLElement> m_firstChild;
    XMLElement* m_lastChild = nullptr;
};
