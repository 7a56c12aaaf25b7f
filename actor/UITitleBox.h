// The boxes that stand over an actor's head: the title of the chat room a
// player opened and of a player's vending shop or buying store. Each is a
// sysbox frame with an icon, a pointer down at the actor and a one-line title
// that ends in "..." when it is too long. The actor makes and removes them.
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"
#include "ui/UIWindow.h"

class UILabel;
struct ChatRoomInfo;

class UITitleBox : public UIWindow {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // Cursor type 2 over the box.
    void OnSetCursor(int x, int y) override;

    UILabel* m_titleLabel = nullptr;
    int m_style = 0;

    // The icon drawn at (3, 3), a name under the interface folder.
    virtual const char* IconName() const = 0;

protected:
    // The title in the font of the balloon style.
    void SetTitle(const std::string& text, int style);
};

class UIChatRoomTitleBox : public UITitleBox {
public:
    void OnLBtnDblClk(int x, int y) override;
    // UM_SETWNDINFO (room record, style); UM_COMMAND is swallowed.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    std::string m_roomTitle;
    std::string m_secondText;
    int m_roomType = 0;
    int m_memberCount = 0;
    int m_memberLimit = 0;
    int m_roomId = 0;

    const char* IconName() const override;
};

class UIShopTitleBox : public UITitleBox {
public:
    // shopKind 0 a vending shop, 1 a buying store.
    explicit UIShopTitleBox(int shopKind) : m_shopKind(shopKind) {}
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    // UM_SETNAID (account id), UM_SETWNDINFO (title, style); UM_COMMAND is swallowed.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_accountId = 0;
    int m_shopKind = 0;

    const char* IconName() const override;

private:
    void OpenShop();
};

// The marks that float over an actor's head and follow it on the screen:
// its guild emblem (shown on free-attack maps only) and the battlefield's
// enemy mark. 24 x 24; the game mode makes them, the actor owns them.
class UIActorMarkWnd : public UIFrameWnd {
public:
    UIActorMarkWnd();
    void OnCreate(int, int) override {}
    void OnProcess() override;

    int m_lastScreenX = 0, m_lastScreenY = 0;
    int m_actorId = 0;

protected:
    // The battlefield mark follows the game mode's own player for the user's id.
    virtual bool FollowsOwnPlayer() const { return false; }
};

class UIEmblemMarkWnd : public UIActorMarkWnd {
public:
    void OnDraw() override;
    // UM_SETWNDINFO (actor id, guild id, emblem version).
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    std::string m_emblemName;
};

class UIBattlefieldMarkWnd : public UIActorMarkWnd {
public:
    void OnDraw() override;
    // UM_SETWNDINFO (actor id).
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

protected:
    bool FollowsOwnPlayer() const override { return true; }
};
