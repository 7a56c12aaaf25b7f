// Names written as literals in the sources are compiled to code page 949 by
// the Windows build; the native build keeps them in UTF-8. The file layer
// passes each name through here, so both builds ask for the same bytes as the
// data files are named with.
#pragma once
#include <string>
#include <string_view>

// Turns the UTF-8 characters of name into their code page 949 bytes and
// leaves every other byte as it is (a code page 949 name read from a data
// file stays unchanged). False, with out untouched, when there is nothing to
// turn: the name is then used as it is.
bool LiteralNameToCodePage(std::string_view name, std::string& out);
