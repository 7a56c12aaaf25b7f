// Message texts of the data files filled by the one formatter: printf's
// flags, widths and "%%" apply, and a conversion left without a value of its
// kind stays as written.
#include "tests/zone/HandlerFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

class MessageTextFill : public HandlerFixture {};

std::vector<std::uint8_t> Status(int id, std::int32_t value) {
    return Packet(0x00b0).U16(static_cast<std::uint32_t>(id)).U32(static_cast<std::uint32_t>(value)).bytes;
}
std::vector<std::uint8_t> SkillFailed(int skill, std::uint32_t detail, int cause) {
    return Packet(0x0110)
        .U16(static_cast<std::uint32_t>(skill))
        .U32(detail)
        .U8(0)
        .U8(static_cast<std::uint32_t>(cause))
        .bytes;
}
std::function<void(Fx&)> Texts(std::map<int, std::string> texts) {
    return [texts](Fx& f) {
        f.KeepProbes({1});
        Fx::UseTexts(texts);
    };
}

}  // namespace

TEST_F(MessageTextFill, FlagsWidthsAndPercentSignsAsPrintfWritesThem) {
    RunRows({
        {"ban minutes: zero-padded width after a percent sign",
         &CGameMode::OnStatusValue,
         Status(4, -5),
         Texts({{664, "%%%03d min"}}),
         {"W1.37:%005 min,65535,0", "U.21:34,0"}},
        {"spheres: a sign flag, then conversions with no value left",
         &CGameMode::OnSkillUseFailed,
         SkillFailed(28, 4, 74),
         Texts({{1561, "%+d|%-4d|%s"}}),
         {"W1.37:+4|%-4d|%s,255,10"}},
    });
}
