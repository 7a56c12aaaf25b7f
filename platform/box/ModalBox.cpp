/*
 * Routes modal boxes to one replaceable sink and falls back to MessageBoxA when none is set.
 */
#include "platform/box/ModalBox.h"

#include "platform/win/Win.h"
#include <cstdio>
#include <cstdlib>

namespace {

int DefaultAnswer(unsigned type) {
    // Strips the icon and default-button flags: MB_YESNO | MB_ICONERROR is 0x14, masked to 4, so
    // the answer is IDYES.
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

int FileSinkAnswer(const char* path, const ModalBoxRequest& box) {
    if (FILE* f = std::fopen(path, "ab")) {
        std::fprintf(f, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
        std::fclose(f);
    }
    // Applies whatever the box type, and a value that is not a number answers 0.
    if (const char* answer = std::getenv("QUORVALE_BOX_ANSWER")) return std::atoi(answer);
    return DefaultAnswer(box.type);
}

ModalBoxSink& Sink() {
    // The environment is read once, at the first use; a sink set later replaces this one, and an
    // empty one brings back the real box.
    static ModalBoxSink sink = []() -> ModalBoxSink {
        const char* path = std::getenv("QUORVALE_BOX_LOG");
        if (!path || !*path) return nullptr;
        std::string file = path;
        return [file](const ModalBoxRequest& box) { return FileSinkAnswer(file.c_str(), box); };
    }();
    return sink;
}

}  // namespace

void SetModalBoxSink(ModalBoxSink sink) { Sink() = std::move(sink); }

bool HasModalBoxSink() { return static_cast<bool>(Sink()); }

int ShowModalBox(void* owner, const char* text, const char* caption, unsigned type) {
    // std::string cannot be built from null, hence the empty strings.
    if (Sink()) return Sink()(ModalBoxRequest{owner, text ? text : "", caption ? caption : "", type});
    return MessageBoxA(static_cast<HWND>(owner), text, caption, type);
}

bool ModalBoxSinkAnswers(const char* text, const char* caption, int* result) {
    if (!Sink()) return false;
    *result = Sink()(ModalBoxRequest{nullptr, text ? text : "", caption ? caption : "", 0});
    return true;
}
