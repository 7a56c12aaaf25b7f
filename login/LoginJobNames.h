// The job display names of the session's job-name table that depend on the
// account's sex and the service.
#pragma once

// Writes the sex's names into the session's table (the login's acceptance).
void SetSexJobNames(int serviceType, int sex);
// The table's name of a job; "" for a job it does not know.
const char* JobDisplayName(int job);
