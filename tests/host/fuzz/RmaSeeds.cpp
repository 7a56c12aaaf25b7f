// Seeds for the RMA target: a descriptor using every keyword.
#include "tests/host/fuzz/SeedFiles.h"

#include <string>

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    const std::string text =
        "#rsxname body.rsx\n#action 0 4 1 2\n#rsxname arm.rsx\n#action 3 4 1 2 7 8 9\n"
        "#interiorzoom 1.5\n#interioroffsetx -3\n#interioroffsety 4\n#interiorframes 1 2\n#shadowzoom 0.8\n";
    seeds.Write(std::vector<std::uint8_t>(text.begin(), text.end()));
    return seeds.Done();
}
