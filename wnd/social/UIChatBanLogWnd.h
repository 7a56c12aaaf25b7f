// The operators' chat-ban log: the locally kept chat-ban records of one
// account on the current server, and a drop-down of three ban actions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

struct ChatBanRecord;

class UIChatBanLogWnd : public UIFrameWnd {
public:
    enum { kActionButton = 206 };
    enum Action { kGiveBan = 0, kLiftBan = 1, kShortenBan = 2 };
    static constexpr int kLiftMinutes = 30000;

    UIChatBanLogWnd() = default;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The lines the window shows for the records, in order: the names, the
    // server, then one line per record of the account on the current server.
    static std::vector<std::string> ShownLines(const std::vector<ChatBanRecord>& records, int accountId,
                                               const std::string& serverName);

    int m_recordCount = 0;
    int m_shownAccountId = 0;

private:
    void OpenActions();
    void RunAction(int index);
};
