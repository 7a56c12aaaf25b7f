// The sample skin's pictures of the character windows: the basic-information,
// equipment and status windows' backgrounds, menu buttons and marks.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SkinCanvas;

void AddCharWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);

// The character windows' palette and drawing habits, shared by their skin files.
namespace charskin {

constexpr std::uint32_t kInk = 0xFF1A2230, kWhite = 0xFFFFFFFF, kEdge = 0xFF1C3058, kDark = 0xFF5A6A84;
constexpr std::uint32_t kPanelTop = 0xFFF2F5F9, kPanelBottom = 0xFFDCE3EC, kWell = 0xFFFAFBFD;
constexpr std::uint32_t kTitleTop = 0xFF7096CE, kTitleBottom = 0xFF2C4A80, kAccent = 0xFFE0A030;

// The picture as a BMP under "유저인터페이스\basic_interface\".
void Add(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out, const std::string& name,
         const SkinCanvas& c);
// A sunken well a value is written into.
void Well(SkinCanvas& c, int x, int y, int w, int h);

}  // namespace charskin
