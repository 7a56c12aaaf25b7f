// Texts naming this machine for the login request: the local IPv4 address and
// the first network adapter's address. Each falls back to a fixed text when
// the system gives none. Main thread; Winsock must be started for the IP.
#pragma once
#include <cstddef>

// inet_ntoa of the first address of this host's name, or "111.111.111.111".
void LocalIpText(char* out, std::size_t size);
// The first adapter's six address bytes as twelve lower-case hex digits and a
// line feed (13 characters) from a NetBIOS adapter-status query, or
// "111111111111" when the query gives nothing.
void AdapterAddressText(char* out, std::size_t size);
