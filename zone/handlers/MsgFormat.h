// Message texts of the zone filled with values. A text comes from a data file
// or from the server, so each conversion is filled only with a value of its
// own kind (the one reader of formats in app/text). Standard library only.
#pragma once
#include <initializer_list>
#include <string>

#include "app/text/MsgFormat.h"

namespace zone {

using ::Conversions;
using ::CountConversions;
using ::LeadByteTest;
using ::MsgArg;

// The text with its conversions filled in order by kind (FillRule::kByKind):
// "%s" takes a text argument, an integer conversion a number; "%%" gives '%'.
// A conversion without an argument of its kind, and every other conversion,
// stays as it stands.
std::string FillFormat(const char* format, std::initializer_list<MsgArg> args, LeadByteTest isLead = nullptr);

}  // namespace zone
