// Threads of the program's own: started on a routine, waited for once, and
// the calling thread's priority.
#pragma once

using ThreadRoutine = void (*)(void* context);

// Null when the thread cannot start.
void* StartWorkerThread(ThreadRoutine routine, void* context);
// Waits for the thread to end and frees it; thread is null afterwards.
void JoinWorkerThread(void*& thread);

constexpr int kHighestThreadPriority = 2;
int CurrentThreadPriority();
void SetCurrentThreadPriority(int priority);
