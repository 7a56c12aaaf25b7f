#include "net/Connection.h"

CConnection* CConnection::GetInstance() {
    static CConnection connection;
    return &connection;
}

void CConnection::Disconnect() {}

bool InitWinsock() { return true; }

void ExitWinsock() {}
