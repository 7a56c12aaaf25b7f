// The native build names no machine: the login request carries the texts the
// Windows build sends when the system gives none.
#include "platform/socket/LocalAddress.h"

#include <cstdio>

void LocalIpText(char* out, std::size_t size) {
    if (out && size) std::snprintf(out, size, "%s", "111.111.111.111");
}

void AdapterAddressText(char* out, std::size_t size) {
    if (out && size) std::snprintf(out, size, "%s", "111111111111");
}
