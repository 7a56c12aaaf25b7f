// Seeds for the item-table target: an item file and card and slot tables,
// joined by 0xFF bytes as the target cuts them.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/TextTableWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    const std::string item =
        "1101#\r\nSharp_Blade#\r\nA blade.\r\nIt cuts.#\r\nidenitfied equal unidentified#\r\n"
        "501#\r\nRed_Herb#\r\nHeals.#\r\nPlant#\r\nA plant.#\r\n";
    const std::string cut = "\xff";
    const std::string all = item + cut + item + cut + WriteTextTable({{"4001", "4002"}}) + cut +
                            WriteTextTable({{"4001", "Fierce"}, {"4002", "Frost"}}) + cut +
                            WriteTextTable({{"4002"}}) + cut + WriteTextTable({{"1101", "2"}}) + cut +
                            "1101\r\nline\r\n" + cut + WriteTextTable({{"7", "a", "b", "c", "d", "e"}});
    for (const std::string& input : {all, item}) seeds.Write(std::vector<std::uint8_t>(input.begin(), input.end()));
    return seeds.Done();
}
