// Feeds the input to the RMA line reader, one line per line feed, tokens
// split at blanks. The action table never grows past its bound and keeps one
// RSX number per action.
#include "res/format/RmaFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RmaData rma;
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const std::string empty;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::vector<std::string> tokens;
        std::string word;
        for (std::size_t i = start; i <= end; ++i) {
            if (i == end || text[i] == ' ' || text[i] == '\t') {
                if (!word.empty()) tokens.push_back(word);
                word.clear();
            } else {
                word += text[i];
            }
        }
        const RmaToken token = [&](int i) -> const std::string& {
            return i >= 0 && i < static_cast<int>(tokens.size()) ? tokens[static_cast<std::size_t>(i)] : empty;
        };
        ApplyRmaLine(rma, static_cast<int>(tokens.size()), token);
        start = end + 1;
    }
    if (rma.actions.size() > static_cast<std::size_t>(kRmaMaxAction) + 1) std::abort();
    if (rma.actionRsx.size() != rma.actions.size()) std::abort();
    if (rma.rsxNames.size() != static_cast<std::size_t>(rma.rsxCounter + 1)) std::abort();
    return 0;
}
