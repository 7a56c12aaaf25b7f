// Writes client-information XML files.
#pragma once
#include <string>
#include <vector>

struct ClientInfoConnection {
    std::string display;
    std::string address;
    std::string port;
    int version = 0;
    int langType = -1;  // -1: no langtype element
    std::vector<unsigned> admins;
};

struct ClientInfoDoc {
    std::string serviceType = "america";
    std::string serverType = "primary";
    bool readFolder = true;
    std::vector<ClientInfoConnection> connections;
};

std::string WriteClientInfo(const ClientInfoDoc& doc);
// Escapes the three entities the reader understands.
std::string XmlEscape(const std::string& text);
