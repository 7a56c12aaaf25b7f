/*
 * Cuts a fixed-size text field at its first NUL.
 */
#include "zone/handlers/DealingsText.h"

std::string FieldText(const char* field, std::size_t n) {
    std::size_t length = 0;
    while (length < n && field[length]) ++length;
    return std::string(field, length);
}
