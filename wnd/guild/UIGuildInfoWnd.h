// The guild's facts page (tab 0): figures and names from the guild store,
// the emblem, the tendency chart, the allied and hostile guilds with the
// master's menu to end a relation, and the master's emblem upload from the
// emblem folder.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "wnd/guild/GuildWndSupport.h"
#include "wnd/guild/UIGuildWnd.h"

class UIBitmapButton;

class UIGuildInfoWnd : public UIGuildWnd {
public:
    enum : int { kEditId = 216, kCmdEndRelation = 27, kRelationRows = 3, kEmblemSide = 24 };

    UIGuildInfoWnd();
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnRBtnUp(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    int GetPageIndex() const override { return 0; }

    // Reads the 24 x 24 bitmap of the emblem folder and keeps it compressed in
    // m_uploadData; nothing kept (size 0) when it cannot be read, decoded or
    // compressed.
    void LoadEmblemFile(const std::string& name);
    // The dot of the tendency chart.
    static int TendencyDotX(int tendencyX);
    static int TendencyDotY(int tendencyY);

    UIBitmapButton* m_editButton = nullptr;
    std::list<std::string> m_emblemFiles;
    std::vector<GuildMenuItem> m_menuItems;
    std::string m_emblemFileName;
    std::unique_ptr<std::uint8_t[]> m_uploadData;
    std::uint32_t m_uploadSize = 0;
    std::int32_t m_guildId = 0;
    std::int32_t m_emblemVersion = 0;
    std::int32_t m_allySel = -1;
    std::int32_t m_enemySel = -1;

private:
    void PlaceEditButton();
    void OpenEmblemChoice();
    void Upload(int index);
    void OpenRelationMenu();
    void RunMenuEntry(int index);
    void DrawRelations(int kind, int top, int selected);
};
