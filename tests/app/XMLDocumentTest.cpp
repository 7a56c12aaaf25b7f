// The forgiving XML reader: texts, entities, skipped tags, broken files.
#include "app/config/XMLDocument.h"

#include <gtest/gtest.h>
#include <string>

namespace {

XMLElement* Parse(XMLDocument& doc, const std::string& text) {
    doc.Load(text.data(), text.data() + text.size());
    return doc.GetFirstChild();
}

TEST(XMLDocumentTest, TextsAndEntities) {
    struct Case {
        const char* xml;
        const char* text;
    } cases[] = {
        {"<port>6900</port>", "6900"},
        {"<a>x &amp; y &lt;z&gt;</a>", "x & y <z>"},
        {"<a>1&nbsp;2&;3</a>", "123"},           // unknown entities decode to nothing
        {"<registrationweb>http://h/?a=1&b=2</registrationweb>", "http://h/?a=1&b=2"},
        {"<a>be<b>inner</b>fore</a>", "before"},  // the child's text is not the parent's
        {"<a>\r\nline\r\n</a>", "line"},
        {"<a >spaced</a>", "spaced"},
        {"<a/>", ""},
        {"<a>\xbf\xec\xb8\xae</a>", "\xbf\xec\xb8\xae"},  // multibyte text passes through
        {"<a>unclosed", "unclosed"},
        {"<a>&amp", "&"},
    };
    for (const auto& c : cases) {
        XMLDocument doc;
        XMLElement* e = Parse(doc, c.xml);
        ASSERT_NE(e, nullptr) << c.xml;
        EXPECT_EQ(e->GetText(), c.text) << c.xml;
    }
}

TEST(XMLDocumentTest, StructureAndLookups) {
    XMLDocument doc;
    const std::string xml =
        "<?xml version=\"1.0\" ?><!-- note --><clientinfo>\r\n"
        "<connection><display>one</display></connection>\r\n"
        "<other/><connection><display>two</display></connection>\r\n"
        "<_9x>digit</_9x><1st>first</1st></clientinfo>";
    ASSERT_TRUE(doc.Load(xml.data(), xml.data() + xml.size()));
    XMLElement* root = doc.FindChild("clientinfo");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetNextSibling(), nullptr);  // no elements from "<?" or "<!"
    XMLElement* c = root->FindChild("connection");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FindChild("display")->GetText(), "one");
    c = c->FindNext("connection");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FindChild("display")->GetText(), "two");
    EXPECT_EQ(c->FindNext("connection"), nullptr);
    EXPECT_TRUE(root->FindChild("other")->IsClosed());
    EXPECT_EQ(root->FindChild("_9x")->GetText(), "digit");
    EXPECT_EQ(root->FindChild("1st")->GetText(), "first");
    EXPECT_EQ(root->FindChild("Connection"), nullptr);  // names are case-sensitive
}

TEST(XMLDocumentTest, BrokenFilesAreSkippedNotFatal) {
    XMLDocument doc;
    EXPECT_FALSE(Parse(doc, "no elements at all"));
    EXPECT_FALSE(Parse(doc, ""));
    EXPECT_FALSE(Parse(doc, "<"));
    // An unmatched end tag is skipped; an unclosed child keeps its parent open.
    XMLElement* a = Parse(doc, "<a>x</b>y<c>z</a>");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->IsClosed());
    ASSERT_NE(a->FindChild("c"), nullptr);
    // Deep and long files are read and freed without recursion.
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<d>";
    EXPECT_TRUE(Parse(doc, deep));
    std::string wide = "<r>";
    for (int i = 0; i < 200000; ++i) wide += "<e/>";
    EXPECT_TRUE(Parse(doc, wide + "</r>"));
    // Every cut of a small valid file parses without reading past its end.
    const std::string xml = "<clientinfo><connection><port>6900</port><aid><admin>1</admin></aid></connection>"
                            "</clientinfo>";
    for (std::size_t n = 0; n <= xml.size(); ++n) {
        XMLDocument cut;
        cut.Load(xml.data(), xml.data() + n);
        for (XMLElement* e = cut.GetFirstChild(); e; e = e->GetFirstChild()) e->GetText();
    }
    doc.Clear();
    EXPECT_EQ(doc.GetFirstChild(), nullptr);
}

}  // namespace
