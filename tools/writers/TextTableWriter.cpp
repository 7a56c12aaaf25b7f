/*
 * Joins rows of fields into one text, passing a one-field row that begins with "//" through
 * without a closing "#".
 */
#include "tools/writers/TextTableWriter.h"

std::string WriteTextTable(const std::vector<std::vector<std::string>>& lines) {
    std::string out;
    for (const std::vector<std::string>& line : lines) {
        if (line.size() == 1 && line[0].compare(0, 2, "//") == 0) {
            out += line[0] + "\r\n";
            continue;
        }
        for (const std::string& field : line) out += field + "#";
        out += "\r\n";
    }
    return out;
}
