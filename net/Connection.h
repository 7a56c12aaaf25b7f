// The TCP connection to the current server with its send, receive and hold queues.
#pragma once

class CConnection {
public:
    static CConnection* GetInstance();
    // Closes the socket when one is open and empties the send and hold queues.
    void Disconnect();
};

// Starts Winsock 1.1 and takes its entry points by name; false (after
// "Failed to load Winsock library!") when that cannot be done.
bool InitWinsock();
void ExitWinsock();
