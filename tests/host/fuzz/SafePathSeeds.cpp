// Seeds for the path check: names as archives and scripts give them.
#include "tests/host/fuzz/SeedFiles.h"

#include <string>

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    for (const std::string name : {"data\\texture\\wall.bmp", "data/sprite/../sprite/a.spr", "AI\\USER_AI\\AI.lua",
                                   "data\\\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\\a.bmp", "./screenshots/shot.jpg"}) {
        seeds.Write(std::vector<std::uint8_t>(name.begin(), name.end()));
    }
    return seeds.Done();
}
