// Message texts used as formats: the table's texts are data, so they may ask
// for more or fewer values than the caller has. Platform-free.
#pragma once
#include <string>
#include <vector>

// The format with each conversion ("%s", "%d", "%3d", "%-5s", "%.1f" ...) replaced
// by the next value in order, as text, padded to the conversion's width; a
// conversion without a value left becomes empty and values left over are
// dropped. "%%" gives "%", and a "%" that starts no conversion stays as it is.
std::string FormatMsgText(const char* format, const std::vector<std::string>& values);
