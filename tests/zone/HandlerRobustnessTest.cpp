// The handler rows: every id once, fixed sizes as the packet-length table
// says; and every handler fed random, truncated and lying packets in a buffer
// that ends at a guard page, so a read past the packet faults.
#include <random>
#include <set>

#include "net/PacketLengthTable.h"
#include "platform/win/Win.h"
#include "tests/zone/HandlerFixture.h"
#include "zone/ZoneRows.h"

using namespace zonetest;

namespace {

const ZoneRowGroup* const kGroups[] = {&g_zoneRowsMap,     &g_zoneRowsChat,    &g_zoneRowsItems,
                                       &g_zoneRowsStatus,  &g_zoneRowsCombat,  &g_zoneRowsEffects,
                                       &g_zoneRowsPeople,  &g_zoneRowsDealings, &g_zoneRowsExtras,
                                       &g_zoneRowsMisc};

// n bytes that end where an inaccessible page begins.
class GuardedBuffer {
public:
    GuardedBuffer() {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        m_page = info.dwPageSize;
        m_size = ((0x10000 + m_page - 1) / m_page) * m_page;
        m_base = static_cast<char*>(VirtualAlloc(nullptr, m_size + m_page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        if (m_base) VirtualProtect(m_base + m_size, m_page, PAGE_NOACCESS, &old);
    }
    ~GuardedBuffer() {
        if (m_base) VirtualFree(m_base, 0, MEM_RELEASE);
    }
    char* Place(const std::vector<std::uint8_t>& bytes) {
        char* at = m_base + m_size - bytes.size();
        if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
        return at;
    }
    bool Ok() const { return m_base != nullptr; }

private:
    char* m_base = nullptr;
    std::size_t m_size = 0, m_page = 0;
};

bool IsVariable(std::uint16_t id) {
    return CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable;
}

class HandlerRobustness : public HandlerFixture {
protected:
    void Call(const ZoneHandlerRow& row, const std::vector<std::uint8_t>& bytes) {
        (m_mode.*row.handler)(m_buffer.Place(bytes));
    }
    GuardedBuffer m_buffer;
};

}  // namespace

TEST(HandlerRows, EveryIdOnceWithTheTablesFixedSize) {
    std::set<std::uint16_t> seen;
    for (const ZoneRowGroup* group : kGroups) {
        ASSERT_NE(group->rows, nullptr);
        for (std::size_t i = 0; i < group->count; ++i) {
            const ZoneHandlerRow& row = group->rows[i];
            EXPECT_TRUE(seen.insert(row.id).second) << std::hex << row.id << " twice";
            EXPECT_NE(row.handler, nullptr);
            EXPECT_GE(row.fixedSize, 2);
            if (!IsVariable(row.id)) {
                EXPECT_EQ(row.fixedSize, GetPacketSize(row.id)) << std::hex << row.id;
            }
        }
    }
    // The ids of map entry, notices, chat, ground items, inventory and status.
    const std::uint16_t expected[] = {
        0x0073, 0x007f, 0x0081, 0x0091, 0x0092, 0x0093, 0x00b3, 0x02eb,                  // map entry
        0x0080, 0x0088, 0x009c, 0x00c0, 0x00c3, 0x01ff,                                  // notices
        0x008d, 0x008e, 0x009a, 0x0109, 0x02dc, 0x07dd,                                  // chat
        0x009d, 0x009e, 0x00a0, 0x00a1,                                                  // ground items
        0x00a3, 0x00a4, 0x00a8, 0x00aa, 0x00ac, 0x00af, 0x01ee, 0x02e8,                  // inventory
        0x00b0, 0x00b1, 0x00bc, 0x00bd, 0x00be,                                          // status
    };
    EXPECT_EQ(seen, std::set<std::uint16_t>(std::begin(expected), std::end(expected)));
}

TEST_F(HandlerRobustness, RandomTruncatedAndLyingPacketsStayInsideThePacket) {
    ASSERT_TRUE(m_buffer.Ok());
    std::mt19937 rng(20261215);
    const std::uint16_t lies[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 31, 32, 33, 0x7fff, 0xffff};
    for (const ZoneRowGroup* group : kGroups) {
        for (std::size_t i = 0; i < group->count; ++i) {
            const ZoneHandlerRow& row = group->rows[i];
            // A zone change connects to the address it names: its fields are
            // covered by its own test, not by random ones.
            if (row.id == 0x0092) continue;
            const bool variable = IsVariable(row.id);
            const std::size_t full = variable ? row.fixedSize + 64u : row.fixedSize;
            for (int round = 0; round < 40; ++round) {
                std::vector<std::uint8_t> bytes(full);
                for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
                bytes[0] = static_cast<std::uint8_t>(row.id);
                bytes[1] = static_cast<std::uint8_t>(row.id >> 8);
                if (!variable) {
                    Call(row, bytes);
                    continue;
                }
                // Cut at every length the stated length may give, never below the fixed part.
                for (std::size_t n = 0; n <= full; ++n) {
                    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::max<std::size_t>(n, row.fixedSize));
                    cut[2] = static_cast<std::uint8_t>(n);
                    cut[3] = static_cast<std::uint8_t>(n >> 8);
                    Call(row, cut);
                }
                // Stated lengths that lie about a buffer as long as they claim.
                const std::uint16_t lie = lies[rng() % (sizeof lies / sizeof *lies)];
                std::vector<std::uint8_t> lying(std::max<std::size_t>(lie, row.fixedSize));
                for (auto& b : lying) b = static_cast<std::uint8_t>(rng());
                lying[0] = bytes[0];
                lying[1] = bytes[1];
                lying[2] = static_cast<std::uint8_t>(lie);
                lying[3] = static_cast<std::uint8_t>(lie >> 8);
                Call(row, lying);
            }
            // The mode goes on taking packets: nothing above broke its state.
            windowMgr.RemoveAllWindows();
        }
    }
    m_mode.OnGroundItemDrop2(-1, 0x7fffffff, -5, -1, 0x7fffffff, -0x7fffffff, 255, -1);
    SUCCEED();
}
