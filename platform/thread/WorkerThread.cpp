/*
 * Runs a routine on a Windows thread whose handle the caller keeps as a plain pointer and gives
 * back once to be joined. The priority calls act on the calling thread only.
 */
#include "platform/thread/WorkerThread.h"

#include "platform/win/Win.h"

static_assert(kHighestThreadPriority == THREAD_PRIORITY_HIGHEST, "the system's highest priority");

namespace {
struct Start {
    ThreadRoutine routine;
    void* context;
};

DWORD WINAPI Run(void* start) {
    // Copied and freed before the routine runs, so nothing leaks however long it lasts. The new
    // thread owns the block once CreateThread succeeds; otherwise the starter deletes it.
    const Start s = *static_cast<Start*>(start);
    delete static_cast<Start*>(start);
    s.routine(s.context);
    return 0;
}
}  // namespace

void* StartWorkerThread(ThreadRoutine routine, void* context) {
    auto* start = new Start{routine, context};
    HANDLE thread = CreateThread(nullptr, 0, Run, start, 0, nullptr);
    if (!thread) delete start;
    return thread;
}

void JoinWorkerThread(void*& thread) {
    if (!thread) return;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    thread = nullptr;
}

int CurrentThreadPriority() { return GetThreadPriority(GetCurrentThread()); }

void SetCurrentThreadPriority(int priority) { SetThreadPriority(GetCurrentThread(), priority); }
