// Seeds for the lexicon target: lexicon files from their writer, some with
// text after the packed array that the target then cuts.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/LexiconWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    seeds.Write(WriteLexicon({"ab", "abc"}));
    seeds.Write(WriteLexicon({"car", "card", "care", "cat", "do", std::string(40, 'k')}));
    std::vector<std::uint8_t> thai =
        WriteLexicon({"\xB5\xD2", "\xB5\xD2\xA1", "\xC5\xC1", "\xA1\xC5\xC1", "\xC3\xE9\xD2\xB9"});
    const std::string text = "\xB5\xD2\xA1\xC5\xC1 ab,cd (\xC3\xE9\xD2\xB9) \xE6\r\n";
    std::vector<std::uint8_t> withText = thai;
    withText.insert(withText.end(), text.begin(), text.end());
    seeds.Write(thai);
    seeds.Write(withText);
    return seeds.Done();
}
