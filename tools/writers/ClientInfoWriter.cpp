/*
 * Builds the XML as one string, from the service settings down to each connection in the order
 * given. Text fields pass through XmlEscape, numbers through std::to_string.
 */
#include "tools/writers/ClientInfoWriter.h"

std::string XmlEscape(const std::string& text) {
    std::string out;
    // Works in a single pass, so the ampersands it adds are not escaped again: "a&b<" becomes
    // "a&amp;b&lt;".
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

std::string WriteClientInfo(const ClientInfoDoc& doc) {
    // The encoding is only declared here; text bytes are copied unconverted, so callers must
    // supply them in it.
    std::string x = "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\r\n<clientinfo>\r\n";
    x += "\t<servicetype>" + XmlEscape(doc.serviceType) + "</servicetype>\r\n";
    x += "\t<servertype>" + XmlEscape(doc.serverType) + "</servertype>\r\n";
    if (doc.readFolder) x += "\t<readfolder />\r\n";
    for (const ClientInfoConnection& c : doc.connections) {
        x += "\t<connection>\r\n";
        x += "\t\t<display>" + XmlEscape(c.display) + "</display>\r\n";
        x += "\t\t<address>" + XmlEscape(c.address) + "</address>\r\n";
        x += "\t\t<port>" + XmlEscape(c.port) + "</port>\r\n";
        x += "\t\t<version>" + std::to_string(c.version) + "</version>\r\n";
        if (c.langType >= 0) x += "\t\t<langtype>" + std::to_string(c.langType) + "</langtype>\r\n";
        x += "\t\t<aid>\r\n";
        for (unsigned id : c.admins) x += "\t\t\t<admin>" + std::to_string(id) + "</admin>\r\n";
        // The aid element is written even when there are no admins.
        x += "\t\t</aid>\r\n\t</connection>\r\n";
    }
    x += "</clientinfo>\r\n";
    return x;
}
