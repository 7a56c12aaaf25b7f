// Stand-ins for the session's tests: item tables from memory, and windows
// that record the messages the session sends them.
#pragma once
#include "app/text/TextTableReader.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"
#include "ui/UIWindowMgr.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// Table files by name; LoadFrom reads only these.
struct MemoryTables {
    // The loader is given plain static functions, so the files and errors they share are kept in
    // function statics.
    static std::map<std::string, std::string>& Files() {
        static std::map<std::string, std::string> files;
        return files;
    }
    static std::vector<std::string>& Errors() {
        static std::vector<std::string> errors;
        return errors;
    }
    static bool Exists(const char* name) { return Files().count(name) != 0; }
    static bool Read(CTextTableReader& reader, std::vector<const char*>& fields, const char* name, int mode) {
        // Emptied before the lookup, so a missing file leaves no fields from the table read before
        // it.
        fields.clear();
        const auto it = Files().find(name);
        if (it == Files().end()) return false;
        reader.ReadTableText(fields, it->second.data(), it->second.size(), mode);
        return true;
    }
    static void Error(const char* text) { Errors().push_back(text); }
    static void Load(const std::map<std::string, std::string>& files) {
        // The files are replaced and old errors dropped before loading, so Errors() afterwards
        // holds just what this load reported.
        Files() = files;
        Errors().clear();
        LoadItemTables({Exists, Read, Error});
    }
};

// Every message a window got, in order (UM_REFRESHITEM, UM_REDRAW, ...).
class RecordingWindow : public UIWindow {
public:
    // Only the message number is kept; the sender and the four parameters are dropped, and every
    // message is answered with 0.
    std::intptr_t SendMsg(UIWindow*, int message, std::intptr_t, std::intptr_t, std::intptr_t,
                          std::intptr_t) override {
        messages.push_back(message);
        return 0;
    }
    void Invalidate() override { ++invalidations; }
    std::vector<int> messages;
    int invalidations = 0;
};

// Brings the global session's item lists, slots and exchange offers to an empty state before each
// test. A derived fixture that overrides SetUp or TearDown has to call these too, or items and
// windows carry over.
class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        WindowState().m_pendingChatLines.clear();
        CSession& s = g_session;
        for (auto* list : {&s.m_inventory, &s.m_npcShopItems, &s.m_purchaseBasket, &s.m_sellList, &s.m_storageItems,
                           &s.m_cartItems, &s.m_playerShopItems, &s.m_shopMirrorItems, &s.m_ownShopItems,
                           &s.m_playerShopBasket, &s.m_shopSetupItems, &s.m_pendingShopPurchase})
            list->clear();
        // Slots are addressed by position, so they are blanked in place and their number stays the
        // same.
        for (ItemInfo& slot : s.m_equipSlots) slot = ItemInfo();
        for (ItemInfo& slot : s.m_viewedEquipSlots) slot = ItemInfo();
        s.ClearExchangeOffer();
        s.ClearPartnerExchangeOffer();
        for (ItemInfo& slot : s.m_exchangeOffer) slot = ItemInfo();
        for (ItemInfo& slot : s.m_partnerExchangeOffer) slot = ItemInfo();
        s.m_arrowIndex = 0;
    }
    void TearDown() override {
        // Windows go by id, so a pointer returned by Open must not be used after this.
        for (int id : m_opened) windowMgr.DeleteWindow(id);
    }
    // A recording window kept under the id: the session's messages reach the windows by id.
    RecordingWindow* Open(int id) {
        m_opened.push_back(id);
        auto* window = new RecordingWindow;
        // The manager holds the window from here on, and the fixture remembers only its id.
        windowMgr.KeepWindow(id, window);
        return window;
    }
    // Builds an identified item; tests that care only about index and amount can leave the id at
    // 501 and the type at 0.
    static ItemInfo Item(int index, int num, int id = 501, int type = 0) {
        ItemInfo item;
        item.m_itemIndex = index;
        item.m_num = num;
        item.m_itemType = type;
        item.m_isIdentified = 1;
        item.SetItemId(id);
        return item;
    }

private:
    std::vector<int> m_opened;
};
