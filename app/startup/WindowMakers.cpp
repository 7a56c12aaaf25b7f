/*
 * Fills the shared window manager by handing it to the register function of one window family
 * after another; a new family needs its own call here.
 */
#include "app/startup/WindowMakers.h"

#include "login/LoginWindows.h"
#include "ui/UIWindowMgr.h"
#include "wnd/char/CharWindows.h"
#include "wnd/community/CommunityWindows.h"
#include "wnd/guild/GuildWindows.h"
#include "wnd/item/ItemWindows.h"
#include "wnd/social/SocialWindows.h"

void RegisterWindowMakers() {
    RegisterLoginWindows(windowMgr);
    RegisterCharWindows(windowMgr);
    RegisterItemWindows(windowMgr);
    RegisterGuildWindows(windowMgr);
    RegisterCommunityWindows(windowMgr);
    RegisterSocialWindows(windowMgr);
}
