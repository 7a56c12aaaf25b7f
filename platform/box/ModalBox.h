// Every modal box of the program (message boxes, the crash dialog) passes
// through one process-wide sink. Without a sink the real box is shown. A sink
// set by a test, or the file sink enabled by the environment variable
// QUORVALE_BOX_LOG (a file the caption and text are appended to), answers at
// once: with QUORVALE_BOX_ANSWER when that is set, else the box's first button.
#pragma once
#include <functional>
#include <string>

struct ModalBoxRequest {
    void* owner;          // window handle, may be null
    std::string text;
    std::string caption;
    unsigned type;        // MB_* flags; 0 for a dialog resource
};

using ModalBoxSink = std::function<int(const ModalBoxRequest&)>;

void SetModalBoxSink(ModalBoxSink sink);
bool HasModalBoxSink();

// MessageBoxA through the sink; returns the pressed button id.
int ShowModalBox(void* owner, const char* text, const char* caption, unsigned type);

// Asks the sink about a dialog; true when a sink answered (its answer in *result).
bool ModalBoxSinkAnswers(const char* text, const char* caption, int* result);
