// Seeds for the window-text target: each window given long texts, formats,
// device names, control bytes and cut double-byte characters.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/host/fuzz/SeedFiles.h"

namespace {

// The length byte counts units of eight, so the text is padded with zeros: "CON" becomes 8 bytes
// with length 1, and 600 bytes give 75. The target cuts at the first zero, which drops the
// padding. A padded text may have at most 2040 bytes, or its length overflows the byte.
void Append(std::vector<std::uint8_t>& input, int window, const std::string& text) {
    std::string padded = text;
    padded.resize((padded.size() + 7) / 8 * 8, '\0');
    input.push_back(static_cast<std::uint8_t>(window));
    input.push_back(static_cast<std::uint8_t>(padded.size() / 8));
    input.insert(input.end(), padded.begin(), padded.end());
}

}  // namespace

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    std::string korean;
    for (int i = 0; i < 40; ++i) korean += "\xB0\xA1";
    // The leading x puts the two-byte characters at odd offsets, so a 24-byte name field holds 11
    // of them and half of the next.
    const std::string texts[] = {std::string(600, 'w'), "%s%n%x%p%d", "CON", "nul.txt", "COM1 : hi",
                                 "a\x01\x02\t\r\nb^FF0000red", "x" + korean, "ab\xB0", "dots. . .", "Sea:Wolf"};
    for (int window = 0; window < 9; ++window) {
        std::vector<std::uint8_t> input;
        for (const std::string& text : texts) Append(input, window, text);
        seeds.Write(input);
    }
    return seeds.Done();
}
