#include "app/script/Scheduler.h"

CScheduler* CScheduler::GetInstance() {
    static CScheduler scheduler;
    return &scheduler;
}
