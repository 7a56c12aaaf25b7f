// Texts of the login flow made from message-table formats. The formats come
// from data files, so a number goes only into its one expected placeholder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct BillingInfo;

// Filled by kind (FillRule::kByKind, app/text/MsgFormat.h): the first %d, %i
// or %u (flags, width and precision allowed) takes the number, "%%" gives "%";
// any other conversion is kept as text.
std::string FormatOneNumber(const char* format, long long value);
// The same with the text for the first %s.
std::string FormatOneText(const char* format, const std::string& text);
// As FormatOneNumber, with several numbers for the conversions in order; those
// past the count are kept as text.
std::string FormatNumbers(const char* format, const long long* values, int count);

// The billing line of the character select, written terminated into out.
constexpr std::size_t kBillingTextSize = 256;
void BillingText(const BillingInfo& info, char* out, std::size_t size);
