// The STR, RSX and RMA resources: their boxes, what a refused file leaves,
// the lazy effect textures, the RSX node tree and corner colours, and the RMA
// action queries.
#include "engine/device/3dTexture.h"
#include "engine/render/StrRes.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/RmaRes.h"
#include "engine/scene/RsxRes.h"
#include "tests/support/BoxRecorder.h"
#include "tools/writers/EffectWriter.h"
#include "tools/writers/RsxWriter.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

// Works for each resource class here because they share the LoadFromMemory signature. The name is
// only a label; no file is opened.
template <class T> bool LoadBytes(T& res, const std::vector<std::uint8_t>& b) {
    return res.LoadFromMemory("test", b.data(), static_cast<std::uint32_t>(b.size()));
}

// Only the wrong version shows a box; a file one byte short and one with 61 layers are refused
// silently. A layer count of 0 afterwards means that no partly read clip stays behind.
TEST(EffectRes, StrRefusalsShowTheirTextsAndLeaveItEmpty) {
    StrWriteClip clip;
    clip.layers.resize(2);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> boxes;
    } cases[] = {
        {"version", [&] { auto c = clip; c.version = 0x95; return WriteStr(c); }(),
         {"LoadAniClip: Version is incorrect"}},
        {"cut", [&] { auto b = WriteStr(clip); b.pop_back(); return b; }(), {}},
        {"too many layers", [] { StrWriteClip c; c.layers.resize(61); return WriteStr(c); }(), {}},
    };
    for (const auto& c : cases) {
        CStrRes res;
        BoxRecorder boxes;
        EXPECT_FALSE(LoadBytes(res, c.bytes)) << c.what;
        EXPECT_EQ(boxes.Texts(), c.boxes) << c.what;
        EXPECT_EQ(res.GetLayerCount(), 0) << c.what;
    }
    CStrRes res;
    BoxRecorder boxes;
    // A missing file is reported with its full path, unlike the damaged contents above, which
    // never mention a name.
    EXPECT_FALSE(res.Load("texture\\effect\\nothing.str"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Str::Cannot find File : texture\\effect\\nothing.str"});
}

TEST(EffectRes, StrTexturesAreFetchedOnceAndUnlockedOnReset) {
    StrWriteClip clip;
    StrWriteLayer layer;
    layer.textures = {"spark", "ring.tga"};
    clip.layers = {layer, StrWriteLayer()};
    CStrRes res;
    ASSERT_TRUE(LoadBytes(res, WriteStr(clip)));
    ASSERT_EQ(res.GetLayerCount(), 2);
    EXPECT_EQ(res.GetTexture(1, 0), &g_blankTexture);  // a layer without textures
    // A texture index past the end, a negative one and an unknown layer all give the blank
    // texture, so callers need no null check for them.
    EXPECT_EQ(res.GetTexture(0, 2), &g_blankTexture);
    EXPECT_EQ(res.GetTexture(0, -1), &g_blankTexture);
    EXPECT_EQ(res.GetTexture(5, 0), &g_blankTexture);
    C3dTexture* spark = res.GetTexture(0, 0);
    ASSERT_NE(spark, nullptr);
    const int locks = spark->m_lockCount;
    EXPECT_GE(locks, 1);
    // The second request returns the stored pointer and takes no further lock. Otherwise the count
    // would grow with each request while Reset gives back just one.
    EXPECT_EQ(res.GetTexture(0, 0), spark);
    EXPECT_EQ(spark->m_lockCount, locks);
    // The names can be checked only if the texture was really loaded; without the image the blank
    // one stands in. A name without an extension gets ".bmp", one with its own keeps it, and both
    // get the "effect\" folder.
    if (spark != &g_blankTexture) {
        EXPECT_STREQ(spark->m_name, "effect\\spark.bmp");
    }
    C3dTexture* ring = res.GetTexture(0, 1);
    if (ring != &g_blankTexture) {
        EXPECT_STREQ(ring->m_name, "effect\\ring.tga");
    }
    res.Reset();
    // The count was read while the lock was held, hence one less. The texture is still readable
    // here: Reset gives up the lock but does not destroy the object.
    EXPECT_EQ(spark->m_lockCount, locks - 1);  // each lock taken is given back
    EXPECT_EQ(res.GetLayerCount(), 0);
}

TEST(ModelRes, RsxMarkerInTheThirdNodeKeepsTwo) {
    RsxWriteModel m = MakeSquareRsx(3, 2, "", false);
    m.nodes.resize(3, m.nodes[0]);
    m.nodes[2].openMarker = 0;
    CRsxRes res;
    BoxRecorder boxes;
    EXPECT_FALSE(LoadBytes(res, WriteRsx(m)));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"data corrupt"});
    // Unlike a refused STR, a refused RSX keeps the nodes read before the bad marker, so a caller
    // must heed the false result or call Reset.
    EXPECT_EQ(res.Nodes().size(), 2u);
    res.Reset();
    EXPECT_TRUE(res.Nodes().empty());
}

TEST(ModelRes, RsxTreeFramesAndMainNames) {
    RsxWriteModel m = MakeSquareRsx(2, 3, "", true);
    RsxWriteNode base = m.nodes[0];
    m.nodes.clear();
    // The pairs are name and parent: "b" hangs under "a", "c" names a parent that does not exist,
    // and "d" names itself. The last two must end up without a parent, or a walk up from "d" would
    // never end.
    for (const auto& n : std::vector<std::pair<const char*, const char*>>{{"a", ""}, {"b", "a"}, {"c", "nobody"}, {"d", "d"}}) {
        base.name = n.first;
        base.parent = n.second;
        m.nodes.push_back(base);
    }
    const auto bytes = WriteRsx(m);
    CRsxRes res;
    ASSERT_TRUE(LoadBytes(res, bytes));
    // Loading again without Reset replaces the nodes, still four, but adds to the main node names.
    // Node pointers are therefore taken only after this second load.
    ASSERT_TRUE(LoadBytes(res, bytes));
    EXPECT_EQ(res.MainNodeNames().size(), 2u);  // each load adds its name
    const auto& nodes = res.Nodes();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[1]->parent, nodes[0].get());
    EXPECT_EQ(nodes[0]->children, std::vector<RsxNode*>{nodes[1].get()});
    EXPECT_EQ(nodes[2]->parent, nullptr);
    EXPECT_EQ(nodes[3]->parent, nullptr);
    EXPECT_EQ(nodes[0]->FrameVertices(2)[0].x, 2.0f);
    // With three frames the valid indices are 0 to 2; one past them gives null, which callers must
    // check.
    EXPECT_EQ(nodes[0]->FrameVertices(3), nullptr);
    EXPECT_EQ(nodes[0]->FrameTexVertices(2), nodes[0]->FrameTexVertices(0));  // shared
    EXPECT_EQ(res.FindNode("c"), nodes[2].get());
}

TEST(ModelRes, RsxCornerColoursByShadeType) {
    const auto bytes = WriteRsx(MakeSquareRsx(3, 1, "", false));
    CRsxRes res;
    ASSERT_TRUE(LoadBytes(res, bytes));
    RsxNode& node = *res.Nodes()[0];
    const C3dVector up(0, -1, 0), one(1, 1, 1), half(0.5f, 0.5f, 0.5f), none(0, 0, 0);
    node.ComputeColors(C3dMatrix::kIdentity, 0, up, one, none, 0, 0x80);
    // Shade type 0 ignores light and ambient: even with no ambient all six corners, three for each
    // of two faces, are white with the given alpha.
    EXPECT_EQ(node.colours, std::vector<std::uint32_t>(6, 0x80FFFFFFu));
    // Flat: the square faces -y or +y; lit fully or not at all, plus ambient.
    node.ComputeColors(C3dMatrix::kIdentity, 0, up, one, half, 1, 0xFF);
    for (std::size_t c = 0; c < 6; ++c) {
        const std::uint32_t channel = node.colours[c] & 0xFF;
        const bool plainTexel = node.texVertices[node.faces[c / 3].texVertex[c % 3]].colour == 0;
        // A corner whose texture vertex has a colour is scaled to 128 instead of 255. Unlit, the
        // ambient of 0.5 leaves half, 127 or 64; lit, light plus ambient would be 1.5 and is
        // capped at the full range.
        const std::uint32_t range = plainTexel ? 255 : 128;
        EXPECT_TRUE(channel == range || channel == range / 2) << c << " " << channel;
        EXPECT_EQ(node.colours[c] >> 24, 0xFFu);
    }
    BoxRecorder boxes;
    node.ComputeColors(C3dMatrix::kIdentity, 0, up, one, half, 7, 0x10);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Invalid Shade Type"});
    // After the box the corners are still filled with white and the given alpha, so an unknown
    // type never leaves old colours in place.
    EXPECT_EQ(node.colours, std::vector<std::uint32_t>(6, 0x10FFFFFFu));
    node.ComputeColors(C3dMatrix::kIdentity, 5, up, one, half, 1, 0x20);  // no such frame
    EXPECT_EQ(node.colours, std::vector<std::uint32_t>(6, 0x20FFFFFFu));
}

// The vector holds just the characters, without a closing zero, so the parser has to stop at the
// size it is given.
std::vector<std::uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

TEST(ModelRes, RmaBoxesAndActionQueries) {
    CRmaRes res;
    BoxRecorder boxes;
    ASSERT_TRUE(LoadBytes(res, Text("#action 0 1 2 3 // before any model\n"
                                    "#rsxname \"body one.rsx\"\n"
                                    "#action 2 7 8 9 40 41\n"
                                    "#Action 3 1 1 1\n"
                                    "#action 2 7 8 9\n"
                                    "#action 9999999 1 1 1\n"
                                    "#action 4 5\n"
                                    "#shadowzoom 2\n")));
    // "#Action" is the syntax error, since directives are case-sensitive, and the second "#action
    // 2" is the duplicate. The number 9999999 shows no box. "#action 4 5" lacks tokens 3 and 4,
    // and each missing one shows the error followed by the tokens the line does have.
    const std::vector<std::string> expected = {"Syntax Error in Rma", "중복되는 액션이 있음",
                                               "Error in CTokenizer :: operator []", "#action", "4", "5",
                                               "Error in CTokenizer :: operator []", "#action", "4", "5"};
    EXPECT_EQ(boxes.Texts(), expected);
    EXPECT_TRUE(res.IsActionDefined(0));
    EXPECT_FALSE(res.IsActionDefined(1));
    EXPECT_FALSE(res.IsActionDefined(-1));
    EXPECT_FALSE(res.IsActionDefined(5));
    EXPECT_EQ(res.GetActionRsxName(0), "");  // defined before any "#rsxname"
    EXPECT_EQ(res.GetActionRsxName(2), "body one.rsx");
    EXPECT_EQ(res.GetActionRsxName(77), "");
    // Tokens 2, 3 and 4 of the line are the third, defined and second values; whatever follows
    // goes into a list, whose head is the first value.
    EXPECT_EQ(res.GetActionThirdValue(2), 7);
    EXPECT_EQ(res.GetActionDefinedValue(2), 8);
    EXPECT_EQ(res.GetActionSecondValue(2), 9);
    EXPECT_EQ(res.GetActionFirstValue(2), 40);  // five tokens left the further values
    EXPECT_TRUE(res.ActionHasValue(2, 41));
    // Only the list of further values is searched, so 9, the second value, is not found.
    EXPECT_FALSE(res.ActionHasValue(2, 9));
    // Action 0 has no further values, which gives -1; the words of its comment were not taken for
    // values.
    EXPECT_EQ(res.GetActionFirstValue(0), -1);
    EXPECT_EQ(res.GetActionDefinedValue(4), 0);
    EXPECT_EQ(res.Data().shadowZoom, 2.0f);
    res.Reset();
    EXPECT_FALSE(res.IsActionDefined(0));
    // Reset drops the actions but keeps the shadow zoom, so a reused object carries it over.
    EXPECT_EQ(res.Data().shadowZoom, 2.0f);
}

// An action defined again shows its box once its number is read, before the
// boxes of the tokens the line lacks.
TEST(ModelRes, RmaDuplicateBoxComesBeforeTheMissingTokensBoxes) {
    CRmaRes res;
    BoxRecorder boxes;
    ASSERT_TRUE(LoadBytes(res, Text("#action 0 1 2 3\n#action 1 2 3 4\n#action 1 5\n#action\n")));
    const std::string tokenizer = "Error in CTokenizer :: operator []", duplicate = "중복되는 액션이 있음";
    // "#action 1 5": the box, then those of tokens 3 and 4.
    std::vector<std::string> expected = {duplicate};
    for (int t = 3; t <= 4; ++t) expected.insert(expected.end(), {tokenizer, "#action", "1", "5"});
    // "#action": token 1 read as empty (0, defined), the box, then tokens 2 to 4.
    expected.insert(expected.end(), {tokenizer, "#action", duplicate});
    for (int t = 2; t <= 4; ++t) expected.insert(expected.end(), {tokenizer, "#action"});
    EXPECT_EQ(boxes.Texts(), expected);
    // The duplicate line overwrites the action despite its box: 2 becomes 5, and the missing token
    // 3 turns the defined value from 3 to 0.
    EXPECT_EQ(res.GetActionThirdValue(1), 5);
    EXPECT_EQ(res.GetActionDefinedValue(1), 0);
    // The bare "#action" was taken as action 0 and wiped its value of 2.
    EXPECT_EQ(res.GetActionDefinedValue(0), 0);
}

}  // namespace
