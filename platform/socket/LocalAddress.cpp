/*
 * Builds two texts from Winsock and NetBIOS queries. Both functions write their fallback text
 * first and replace it only after the last step succeeds, so each early return leaves a complete
 * answer in the buffer.
 */
#include "platform/socket/LocalAddress.h"

#include "platform/dll/RuntimeDll.h"
#include "platform/win/Win.h"
#include <winsock2.h>
#include <nb30.h>
#include <cstdio>
#include <cstring>

namespace {

const char kNoIp[] = "111.111.111.111";
const char kNoAdapter[] = "111111111111";

// The adapter-status answer: the status block, then the names.
struct AdapterStatus {
    ADAPTER_STATUS status;
    NAME_BUFFER names[30];
};
// The status block takes 60 bytes and 30 names of 18 bytes take 540, which fills the 600 exactly;
// more names would make the copy below read past the buffer.
static_assert(sizeof(AdapterStatus) <= 600, "the answer buffer of the query");

}  // namespace

void LocalIpText(char* out, std::size_t size) {
    if (!out || size == 0) return;
    std::snprintf(out, size, "%s", kNoIp);
    char name[256] = {};
    // The last byte is held back and stays zero, so the name is terminated even at full length.
    if (gethostname(name, sizeof name - 1) != 0) return;
    const hostent* host = gethostbyname(name);
    if (!host || host->h_addrtype != AF_INET || !host->h_addr_list || !host->h_addr_list[0]) return;
    in_addr addr;
    std::memcpy(&addr, host->h_addr_list[0], sizeof addr);
    if (const char* text = inet_ntoa(addr)) std::snprintf(out, size, "%s", text);
}

void AdapterAddressText(char* out, std::size_t size) {
    if (!out || size == 0) return;
    std::snprintf(out, size, "%s", kNoAdapter);
    RuntimeDll netapi("netapi32.dll");
    using NetbiosFn = UCHAR(APIENTRY*)(PNCB);
    NetbiosFn netbios = nullptr;
    if (!netapi.Loaded() || !netapi.Get("Netbios", netbios)) return;
    NCB ncb;
    std::memset(&ncb, 0, sizeof ncb);
    // NetBIOS wants an adapter reset before a process sends it other commands.
    ncb.ncb_command = NCBRESET;
    ncb.ncb_lana_num = 0;
    if (netbios(&ncb) != NRC_GOODRET) return;
    unsigned char buffer[600] = {};
    std::memset(&ncb, 0, sizeof ncb);
    ncb.ncb_command = NCBASTAT;
    ncb.ncb_lana_num = 0;
    // The name field has a fixed width of 16: an asterisk, meaning the local adapter, padded with
    // spaces.
    std::memcpy(ncb.ncb_callname, "*               ", NCBNAMSZ);
    ncb.ncb_buffer = buffer;
    ncb.ncb_length = sizeof buffer;
    if (netbios(&ncb) != NRC_GOODRET) return;
    AdapterStatus answer;
    std::memcpy(&answer, buffer, sizeof answer);
    const UCHAR* a = answer.status.adapter_address;
    // The caller needs 14 bytes for the whole text with its terminator; snprintf cuts it short in
    // a smaller buffer.
    std::snprintf(out, size, "%02x%02x%02x%02x%02x%02x\n", a[0], a[1], a[2], a[3], a[4], a[5]);
}
