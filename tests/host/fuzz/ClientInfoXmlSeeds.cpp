// Seeds for the XML target: client-information files from their writer.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/ClientInfoWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    ClientInfoDoc doc;
    // An empty file, for the reader's zero-length case.
    seeds.Write(std::vector<std::uint8_t>{});
    for (int n = 0; n < 3; ++n) {
        ClientInfoConnection c;
        c.display = XmlEscape("Server <" + std::to_string(n) + "> & more");
        c.address = "127.0.0." + std::to_string(n + 1);
        c.port = "6900";
        c.version = 20 + n;
        // Runs through -1, 0 and 1, so a negative number is covered too.
        c.langType = n - 1;
        // No admins at first, then one, then the same number twice: 2000002 and 2000002.
        c.admins.assign(n, 2000000u + n);
        // doc outlives the loop pass, so the three files hold one, two and three connections.
        doc.connections.push_back(c);
        doc.readFolder = n % 2 == 0;
        const std::string xml = WriteClientInfo(doc);
        seeds.Write(std::vector<std::uint8_t>(xml.begin(), xml.end()));
    }
    return seeds.Done();
}
