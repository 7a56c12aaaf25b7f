// Screenshots: the date line, account code and file names, and real captures
// of the device's back buffer as JPEG and BMP files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "app/mode/ScreenShot.h"
#include "app/startup/MainWindow.h"
#include "engine/device/3dDevice.h"
#include "engine/render/Renderer.h"
#include "platform/file/SystemFile.h"
#include "platform/jpeg/JpegLayer.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/res/TempFolder.h"
#include "tests/support/Artifacts.h"
#include "session/WindowLink.h"
#include "tools/writers/PictureWriter.h"

namespace {

// Checks screenshots from the text helpers up to finished files. Inputs builds one fixed set of
// values, so the expected date lines and names can be written out in full. The capture test draws
// a known colour on a real device, lets CMode and WriteScreenShot save it, then reads the files
// back with ReadAll and samples single pixels with Near. ChatRecorder catches the messages on the
// way. The order matters there: folder, logo and globals come first, then the device and renderer,
// then the captures.
ScreenShotInputs Inputs(int service, std::uint32_t account, const std::string& name) {
    ScreenShotInputs in;
    // A tm counts years from 1900 and months from 0, so 11 is December. The weekday is set by
    // hand, because filling in the other fields does not derive it.
    in.time.tm_year = 2026 - 1900;
    in.time.tm_mon = 11;
    in.time.tm_mday = 5;
    in.time.tm_wday = 6;
    in.time.tm_hour = 9;
    in.time.tm_min = 7;
    in.time.tm_sec = 3;
    in.serviceType = service;
    in.accountId = account;
    in.charName = name;
    in.folder = "C:\\game";
    return in;
}

TEST(ScreenShot, DateLineAndAccountCode) {
    EXPECT_EQ(ScreenShotDateLine(Inputs(1, 0, "x")), "2026/12/05/Saturday  09: 07: 03");
    EXPECT_EQ(ScreenShotDateLine(Inputs(0, 0, "x")), "");  // before login
    // The letters are compared with those of other numbers instead of being written out. In 105
    // the 1 has the first letter of 1, the 0 the second of 10 and the 5 the only letter of 5, so a
    // digit keeps its letter at the places tried. Zero itself gives no code at all.
    const std::string code = ScreenShotAccountCode(105);
    ASSERT_EQ(code.size(), 3u);
    EXPECT_EQ(code[0], ScreenShotAccountCode(1)[0]);
    EXPECT_EQ(code[1], ScreenShotAccountCode(10)[1]);
    EXPECT_EQ(code[2], ScreenShotAccountCode(5)[0]);
    EXPECT_NE(code[0], code[1]);
    EXPECT_EQ(ScreenShotAccountCode(123456789).size(), 9u);
    EXPECT_EQ(ScreenShotAccountCode(0), "");
    for (char c : ScreenShotAccountCode(1234567890)) EXPECT_TRUE(c >= 'A' && c <= 'Z');
    EXPECT_EQ(ScreenShotDateLine(Inputs(0, 105, "x")), "2026/12/05/Saturday  09: 07: 03     " + code);
}

TEST(ScreenShot, FileNames) {
    // Service 15 leaves the character name out, while 0 and 1 put it in. Each character that
    // Windows forbids in a file name becomes one underscore, so the nine in the last case give
    // nine. Three digits is a least width: 12 is padded to 012 and 1234 stays whole.
    const struct {
        int service;
        bool bmp;
        const char* name;
        int number;
        const char* want;
    } cases[] = {
        {15, false, "anyone", 0, "C:\\game\\ScreenShot\\screen000.jpg"},
        {15, true, "anyone", 12, "C:\\game\\ScreenShot\\screen012.bmp"},
        {1, false, "a:b?c", 2, "C:\\game\\ScreenShot\\screena_b_c002.jpg"},
        {0, true, "\"*/:<>?\\|", 1234, "C:\\game\\ScreenShot\\screen_________1234.bmp"},
    };
    for (const auto& c : cases) {
        ScreenShotInputs in = Inputs(c.service, 0, c.name);
        in.bmp = c.bmp;
        EXPECT_EQ(ScreenShotFileName(in, c.number), c.want);
    }
}

// Keeps the chat lines the program gives, as the window manager does while no
// chat window exists, and gives start-up's link back at its end.
class ChatRecorder {
public:
    // Lines left by earlier tests are dropped so that counts start from zero. The link is copied
    // and only addChatLine replaced, which keeps its other entries working.
    ChatRecorder() : m_previous(GetSessionWindowLink()) {
        WindowState().m_pendingChatLines.clear();
        SessionWindowLink link = m_previous;
        link.addChatLine = KeepPendingChatLine;
        SetSessionWindowLink(link);
    }
    ~ChatRecorder() { SetSessionWindowLink(m_previous); }
    // A copy would put the old link back a second time, perhaps while the first recorder is still
    // in use.
    ChatRecorder(const ChatRecorder&) = delete;
    ChatRecorder& operator=(const ChatRecorder&) = delete;
    const std::vector<PendingChatLine>& Lines() const { return WindowState().m_pendingChatLines; }

private:
    SessionWindowLink m_previous;
};

// An empty result stands for a failed open, size query or read as well as for an empty file, so
// callers check the size before they index.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    CSystemFile f;
    std::uint64_t size = 0;
    std::vector<std::uint8_t> bytes;
    if (!f.Open(path.c_str(), CSystemFile::kReadShared) || !f.GetSize(&size)) return bytes;
    bytes.resize(static_cast<std::size_t>(size));
    if (size && !f.ReadAt(0, size, bytes.data())) bytes.clear();
    return bytes;
}

// The top byte is widened to unsigned first, since a value of 0x80 or more shifted by 24 would not
// fit an int. The caller must make sure that at + 3 lies inside the buffer.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The pixel is stored blue first, so 0x2040C0 is compared as C0, 40, 20. The tolerance holds for
// each channel separately, not for their sum.
bool Near(const std::uint8_t* bgr, std::uint32_t rgb, int tolerance) {
    const int want[3] = {static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>((rgb >> 16) & 0xFF)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(bgr[i] - want[i]) > tolerance) return false;
    return true;
}

TEST(ScreenShot, BackBufferBecomesNumberedJpegAndBmpFiles) {
    TempFolder folder("screenshot");
    const std::string here = CurrentFolder();
    std::snprintf(g_curDir, sizeof g_curDir, "%s", here.c_str());
    // A 16 x 8 logo: green with a magenta (transparent) left half.
    std::vector<std::uint32_t> logo(16 * 8, 0xFF00C000);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) logo[static_cast<std::size_t>(y * 16 + x)] = 0xFFFF00FF;
    const std::vector<std::uint8_t> logoFile = WriteBmp24(16, 8, logo);
    ASSERT_TRUE(TempFolder::Put("data\\texture\\scr_logo.bmp", std::string(logoFile.begin(), logoFile.end())));
    MakeFolder("ScreenShot");
    // Numbers 000 and 001 are taken, so the first capture has to step on to 002. The BMP then gets
    // 003 and the last JPEG 004: the number runs on across both formats.
    for (const char* taken : {"ScreenShot\\screena_b000.jpg", "ScreenShot\\screena_b001.jpg"})
        ASSERT_TRUE(TempFolder::Put(taken, "x"));

    // mode.ScreenShot() takes no arguments, so its service type and name come from globals, set
    // here to the same values that Inputs gets further down.
    g_serviceType = 1;
    g_session.SetPlayerName("a:b");
    ChatRecorder chat;

    DeviceWindow device;
    ASSERT_EQ(device.Start(320, 240), 0);
    g_renderer = g_3dDevice.CreateRenderer();
    ASSERT_NE(g_renderer, nullptr);
    CMode mode;

    const std::string first = here + "\\ScreenShot\\screena_b002.jpg";
    const std::string second = here + "\\ScreenShot\\screena_b003.bmp";
    g_3dDevice.Clear(0xFF2040C0);
    mode.ScreenShot();  // no request: nothing
    EXPECT_TRUE(chat.Lines().empty());
    mode.m_screenshotRequest = 1;
    mode.ScreenShot();  // Ctrl is not held: JPEG
    // The request is used up by the capture, so one request gives one file and not one on each
    // later call.
    EXPECT_EQ(mode.m_screenshotRequest, 0);
    // Painted afresh so that the BMP starts from a plain background, whatever the first capture
    // left behind.
    g_3dDevice.Clear(0xFF2040C0);
    ScreenShotInputs in = Inputs(1, 0, "a:b");
    in.folder = here;
    in.bmp = true;
    EXPECT_EQ(WriteScreenShot(in), second);
    in.bmp = false;
    EXPECT_EQ(WriteScreenShot(in), here + "\\ScreenShot\\screena_b004.jpg");

    // The renderer goes before the device is stopped, and the global is cleared so that nothing
    // later uses a dead pointer.
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    EXPECT_EQ(device.Stop(), 0);

    // One line for each of the three captures; the call without a request added none.
    ASSERT_EQ(chat.Lines().size(), 3u);
    EXPECT_EQ(chat.Lines()[0].colour, 0x00FF00u);
    // The chat cuts long lines into pieces; the file name starts the first.
    EXPECT_EQ((first + " is Saved.").compare(0, 94, chat.Lines()[0].text), 0);

    const std::vector<std::uint8_t> jpeg = ReadAll(first);
    ASSERT_GT(jpeg.size(), 4u);
    // FF D8 is the marker that opens every JPEG stream.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    WriteArtifact("screenshot.jpg", jpeg);
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgr;
    ASSERT_TRUE(JpegDecodeBgr(jpeg.data(), jpeg.size(), 1 << 20, width, height, bgr));
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    auto jpegAt = [&](int x, int y) { return &bgr[(static_cast<std::size_t>(y) * 320 + x) * 3]; };
    // Flush in the corner, a 16 x 8 logo covers columns 304 to 319, so 306 falls in its left half
    // and 316 in its right. The tolerance is wider there because JPEG smears colours across sharp
    // edges.
    EXPECT_TRUE(Near(jpegAt(160, 120), 0x2040C0, 12));
    EXPECT_TRUE(Near(jpegAt(316, 236), 0x00C000, 40));  // the logo's right half
    EXPECT_TRUE(Near(jpegAt(306, 236), 0x2040C0, 40));  // its magenta half shows the screen

    const std::vector<std::uint8_t> bmp = ReadAll(second);
    WriteArtifact("screenshot.bmp", bmp);
    // The file header takes 14 bytes and the info header 40. A row is 320 * 3 = 960 bytes, already
    // a multiple of four, so it needs no padding.
    ASSERT_EQ(bmp.size(), 54u + 960u * 240u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(Le32(bmp, 14), 40u);
    EXPECT_EQ(Le32(bmp, 18), 320u);
    // A positive height means that the rows are stored from the bottom up, which bmpAt relies on.
    EXPECT_EQ(Le32(bmp, 22), 240u);
    EXPECT_EQ(bmp[28], 24);
    // Bottom row first: the logo sits at the start of the file's pixels.
    auto bmpAt = [&](int x, int y) { return &bmp[54 + static_cast<std::size_t>(239 - y) * 960 + x * 3]; };
    EXPECT_TRUE(Near(bmpAt(160, 120), 0x2040C0, 8));
    EXPECT_TRUE(Near(bmpAt(316, 236), 0x00C000, 0));
    EXPECT_TRUE(Near(bmpAt(306, 236), 0x2040C0, 8));
    // The date line is in the file: white pixels in its strip at the bottom left.
    int white = 0;
    // The strip holds 17 * 200 = 3400 pixels. Counting near-white ones, without looking for
    // shapes, keeps the check independent of the font.
    for (int y = 240 - 17; y < 240; ++y)
        for (int x = 0; x < 200; ++x) white += Near(bmpAt(x, y), 0xFFFFFF, 30);
    EXPECT_GT(white, 40);
}

TEST(ScreenShot, NoFolderNoFileNoMessage) {
    TempFolder folder("screenshot_blocked");
    // A plain file of that name keeps the folder from being created, which makes the save fail.
    ASSERT_TRUE(TempFolder::Put("ScreenShot", "a file where the folder should be"));
    ChatRecorder chat;
    ScreenShotInputs in = Inputs(1, 0, "x");
    in.folder = CurrentFolder();
    // A failed save must not use up a number, or the next good one would leave a gap.
    const int counter = g_screenshotCounter;
    EXPECT_EQ(WriteScreenShot(in), "");
    EXPECT_TRUE(chat.Lines().empty());
    EXPECT_EQ(g_screenshotCounter, counter);
}

}  // namespace
