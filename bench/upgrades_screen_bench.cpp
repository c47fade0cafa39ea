// Costs of an upgrade screen: opening it (layout, 16 tiles, the table read once) until its tiles have
// loaded, and one purchase with its tile refresh and recommendation walk.
#include <benchmark/benchmark.h>

#include "game/app.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_setting.h"
#include "game/upgrades/purchase_popup.h"
#include "game/upgrades/upgrade_tile.h"
#include "platform/store.h"

namespace {

void BM_OpenUpgradeScreen(benchmark::State& st) {
    game::App app(platform::makeMemoryStore());
    auto& w = app.world();
    const int scene = *game::scenes::upgradeScene(static_cast<int>(st.range(0)));
    game::GameSetting::Num_Levels = 1550;
    for (auto _ : st) {
        w.loadSceneNow(scene);
        w.frames(7);  // past the tiles' 0.1 s load
    }
}
BENCHMARK(BM_OpenUpgradeScreen)->Arg(1)->Arg(2)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_BuyAndRefresh(benchmark::State& st) {
    game::App app(platform::makeMemoryStore());
    auto& w = app.world();
    game::GameSetting::Num_Levels = 15;
    w.loadSceneNow(*game::scenes::upgradeScene(1));
    w.frames(7);
    auto* popup = w.findObjectOfType<game::PurchasePopup>(true);
    game::upgrades::UpgradeTile* tile = nullptr;
    for (auto* t : w.findObjectsOfType<game::upgrades::UpgradeTile>(true))
        if (t->idProduct == 9) tile = t;
    for (auto _ : st) {
        st.PauseTiming();
        app.store().setInt("PlayerCoins", 1000);
        app.store().setInt("TomatoUp", 1);
        tile->updateState();
        w.frames(20);  // the popup of the last purchase has closed, the tile has loaded
        tile->onPointerDown({});
        st.ResumeTiming();
        popup->Upgrade();
    }
}
BENCHMARK(BM_BuyAndRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
