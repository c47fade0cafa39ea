// The seasonal end prize.
#include "game/meta/event_rewards.h"

#include <string>

#include "engine/button.h"
#include "engine/log.h"
#include "game/map/event_table.h"
#include "game/map/load_data.h"
#include "game/map/scene_numbers.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {

// Works out a seasonal event's end prize when the popup is shown and pays exactly those amounts
// when it is claimed. The event is held as five flags, which the layout factory or setEvent fills
// and this method turns into a Mode. onShow stores the amounts in gemsRew and coinsRew, and
// ClaimEventRewards reads them back, so the popup has to be shown before a claim.
Mode ChristmasEventRewards::mode() const noexcept {
    return modeOfFlags(christmasEvent, easterEvent, halloweenEvent, thanksgivingEvent, springEvent);
}

// Mode::Main clears all five flags. Call it before the first onShow, since the amounts aren't
// worked out again after that.
void ChristmasEventRewards::setEvent(Mode m) {
    christmasEvent = m == Mode::Christmas;
    easterEvent = m == Mode::Easter;
    halloweenEvent = m == Mode::Halloween;
    thanksgivingEvent = m == Mode::Thanksgiving;
    springEvent = m == Mode::Spring;
}

void ChristmasEventRewards::onShow() {
    if (filled_) return;
    filled_ = true;
    const Mode m = mode();
    if (m != Mode::Main) {
        if (state::store().hasKey(keys::seasonEnded(m))) {
            object().setActive(false);
            return;
        }
        // Widened to 64 bits before multiplying so the product can't overflow an int. At level 40
        // the prize is 80 gems and 4000 coins.
        gemsRew = state::saturate(std::int64_t{kGemsPerLevel} * GameSetting::Num_Levels);
        coinsRew = state::saturate(std::int64_t{kCoinsPerLevel} * GameSetting::Num_Levels);
    }
    auto plus = [](int amount) {
        std::string text = std::to_string(amount);
        text.insert(0, 1, '+');
        return text;
    };
    if (engine::Text* t = gemsValue.get()) t->text = plus(gemsRew);
    if (engine::Text* t = coinsValue.get()) t->text = plus(coinsRew);
}

void ChristmasEventRewards::ClaimEventRewards() {
    const Mode m = mode();
    const EventRow* row = eventRow(m);
    // Without a row nothing is marked, paid or reset.
    if (!row) return;
    platform::Store& store = state::store();
    // The mark onShow looks for: an event that carries it closes its popup before any amounts are
    // set.
    store.setInt(keys::seasonEnded(m), 1);
    GameConstan::AddCupcake(kCupcakes);
    GameConstan::AddNumberNotFire(row->noBurn);
    GameConstan::AddNumberDoubleCoin(row->doubleCoins);
    GameConstan::AddNumberFastCook(row->fastCook);
    for (int n = 1; n <= kLastStarLevel; ++n) store.deleteKey(keys::modeStar(m, n));
    // The level in memory and the stored one go back to 1 together, so they agree.
    GameSetting::levelNumber(m) = 1;
    store.setInt(keys::modeLevels(m), 1);
    resetCollectibles(row->collectibles);
    GameConstan::AddGem(gemsRew);
    GameConstan::AddCoin(coinsRew);
    SoundManager::instance(world()).Sound_BuyIAP();
    object().setActive(false);
    LoadData* map = LoadData::instance.get();
    // Only an event's map is left for the world map; on the main map the popup just closes.
    if (map && map->mode() != Mode::Main)
        map->loadingDay(map->object(), kSceneLoadDelay, scenes::currentWorldMap());
}

void registerEventRewardComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("ChristmasEventRewards", [](engine::Object& o, const layout::Params& p) {
        auto& r = o.add<ChristmasEventRewards>();
        // On when the param is absent, so a layout for another event has to turn it off.
        r.christmasEvent = p.flag("christmasEvent", true);
        r.easterEvent = p.flag("easterEvent");
        r.halloweenEvent = p.flag("halloweenEvent");
        r.thanksgivingEvent = p.flag("thanksgivingEvent");
        r.springEvent = p.flag("springEvent");
        r.gemsValue = p.component<engine::Text>("gemsValue");
        r.coinsValue = p.component<engine::Text>("coinsValue");
        if (engine::Object* claim = p.has("claim") ? p.object("claim") : nullptr) {
            auto* b = claim->get<engine::Button>();
            (b ? *b : claim->add<engine::Button>())
                .addListener([ref = engine::Ref<ChristmasEventRewards>(&r)] {
                    if (ChristmasEventRewards* c = ref.get()) c->ClaimEventRewards();
                });
        }
    });
}

}  // namespace game
