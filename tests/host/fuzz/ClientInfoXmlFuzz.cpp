// The configuration XML reader on arbitrary text: load it from an exactly
// sized copy, then walk the whole tree (without recursion) asking every
// element for its text and for children and siblings by name.
#include "app/config/XMLDocument.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<char[]> text(new char[size ? size : 1]);
    if (size) std::memcpy(text.get(), data, size);
    XMLDocument doc;
    doc.Load(text.get(), text.get() + size);
    text.reset();  // the document keeps its own copy
    std::vector<XMLElement*> open{&doc};
    while (!open.empty()) {
        XMLElement* e = open.back();
        open.pop_back();
        e->GetText();
        e->FindChild("connection");
        e->FindNext(e->GetName());
        if (e->GetNextSibling()) open.push_back(e->GetNextSibling());
        if (e->GetFirstChild()) open.push_back(e->GetFirstChild());
    }
    return 0;
}
