/*
 * Fixes the fill rule to kByKind, so callers cannot choose another one.
 */
#include "zone/handlers/MsgFormat.h"

namespace zone {

std::string FillFormat(const char* format, std::initializer_list<MsgArg> args, LeadByteTest isLead) {
    return FormatArgs(format, args, FillRule::kByKind, isLead);
}

}  // namespace zone
