// Framed packet streams through the login mode's dispatcher, on the native
// device with the login mode's own windows. Input: [0] picks the state the
// mode waits in (account, character server, character list, a request),
// then the stream. Boxes are answered at once and no web page opens.
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "app/config/MsgStringTable.h"
#include "engine/device/3dDevice.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundMgr.h"
#include "login/LoginMode.h"
#include "net/ByteQueue.h"
#include "net/Connection.h"
#include "net/PacketFraming.h"
#include "platform/file/Folder.h"
#include "tests/host/fuzz/HostScreen.h"
#include "res/core/ByteReader.h"
#include "tests/support/BoxRecorder.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int kStates[] = {LS_CONNECT_ACCOUNT, LS_CONNECT_CHAR, LS_SERVER_LIST, LS_CHAR_SELECT,
                           LS_REQ_SELECT_CHAR, LS_REQ_MAKE_CHAR, LS_REQ_DELETE_CHAR, LS_CONNECT_ZONE};

struct Run {
    Run() {
        StartHostScreen();
        SetLoginPageOpener([](const char*) { return true; });
        g_soundMode = 0;
        LoadMsgStringTable();
    }
    BoxRecorder boxes;
    CByteQueue queue{CConnection::kQueueStorage};
    char packet[CLoginMode::kPacketBuffer];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Run* run = new Run;  // lives for the whole fuzzing run
    if (size == 0) return 0;
    CLoginMode mode;
    mode.m_subMode = kStates[data[0] % (sizeof kStates / sizeof *kStates)];
    run->queue.Reset(CConnection::kQueueStorage);
    run->queue.Append(static_cast<int>(size - 1), data + 1);
    for (;;) {
        int length = 0;
        if (TakePacket(run->queue, run->packet, sizeof run->packet, &length) != FrameResult::Taken) break;
        if (!mode.DispatchPacket(ByteReader(run->packet, static_cast<std::size_t>(length)))) break;
    }
    windowMgr.ProcessWindows();
    windowMgr.DrawWindows();
    windowMgr.RemoveAllWindows();
    return 0;
}
