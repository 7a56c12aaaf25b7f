#include "platform/file/LiteralName.h"

// The compiler already wrote the literals in code page 949.
bool LiteralNameToCodePage(std::string_view, std::string&) { return false; }
