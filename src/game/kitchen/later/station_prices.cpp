// The later kitchen's station prices: each priced station sets its ingredient's price from the upgrade
// table a moment after it shows; one watcher per level prices every shown station again whenever double
// coins is switched.
#include <optional>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/level/game_manage.h"
#include "game/serving/later_prices.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {
namespace {

// Every later kitchen publishes its station prices this long after a station shows.
constexpr float kPriceDelay = 0.1f;

// Lives on the level controller's object, so the booster is looked at once a frame, not once per station.
class LaterPriceWatch : public engine::Component {
  public:
    void onFrame() override {
        if (GameConstan::doubleCoin == doubled_) return;
        doubled_ = GameConstan::doubleCoin;
        // Each price starts again from the table, so the booster doubles it once.
        for (DragButton7* station : world().findObjectsOfType<DragButton7>()) station->PublishPrice();
    }
    [[nodiscard]] const char* typeName() const override { return "LaterPriceWatch"; }

  private:
    bool doubled_ = GameConstan::doubleCoin;
};

}  // namespace

void DragButton7::startPriceRoutine() {
    startRoutine(DelayCalcPrices(kPriceDelay));
}

engine::Routine DragButton7::DelayCalcPrices(float time) {
    co_await engine::waitSeconds(time);
    PublishPrice();
    AnotherCheckPotatoUpgradesLock();
    if (GameManage* gm = Manage(); gm && !gm->object().get<LaterPriceWatch>())
        gm->object().add<LaterPriceWatch>();
    co_await engine::nextFrame();
}

void DragButton7::PublishPrice() {
    const GameManage* gm = Manage();
    const KitchenRecord* k = gm ? laterPriceKitchen(*gm) : nullptr;
    if (!k) return;
    KitchenSettings& settings = GameSetting::kitchen(k->number);
    const auto row = burrito::stationPrice(settings, FoodID, false);
    if (!row) return;
    int& field = burrito::priceField(settings, row->field);
    if (row->productId == 0) {
        field = burrito::kSaladPrice;
        return;
    }
    LoadPrice(row->productId, row->level);
    field = Price;
}

void DragButton7::LoadPrice(int id, int index) {
    const GameManage* gm = Manage();
    const KitchenRecord* k = gm ? laterPriceKitchen(*gm) : nullptr;
    if (!k) return;
    if (const auto entry = burrito::upgradeValue(k->number, id, index))
        tablePrice_ = *entry;
    else
        engine::log::debug("no upgrade entry for product ", id, " level ", index, " in kitchen ", k->number);
    Price = GameConstan::doubleCoin ? tablePrice_ * 2 : tablePrice_;
}

void DragButton7::AnotherCheckPotatoUpgradesLock() {
    if (FoodID != Function::MachineNacho) return;
    const GameManage* gm = Manage();
    if (!gm || !gm->Item9) return;
    // Only the scene's restaurant number picks the kitchen here.
    const KitchenRecord& k = gm->stationKitchen();
    if (!k.later.machineLocks) return;
    const int level = GameSetting::kitchen(k.number).MachineNachoUp;
    const auto hide = [&](std::size_t overlay) {
        if (engine::Object* lock = gm->Item9->child(overlay)) lock->setActive(false);
    };
    if (level >= 2) hide(4);
    if (level >= 3) hide(5);
}

}  // namespace game
