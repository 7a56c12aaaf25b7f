// A small, forgiving XML reader for the program's own configuration files:
// elements and text only (no attributes), the entities lt, gt and amp,
// processing instructions and declarations skipped, no errors reported.
#pragma once
#include "app/config/XMLElement.h"
#include <cstddef>
#include <memory>

class XMLDocument : public XMLElement {
public:
    XMLDocument() : XMLElement("XMLDocument") {}
    ~XMLDocument() override { Clear(); }

    // Replaces the tree by one parsed from a copy of [first, last); true when
    // at least one top-level element was found.
    bool Load(const char* first, const char* last);
    // Deletes the tree and the copy.
    void Clear();

private:
    std::unique_ptr<char[]> m_buffer;
};
