// Book files ("book\<item id>.txt"): plain text in the client's code page
// with colour codes, optionally led by '%' and six hexadecimal digits RRGGBB
// that give the page colour (the first wrapped line, which holds them, is not
// shown). Also the bookmark's registry key and a line without its codes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct BookText {
    std::string text;  // up to the first zero byte or the end of the file
    bool hasPageColour = false;
    int red = 0, green = 0, blue = 0;
};

// Reads only the bytes the file has: a file that ends inside its colour
// digits gives 0 for every digit it lacks.
BookText ReadBookText(const std::uint8_t* data, std::size_t size);

// The registry key of the bookmarks of one character on one server, below
// the program's key. A '\' in either name would open another key level, so
// it stands as '_'.
std::string BookmarkKeyPath(const std::string& programKey, const std::string& server, const std::string& player);

// The line with every colour code removed; with a charset prefix at its
// start, every remaining piece keeps that prefix.
std::string LineWithoutColourCodes(const std::string& line, const std::string& charsetPrefix);
