// The whole program on the real device against a scripted zone server: the
// mailbox opens and asks for the list, the server sends two mails, the
// player clicks a title and the server checks the read request's bytes,
// the opened mail shows its text and attachment, and the player takes the
// attachment (that request checked too). The list and the opened mail are
// kept as screenshots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/config/MsgStringTable.h"
#include "session/Session.h"
#include "tests/game/ZoneRun.h"
#include "tests/wnd/item/ItemPlay.h"
#include "ui/controls/UIChatListBoxEx.h"
#include "ui/controls/UITextButton.h"
#include "wnd/social/UIMailListWnd.h"
#include "wnd/social/UIMailReadWnd.h"

namespace {

using namespace zonerun;
using namespace item_play;

constexpr std::uint32_t kUser = 0x01020304, kFirst = 41, kSecond = 42, kMoney = 1500;
constexpr std::uint32_t kSentAt = 1765000000;  // seconds since 1970
constexpr int kPotion = 501;
const std::vector<int> kPassOver = {0x0089, 0x007e, 0x0090};

PeerBytes Text(const std::string& s, std::size_t field) {
    PeerBytes out(field, 0);
    std::memcpy(out.data(), s.data(), std::min(field, s.size()));
    return out;
}

void Append(PeerBytes& out, const PeerBytes& part) { out.insert(out.end(), part.begin(), part.end()); }

// The mail list: the count, then headers of id, title, read flag, sender and time.
PeerBytes MailList() {
    PeerBytes body;
    PutU32(body, 2);
    const struct {
        std::uint32_t id;
        const char* title;
        std::uint8_t read;
        const char* sender;
    } mails[] = {{kFirst, "Harbour dues", 1, "Harbour master"}, {kSecond, "A gift for the road %s", 0, "Ann"}};
    for (const auto& m : mails) {
        PutU32(body, m.id);
        Append(body, Text(m.title, 40));
        body.push_back(m.read);
        Append(body, Text(m.sender, 24));
        PutU32(body, kSentAt);
    }
    return body;
}

// The opened mail: id, title, sender, a value, money, item count, item id,
// type, identified, damaged, refine, four cards, then the text after its length byte.
PeerBytes OpenedMail(const std::string& text) {
    PeerBytes body;
    PutU32(body, kSecond);
    Append(body, Text("A gift for the road %s", 40));
    Append(body, Text("Ann", 24));
    PutU32(body, 0);
    PutU32(body, kMoney);
    PutU32(body, 3);
    PutU16(body, kPotion);
    PutU16(body, 0);
    body.insert(body.end(), {1, 0, 0});
    body.insert(body.end(), 8, 0);
    body.push_back(static_cast<std::uint8_t>(text.size()));
    Append(body, PeerBytes(text.begin(), text.end()));
    return body;
}

// A real click on a text button: press, then release inside it.
void Click(UITextButton* button) {
    button->OnLBtnDown(1, 1);
    button->OnLBtnUp(1, 1);
}

TEST(MailPlay, TheListArrivesAMailIsReadAndItsAttachmentTaken) {
    PrepareZonePlay(kUser);
    WriteSkin();
    g_session.m_mailList.clear();
    g_session.m_openMail.clear();
    const std::string text = "Dear Hero, the potions are for the mountain pass. Keep warm! Ann";
    PeerBytes open;
    PutU32(open, 0);
    ScriptedPeer zone("zone", kPeerBuffers);
    zone.Run(EnterGameZone()
                 .SendTogether({ServerTick(5000), PeerPacket(0x0260, open)})
                 .ExpectPassingOver(0x023f, kPassOver, [](ByteReader& r) { return r.Remaining() == 0; },
                                    "the mail list asked for")
                 .Send(PeerPacket(0x0240, MailList()))
                 .ExpectPassingOver(0x0241, kPassOver,
                                    [](ByteReader& r) {
                                        const std::uint32_t id = r.U32();
                                        return !r.Failed() && r.Remaining() == 0 && id == kSecond;
                                    },
                                    "the second mail asked for")
                 .Send(PeerPacket(0x0242, OpenedMail(text)))
                 .ExpectPassingOver(0x0244, kPassOver,
                                    [](ByteReader& r) {
                                        const std::uint32_t id = r.U32();
                                        return !r.Failed() && r.Remaining() == 0 && id == kSecond;
                                    },
                                    "its attachment taken")
                 .Send(PeerPacket(0x0245, {0}))
                 .WaitForClose());
    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        const auto list = [] { return dynamic_cast<UIMailListWnd*>(windowMgr.GetWindow(WID_MAILLIST)); };
        const auto read = [] { return dynamic_cast<UIMailReadWnd*>(windowMgr.GetWindow(WID_MAILREAD)); };
        // The list drawn: two rows, the newer one unread.
        ASSERT_TRUE(frames([&] { return list() && g_session.m_mailList.size() == 2 && list()->m_titleButtons[1]->m_y == 99; }))
            << zone.Error();
        list()->Move(20, 40);
        EXPECT_EQ(list()->m_titleButtons[0]->m_caption, "Harbour dues");
        EXPECT_EQ(list()->m_senderButtons[1]->m_toolTip, "Ann");
        EXPECT_EQ(list()->m_pageCount, 1);
        KeepFrame(mode, "mail-play-list.bmp");

        // A click on the second title opens it; its header is read from then on.
        Click(list()->m_titleButtons[1]);
        ASSERT_TRUE(frames([&] { return read() && read()->m_textList->RowCount() > 0; })) << zone.Error();
        read()->Move(330, 40);
        EXPECT_EQ(g_session.m_mailList[1][44], 1);
        EXPECT_EQ(UIMailReadWnd::Title(), "A gift for the road %s");
        EXPECT_EQ(UIMailReadWnd::Sender(), "Ann");
        EXPECT_EQ(read()->m_money, static_cast<int>(kMoney));
        EXPECT_EQ(read()->m_item.m_itemIndex, kPotion);
        EXPECT_EQ(read()->m_item.m_num, 3);
        std::string shown;
        for (const std::string& line : read()->m_textList->m_items) shown += line;
        EXPECT_EQ(shown, text);
        read()->OnMouseHover(200, 340);
        KeepFrame(mode, "mail-play-read.bmp");

        // A click on the attachment takes it; the server's yes empties it.
        read()->OnLBtnDown(200, 340);
        ASSERT_TRUE(frames([&] { return read()->m_money == 0 && read()->m_item.m_itemIndex == 0; })) << zone.Error();
        EXPECT_EQ(UIMailReadWnd::OpenMoney(), 0);
        KeepFrame(mode, "mail-play-taken.bmp");
        CConnection::GetInstance()->Disconnect();
    });
}

}  // namespace
