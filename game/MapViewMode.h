// A map viewer without a server: loads one map into a world with its
// loading bar first, then shows it from the orbit camera
// until the program quits. Started by the "/map:" option of the command line.
#pragma once
#include <memory>
#include <string>

#include "app/mode/Mode.h"
#include "game/WorldOverlays.h"

class CView;
class CWorld;

class CMapViewMode : public CMode {
public:
    CMapViewMode();
    ~CMapViewMode() override;

    void OnInit(const char* mapName) override;
    int Run() override;
    void OnUpdate() override;
    void OnExit() override;
    // MM_GET_MAP_NAME answers the world file name given to OnInit.
    std::intptr_t SendMsg(int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t v3) override;

    // One frame: the elapsed logic ticks, then the scene and the service overlays drawn and shown.
    void Frame();
    CWorld* GetWorld() const { return m_world.get(); }
    CView* GetView() const { return m_view.get(); }

private:
    std::string m_mapName;
    std::unique_ptr<CWorld> m_world;
    std::unique_ptr<CView> m_view;
    CModeOverlayPainter m_overlays{*this};
};

// The mode factory of a run started with "/map:": every mode is a map view.
CMode* MakeMapViewMode(int type);
// The map named by "/map:NAME" on the command line (up to the next space), or "".
std::string MapViewOption(const char* commandLine);
