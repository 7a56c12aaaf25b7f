// A whisper exchange with the whole program on the real device against the
// scripted zone server: another player whispers, the whisper window opens,
// the user answers (the server checks the whisper packet byte by byte), the
// server's results show in the window, and "/savechat" writes the log under
// the partner's name made one safe file-name part. A second partner named
// like a device gets a file of its own. The frames are kept as screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/startup/GameHooks.h"
#include "app/startup/MainWindow.h"
#include "res/file/SafePath.h"
#include "engine/sound/SoundMgr.h"
#include "session/Session.h"
#include "tests/wnd/item/ItemPlay.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIChatListBox2.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "wnd/social/UIWhisperWnd.h"

namespace {

using namespace item_play;

constexpr std::uint32_t kUser = 0x01020304;
// Separators, a colon, a control byte and a trailing dot and blank in one name.
const std::string kPartner = "Sea\\Wolf:\x07. ";
const std::string kPartnerFile = "Sea_Wolf____";
const std::string kDevicePartner = "COM1";
const std::vector<int> kTicks = {0x0089, 0x007e};

PeerBytes Bytes(const std::string& s) { return PeerBytes(s.begin(), s.end()); }

// 0x0097: sender, the operator flag, the text with its zero.
PeerBytes WhisperFrom(const std::string& sender, const std::string& text) {
    PeerBytes flag;
    PutU32(flag, 0);
    return Joined({FieldText(sender, 24), flag, Bytes(text), {0}});
}

// The whole 0x0096 body after its length: the target field and the text with its zero, nothing more.
bool IsWhisper(ByteReader& r, const std::string& text) {
    const std::size_t length = 4 + r.Remaining();
    std::string target(24, '\0');
    for (char& c : target) c = static_cast<char>(r.U8());
    std::string got(r.Remaining(), '\0');
    for (char& c : got) c = static_cast<char>(r.U8());
    std::string field = kPartner;
    field.resize(24, '\0');
    return !r.Failed() && length == 29 + text.size() && target == field && got == text + std::string(1, '\0');
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ChatHas(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(WhisperPlay, AnExchangeShownAndItsLogSaved) {
    PrepareZonePlay(kUser);
    WriteSkin();
    GetCurrentDirectoryA(sizeof g_curDir, g_curDir);
    const std::string folder = std::string(g_curDir) + "\\Whisper\\";
    for (const std::string& name : {kPartnerFile, "_" + kDevicePartner})
        for (const char* tail : {".txt", "001.txt"}) DeleteFileA((folder + name + tail).c_str());
    ScriptedPeer zone("zone", kPeerBuffers);
    zone.Run(EnterGameZone()
                 .Send(ServerTick(5000))
                 .Send(PeerPacket(0x0097, WhisperFrom(kPartner, "ahoy %s%n")))
                 .ExpectPassingOver(0x0096, kTicks,
                         [](ByteReader& r) { return IsWhisper(r, "Fair winds"); }, "the answer")
                 .Send(PeerPacket(0x0098, {0}))
                 .ExpectPassingOver(0x0096, kTicks,
                         [](ByteReader& r) { return IsWhisper(r, "still there?"); }, "the second answer")
                 .Send(PeerPacket(0x0098, {1}))
                 .Send(PeerPacket(0x0097, WhisperFrom(kDevicePartner, "beep")))
                 .WaitForClose());

    const int serviceType = g_serviceType, soundMode = g_soundMode;
    g_serviceType = 0;
    g_soundMode = 0;  // no wave files here: the new-window sound stays silent
    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        g_session.SetPlayerName("Hero");
        g_session.InitChatCommandTable();
        g_session.m_isShowWhisperWnd = 1;
        static const char kScript[] = "function ReqEmotionByMsgStr(word) return -1 end\n";
        EXPECT_TRUE(g_session.GetScriptMgr()->RunText("whispers", kScript, sizeof kScript - 1));
        ConnectGameHooks();  // the whisper windows as start-up connects them
        WHISPERWNDINFO = WndInfo{20, 200, 376, 152};
        // The chat window keeps the lines it is given.
        static std::vector<std::string> chatLines;
        chatLines.clear();
        g_chatLines = &chatLines;
        auto* chat = new ChatRecorder;
        chat->Create(20, 20);
        windowMgr.KeepWindow(WID_CHAT, chat);
        const auto window = [](const std::string& name) {
            return dynamic_cast<UIWhisperWnd*>(windowMgr.GetWhisperWindow(name.c_str()));
        };
        const auto type = [](UIWhisperWnd* w, const char* text) {
            w->m_input->SetText(text);
            w->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        };

        // The whisper opens the partner's window with the line in the partner's colour.
        ASSERT_TRUE(frames([&] { return window(kPartner) != nullptr; })) << zone.Error();
        UIWhisperWnd* w = window(kPartner);
        EXPECT_EQ(w->m_partnerName, kPartner);
        EXPECT_EQ(w->m_lines->m_items, std::vector<std::string>{kPartner + " : ahoy %s%n"});
        EXPECT_EQ(w->m_lines->m_colors, std::vector<std::uint32_t>{0xE8DDB6});
        KeepFrame(mode, "whisper-play-open.bmp");

        // The answer goes out; the window shows it only when the server says it was delivered.
        type(w, "Fair winds");
        EXPECT_EQ(w->m_lines->RowCount(), 1);
        ASSERT_TRUE(frames([&] { return w->m_lines->RowCount() == 2; })) << zone.Error();
        EXPECT_EQ(w->m_lines->m_items.back(), "Hero : Fair winds");
        EXPECT_EQ(w->m_lines->m_colors.back(), 0x00FFFFu);

        // No such character: the partner in parentheses and the refusal, in yellow.
        type(w, "still there?");
        const std::string refusal = "(" + kPartner + ")" + GetMsgString(148);
        ASSERT_TRUE(frames([&] { return w->m_lines->m_rawLines.size() == 3; })) << zone.Error();
        EXPECT_EQ(w->m_lines->m_rawLines.back(), refusal);
        EXPECT_EQ(w->m_lines->m_rawColors.back(), 0x00FFFFu);
        KeepFrame(mode, "whisper-play-answered.bmp");

        // "/savechat" writes every shown line to the partner's log and says so in the chat window.
        type(w, "/savechat");
        const std::string path = folder + kPartnerFile + ".txt";
        std::string expected;
        for (const std::string& line : w->m_lines->m_items) expected += line + "\r\n";
        EXPECT_EQ(expected.rfind(kPartner + " : ahoy %s%n\r\nHero : Fair winds\r\n", 0), 0u) << expected;
        EXPECT_EQ(FileText(path), expected);
        EXPECT_TRUE(ChatHas(chatLines, path + " is Saved."));
        EXPECT_TRUE(IsSafeRelativePath("Whisper\\" + kPartnerFile + ".txt"));
        KeepFrame(mode, "whisper-play-saved.bmp");

        // A partner named like a device: the log is an ordinary file, never the port.
        ASSERT_TRUE(frames([&] { return window(kDevicePartner) != nullptr; })) << zone.Error();
        UIWhisperWnd* device = window(kDevicePartner);
        type(device, "/savechat");
        EXPECT_EQ(FileText(folder + "_" + kDevicePartner + ".txt"), "COM1 : beep\r\n");
        EXPECT_TRUE(ChatHas(chatLines, folder + "_" + kDevicePartner + ".txt is Saved."));
        g_chatLines = nullptr;
        CConnection::GetInstance()->Disconnect();
    });
    g_serviceType = serviceType;
    g_soundMode = soundMode;
}

}  // namespace
