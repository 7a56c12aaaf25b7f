#include "session/Session.h"

CSession g_session;

double CSession::GetOptionValue(const char*, double defaultValue) const { return defaultValue; }

const char* CSession::GetJobResName(int) const { return ""; }
