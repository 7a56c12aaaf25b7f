/*
 * Answers text-input queries from imm32 and user32 and hands out the object that does so.
 * GetImeSystem returns the backing last given to SetImeSystem, or else one shared Windows object
 * that has no state of its own. The composition and candidate calls take the window's input
 * context, copy what they need into the caller's object and release the context before returning.
 * The clipboard calls likewise open and close the clipboard within one call, so nothing is held
 * between calls.
 */
#include "platform/ime/ImeSystem.h"

#include "platform/ime/InputCodes.h"
#include "platform/win/Win.h"
#include <imm.h>
#include <cstring>

// If a constant in InputCodes.h ever differs from the Windows header, the build stops here.
static_assert(kKeyBack == VK_BACK && kKeyShift == VK_SHIFT && kKeyControl == VK_CONTROL && kKeyMenu == VK_MENU &&
              kKeyEnd == VK_END &&
              kKeyHome == VK_HOME && kKeyLeft == VK_LEFT && kKeyRight == VK_RIGHT && kKeyInsert == VK_INSERT &&
              kKeyDelete == VK_DELETE && kKeyOem1 == VK_OEM_1 && kKeyOemComma == VK_OEM_COMMA &&
              kKeyOemMinus == VK_OEM_MINUS && kKeyOemPeriod == VK_OEM_PERIOD && kKeyOem2 == VK_OEM_2,
              "key numbers");
static_assert(kMsgInputLangChange == WM_INPUTLANGCHANGE && kMsgImeStartComposition == WM_IME_STARTCOMPOSITION &&
                  kMsgImeEndComposition == WM_IME_ENDCOMPOSITION && kMsgImeComposition == WM_IME_COMPOSITION &&
                  kMsgImeNotify == WM_IME_NOTIFY && kCompString == GCS_COMPSTR && kCompCursorPos == GCS_CURSORPOS &&
                  kCompResultString == GCS_RESULTSTR && kNotifyChangeCandidate == IMN_CHANGECANDIDATE &&
                  kNotifyCloseCandidate == IMN_CLOSECANDIDATE && kNotifyOpenCandidate == IMN_OPENCANDIDATE,
              "message numbers");

namespace {

class ImeSystemWin : public ImeSystem {
public:
    bool GetCompositionString(void* window, std::u16string* out) override { return ReadString(window, GCS_COMPSTR, out); }
    bool GetResultString(void* window, std::u16string* out) override { return ReadString(window, GCS_RESULTSTR, out); }

    bool GetCursorPos(void* window, int* out) override {
        HWND hwnd = static_cast<HWND>(window);
        HIMC imc = ImmGetContext(hwnd);
        if (!imc) return false;
        *out = static_cast<int>(ImmGetCompositionStringW(imc, GCS_CURSORPOS, nullptr, 0));
        ImmReleaseContext(hwnd, imc);
        return true;
    }

    bool GetCandidateList(void* window, std::vector<std::uint8_t>* out) override {
        HWND hwnd = static_cast<HWND>(window);
        HIMC imc = ImmGetContext(hwnd);
        if (!imc) return false;
        out->clear();
        // The first call, without a buffer, gives the byte count and the second fills a buffer of
        // that size. A count of 0, or of 1 MiB and more, leaves out empty, yet the result is true
        // because a context exists.
        const DWORD size = ImmGetCandidateListW(imc, 0, nullptr, 0);
        if (size >= 1 && size < (1u << 20)) {
            out->assign(size, 0);
            ImmGetCandidateListW(imc, 0, reinterpret_cast<CANDIDATELIST*>(out->data()), size);
        }
        ImmReleaseContext(hwnd, imc);
        return true;
    }

    void CancelComposition(void* window) override {
        HWND hwnd = static_cast<HWND>(window);
        HIMC imc = ImmGetContext(hwnd);
        if (!imc) return;
        ImmNotifyIME(imc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        ImmReleaseContext(hwnd, imc);
    }

    unsigned GetImeVirtualKey(void* window) override { return ImmGetVirtualKey(static_cast<HWND>(window)); }

    // The high bit means down; GetKeyState follows the messages this thread has read, not the
    // key's position at this moment.
    bool IsKeyHeld(int virtualKey) override { return (GetKeyState(virtualKey) & 0x8000) != 0; }
    std::uint16_t KeyboardLangId() override {
        // The low word of a layout handle is its language: 0x04070409 gives 0x0409.
        return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0)) & 0xFFFF);
    }
    std::uint16_t InterfaceLangId() override { return GetUserDefaultUILanguage(); }

    bool SetClipboardText(const std::string& bytes) override {
        if (!OpenClipboard(nullptr)) return false;
        bool ok = false;
        // The clipboard wants a movable block, and CF_TEXT ends at a zero byte, hence the extra
        // one.
        if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1)) {
            if (void* p = GlobalLock(block)) {
                std::memcpy(p, bytes.data(), bytes.size());
                static_cast<char*>(p)[bytes.size()] = 0;
                GlobalUnlock(block);
                // Emptied only once the new text is ready, so a failed allocation leaves the old
                // contents.
                EmptyClipboard();
                ok = SetClipboardData(CF_TEXT, block) != nullptr;
            }
            // After SetClipboardData succeeds the system owns the block and it must not be freed
            // here; on failure it is still ours.
            if (!ok) GlobalFree(block);
        }
        CloseClipboard();
        return ok;
    }

    bool GetClipboardText(std::string* out) override {
        if (!OpenClipboard(nullptr)) return false;
        bool ok = false;
        // The block stays the clipboard's: it is copied before CloseClipboard and not freed.
        if (HANDLE block = GetClipboardData(CF_TEXT)) {
            if (const char* p = static_cast<const char*>(GlobalLock(block))) {
                const SIZE_T size = GlobalSize(block);
                // Bounded by the block size in case no zero byte ends the text.
                out->assign(p, strnlen(p, size));
                GlobalUnlock(block);
                ok = true;
            }
        }
        CloseClipboard();
        return ok;
    }

    std::string ToCodePage(const std::u16string& text, int codePage, std::size_t maxBytes) override {
        std::string out(maxBytes, '\0');
        const int n = WideCharToMultiByte(static_cast<UINT>(codePage), 0, reinterpret_cast<LPCWCH>(text.data()),
                                          static_cast<int>(text.size()), &out[0], static_cast<int>(maxBytes),
                                          nullptr, nullptr);
        out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return out;
    }

    bool IsLeadByteOfSystemCodePage(std::uint8_t byte) override { return IsDBCSLeadByteEx(CP_ACP, byte) != 0; }

private:
    // At most 256 UTF-16 characters.
    static bool ReadString(void* window, DWORD which, std::u16string* out) {
        HWND hwnd = static_cast<HWND>(window);
        HIMC imc = ImmGetContext(hwnd);
        if (!imc) return false;
        wchar_t buffer[256];
        const LONG bytes = ImmGetCompositionStringW(imc, which, buffer, sizeof buffer);
        // The length comes in bytes, 6 for three characters; 0 or a negative error code gives an
        // empty string while the call still returns true.
        const std::size_t n = bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(wchar_t) : 0;
        out->assign(reinterpret_cast<const char16_t*>(buffer), n < 256 ? n : 256);
        ImmReleaseContext(hwnd, imc);
        return true;
    }
};

// Not owned: whoever installs a backing keeps it alive until it is replaced.
ImeSystem* g_imeSystem = nullptr;

}  // namespace

// Made on first use: the language object is built during static start-up.
ImeSystem& GetImeSystem() {
    static ImeSystemWin real;
    return g_imeSystem ? *g_imeSystem : real;
}
void SetImeSystem(ImeSystem* system) { g_imeSystem = system; }
