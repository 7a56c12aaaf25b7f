// Seeds for the table target: tables from their writer, in every mode.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/TextTableWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    const std::string table =
        WriteTextTable({{"// items"}, {"7001", "Marsh Tonic", "50"}, {"7002", "\xB0\xA1\xB3\xAA"}, {""}});
    for (std::uint8_t mode = 0; mode < 3; ++mode) {
        std::vector<std::uint8_t> input{mode};
        input.insert(input.end(), table.begin(), table.end());
        seeds.Write(input);
    }
    return seeds.Done();
}
