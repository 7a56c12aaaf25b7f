// Boxes of the native build: there is no window system, so without a sink a
// box is written to stderr and answered with its first button (IDOK, 1).
#include "platform/box/ModalBox.h"

#include <cstdio>

namespace {
ModalBoxSink& Sink() {
    static ModalBoxSink sink;
    return sink;
}

int Answer(void* owner, const char* text, const char* caption, unsigned type) {
    const ModalBoxRequest box{owner, text ? text : "", caption ? caption : "", type};
    if (Sink()) return Sink()(box);
    std::fprintf(stderr, "box [%s] %s\n", box.caption.c_str(), box.text.c_str());
    return 1;
}
}  // namespace

void SetModalBoxSink(ModalBoxSink sink) { Sink() = std::move(sink); }

bool HasModalBoxSink() { return static_cast<bool>(Sink()); }

int ShowModalBox(void* owner, const char* text, const char* caption, unsigned type) {
    return Answer(owner, text, caption, type);
}

bool ModalBoxSinkAnswers(const char* text, const char* caption, int* result) {
    if (!Sink()) return false;
    *result = Answer(nullptr, text, caption, 0);
    return true;
}
