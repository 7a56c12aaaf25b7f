// The sample's actor sprites under the names the client asks for: a novice
// of either sex, in every hair style the make-character window offers (and 0,
// for one the server has not described), finds its body, head, layer order
// and every hair colour's palette.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "session/Session.h"
#include "tools/writers/SampleActors.h"

namespace {

TEST(SampleActors, ANoviceOfEitherSexFindsEveryFileItsLookNames) {
    g_session.InitJobSpriteTables();
    std::set<std::string> names;
    for (const auto& file : MakeSampleActorFiles()) names.insert(file.first);
    struct Look {
        int sex, hairStyle;
    };
    std::vector<Look> looks;
    for (int sex = 0; sex < 2; ++sex)
        for (int style = 0; style <= 23; ++style) looks.push_back({sex, style});
    constexpr int kNovice = 0;
    for (const auto& look : looks) {
        char buffer[CSession::kPathSize];
        int style = look.hairStyle;
        const std::string wanted[] = {
            std::string("sprite\\") + g_session.GetBodyActPath(kNovice, look.sex, buffer),
            std::string("sprite\\") + g_session.GetBodySprPath(kNovice, look.sex, buffer),
            std::string("sprite\\") + g_session.GetHeadActPath(style, look.sex, buffer),
            std::string("sprite\\") + g_session.GetHeadSprPath(style, look.sex, buffer),
            std::string("imf\\") + g_session.GetImfPath(kNovice, look.sex, buffer),
        };
        for (const std::string& name : wanted)
            EXPECT_EQ(names.count(name), 1u) << "sex " << look.sex << ", style " << look.hairStyle << ": " << name;
        for (int colour = 1; colour <= 8; ++colour) {
            const std::string palette = std::string("palette\\") +
                                        g_session.GetHeadPalettePath(look.hairStyle, kNovice, look.sex, colour, buffer);
            EXPECT_EQ(names.count(palette), 1u) << "sex " << look.sex << ", colour " << colour << ": " << palette;
        }
    }
}

}  // namespace
