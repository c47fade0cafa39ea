// The title's Play button: a new player goes straight into level 1 of restaurant 1, a returning one
// to the map of the current world. Also opens a world map by number for the new-restaurant popup.
#pragma once

#include <filesystem>
#include <string>

#include "engine/world.h"
#include "game/map/scene_loader.h"
#include "game/state/tables.h"

namespace game {

class SetData : public engine::Component {
  public:
    // ---- Scene values ----
    engine::Ref<engine::Object> Canvas;  // parent of the loading overlay
    std::string overlayTemplate{kLoadingOverlayTemplate};
    std::filesystem::path tablesFolder = defaultTablesFolder();

    void StartGame();
    // The title's delayed scene load: overlay under transform at once, the scene after timeAnimation.
    void loadingDay(engine::Object& transform, float timeAnimation, int nextScene);
    void NewMapUnlocked(int mapNr);

    // A scene change this component started is under way.
    [[nodiscard]] bool loading() const noexcept { return pending_.running(); }

    [[nodiscard]] const char* typeName() const override { return "SetData"; }

  private:
    void firstRun();
    engine::RoutineHandle pending_;
};

}  // namespace game
