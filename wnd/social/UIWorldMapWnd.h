// The world map over the whole screen: the maps of the online party members
// framed and tinted (the player's own map without a party), a preview of the
// pointed map with its names and the members on it, the monster map and a
// view of every map. Stays on top while open.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "session/tables/MapTables.h"
#include "ui/UIFrameWnd.h"

struct WindowMgrLink;
class C3dTexture;

struct WorldMapArea {
    std::string m_mapName;
    MapPosInfo m_mapPos;
    std::list<std::string> m_memberNames;
};

class UIWorldMapWnd : public UIFrameWnd {
public:
    enum : int { kCmdMob = 130, kCmdView = 157, kMsgRebuild = 60 };
    static constexpr int kTitleHeight = 17;

    ~UIWorldMapWnd() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The screen drawing before the surface's blit: pictures and tinted boxes.
    void DrawDirect();
    void ClearAreas();
    void LoadAreas();
    // A map's rectangle of the world picture scaled to the screen; false when the table lacks it.
    static bool FindMapPos(const std::string& mapName, MapPosInfo* pos);
    // The name without its last four characters (its extension); a shorter name stays whole.
    static std::string WithoutExtension(const std::string& name);

    C3dTexture* m_titleTex = nullptr;
    C3dTexture* m_worldTex = nullptr;
    C3dTexture* m_previewTex = nullptr;
    C3dTexture* m_mobTex = nullptr;
    bool m_showMobMap = false;
    std::list<WorldMapArea> m_areas;
    WorldMapArea* m_hoveredArea = nullptr;
    std::unique_ptr<WorldMapArea> m_hoveredMap;
    std::unique_ptr<TransBox> m_namesBox;
    std::unique_ptr<MapPosInfo> m_previewRect;
    bool m_viewAllMaps = false;

private:
    const char* CurrentMapName() const;
    void DrawAreas();
    void DrawMemberList();
    void DrawAllMaps();
    void DrawPreview();
    // The text centred over a rectangle the way the map labels are.
    int CentredX(const std::string& text, const MapPosInfo& pos, int size);
};

// The world map's direct drawing, in the window manager's link.
void ConnectWorldMap(WindowMgrLink& link);
