// What the dealings handlers' tests expect to see recorded: chat lines, the
// chat window shown, and actors that keep the sign titles they are given.
#pragma once
#include <functional>
#include <string>

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "tests/support/NoBoxes.h"
#include "tests/zone/HandlerFixture.h"
#include "zone/handlers/DealingsText.h"

namespace zonetest {

inline std::string ChatRec(const std::string& text, std::uint32_t colour, int kind = 0) {
    return "W1.37:" + text + "," + std::to_string(colour) + "," + std::to_string(kind);
}
inline std::string MsgRec(int msgId, std::uint32_t colour, int kind = 0) {
    return ChatRec(GetMsgString(msgId), colour, kind);
}
inline const std::string kChatShown = "W1.16:0,0,0";

inline std::string NameOf(int itemId) {
    ItemInfo item;
    item.SetItemId(itemId);
    return item.GetDisplayName();
}

// An actor that records the text of a sign it is shown as "<tag>.sign<message>:<title>".
class SignActor : public RecActor {
public:
    using RecActor::RecActor;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override {
        if ((message == AM_SHOW_SIGN || message == AM_SHOW_SIGN2) && v1) {
            Add("sign" + std::to_string(message) + ":" + reinterpret_cast<const char*>(v1));
            return 0;
        }
        return RecActor::SendMsg(sender, message, v1, v2, v3);
    }
};

inline SignActor* AddSignActor(HandlerFixture& f, std::uint32_t id) {
    auto* actor = new SignActor("A" + std::to_string(id));
    actor->m_id = id;
    f.m_mode.GetWorld()->m_objects.push_back(actor);
    f.m_mode.GetWorld()->m_actors.push_back(actor);
    return actor;
}

// The handler fixture with modal boxes recorded as "box:<text>" (the box answers at once);
// a test's check runs while the box is open, when the dispatcher would run again.
class DealingsFixture : public HandlerFixture {
public:
    void SetUp() override {
        HandlerFixture::SetUp();
        WhileBoxOpen() = nullptr;
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
            Add(std::string("box:") + text);
            if (WhileBoxOpen()) WhileBoxOpen()();
            return nullptr;
        });
    }
    void TearDown() override {
        ConnectNoBoxMakers();
        WhileBoxOpen() = nullptr;
        HandlerFixture::TearDown();
    }
    static std::function<void()>& WhileBoxOpen() {
        static std::function<void()> check;
        return check;
    }
};

}  // namespace zonetest
