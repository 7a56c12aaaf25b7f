// Threads of the native build; priorities are left to the system.
#include "platform/thread/WorkerThread.h"

#include <new>
#include <thread>

void* StartWorkerThread(ThreadRoutine routine, void* context) {
    try {
        return new std::thread(routine, context);
    } catch (...) {
        return nullptr;
    }
}

void JoinWorkerThread(void*& thread) {
    auto* t = static_cast<std::thread*>(thread);
    if (!t) return;
    if (t->joinable()) t->join();
    delete t;
    thread = nullptr;
}

int CurrentThreadPriority() { return 0; }

void SetCurrentThreadPriority(int) {}
