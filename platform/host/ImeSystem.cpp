// The native build has no input method, keyboard or clipboard: the real
// backing is a null one, and tests install their own.
#include "platform/ime/ImeSystem.h"

namespace {

class ImeSystemNull : public ImeSystem {
public:
    bool GetCompositionString(void*, std::u16string*) override { return false; }
    bool GetResultString(void*, std::u16string*) override { return false; }
    bool GetCursorPos(void*, int*) override { return false; }
    bool GetCandidateList(void*, std::vector<std::uint8_t>* out) override {
        out->clear();
        return false;
    }
    void CancelComposition(void*) override {}
    unsigned GetImeVirtualKey(void*) override { return 0; }
    bool IsKeyHeld(int) override { return false; }
    std::uint16_t KeyboardLangId() override { return 0x0409; }
    std::uint16_t InterfaceLangId() override { return 0x0409; }
    bool SetClipboardText(const std::string&) override { return false; }
    bool GetClipboardText(std::string*) override { return false; }
    // Only the ASCII range converts; anything else becomes '?'.
    std::string ToCodePage(const std::u16string& text, int, std::size_t maxBytes) override {
        std::string out;
        for (char16_t c : text) {
            if (out.size() >= maxBytes) break;
            out += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return out;
    }
    bool IsLeadByteOfSystemCodePage(std::uint8_t) override { return false; }
};

ImeSystem* g_imeSystem = nullptr;

}  // namespace

ImeSystem& GetImeSystem() {
    static ImeSystemNull none;
    return g_imeSystem ? *g_imeSystem : none;
}
void SetImeSystem(ImeSystem* system) { g_imeSystem = system; }
