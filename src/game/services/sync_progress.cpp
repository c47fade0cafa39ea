// The sync popup's panel and its two choices.
#include "game/services/sync_progress.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/world.h"
#include "game/state/game_constan.h"
#include "game/state/sound.h"

namespace game {
namespace {

std::string deviceNumber(std::string_view key) {
    return std::to_string(state::store().getInt(key, 0));
}

std::string copyText(const CloudUserData& copy, const char* key, std::string fallback) {
    const auto it = copy.find(key);
    return it == copy.end() ? fallback : it->second;
}

void set(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void SyncProgress::onCreate() {
    state::setSyncPopup(this);
}

void SyncProgress::onDestroy() {
    if (state::syncPopup() == this) state::setSyncPopup(nullptr);
}

void SyncProgress::showPopup() {
    object().setActive(true);
}

void SyncProgress::onShow() {
    if (auto* p = panel()) p->setActive(false);
    invoke("OpenPanel", 0.1f, [this] {
        if (!GameConstan::syncAvailable || !GameConstan::tempReceivedResult) return;
        fill();
        if (auto* p = panel()) p->setActive(true);
    });
}

// The copy's own texts are shown as they came; the numbers were checked when the copy was found better.
void SyncProgress::fill() {
    const CloudUserData& copy = *GameConstan::tempReceivedResult;
    const std::string coins = deviceNumber(keys::kPlayerCoins), gems = deviceNumber(keys::kPlayerGems),
                      keysHeld = deviceNumber(keys::kNrCurrentKeys);
    set(coins1, coins);
    set(gems1, gems);
    set(level1, deviceNumber(keys::kLevels));
    set(key1, keysHeld);
    set(coins2, copyText(copy, "Coins", coins));
    set(gems2, copyText(copy, "Gems", gems));
    set(level2, copyText(copy, "Levels", ""));
    set(key2, copyText(copy, "NrCurrentKeys", keysHeld));
    set(date2, copyText(copy, "SavedDate", "Unknown"));
}

void SyncProgress::ButLoadFromCloud() {
    if (auto* p = panel()) p->setActive(false);
    GameConstan::SyncData(world());
    GameConstan::syncAvailable = false;
}

void SyncProgress::ButKeepLocal() {
    if (auto* p = panel()) p->setActive(false);
    GameConstan::ReplaceAllCloudData();
    GameConstan::syncAvailable = false;
    GameConstan::tempReceivedResult.reset();
}

engine::Object& buildSyncPopup(engine::Object& parent) {
    auto& popup = parent.createChild("SyncPopup");
    auto& sync = popup.add<SyncProgress>();
    auto& panel = popup.createChild("Panel");
    panel.size = {1100, 760};
    panel.add<engine::Image>("Popup/Sync", engine::Color{0.96f, 0.9f, 0.78f, 1});
    auto& title = panel.createChild("Title");
    title.localPosition = {0, 300, 0};
    title.size = {1000, 90};
    title.add<engine::Text>("", 56).setLocalizationKey("UI.Sync.Title");

    // Device on the left, cloud on the right; rows coins, gems, level, keys.
    engine::Ref<engine::Text>* columns[2][4] = {{&sync.coins1, &sync.gems1, &sync.level1, &sync.key1},
                                                {&sync.coins2, &sync.gems2, &sync.level2, &sync.key2}};
    static constexpr const char* kSides[2] = {"Device", "Cloud"};
    static constexpr const char* kRows[4] = {"Coins", "Gems", "Level", "Keys"};
    for (int side = 0; side < 2; ++side) {
        for (int row = 0; row < 4; ++row) {
            auto& t = panel.createChild(std::string(kSides[side]) + kRows[row]);
            t.localPosition = {side == 0 ? -260.0f : 260.0f, 170.0f - 90.0f * static_cast<float>(row), 0};
            t.size = {420, 70};
            *columns[side][row] = &t.add<engine::Text>("", 44);
        }
    }
    auto& date = panel.createChild("CloudDate");
    date.localPosition = {260, -200, 0};
    date.size = {420, 60};
    sync.date2 = &date.add<engine::Text>("", 36);

    auto button = [&](const char* name, float x, const char* key, void (SyncProgress::*choice)()) {
        auto& b = panel.createChild(name);
        b.localPosition = {x, -310, 0};
        b.size = {420, 110};
        b.add<engine::Image>(std::string("Button/") + name);
        auto& label = b.createChild("Label");
        label.size = {400, 90};
        label.add<engine::Text>("", 44).setLocalizationKey(key);
        b.add<engine::Button>().addListener([ref = engine::Ref<SyncProgress>(&sync), choice] {
            if (!ref) return;
            SoundManager::instance(ref->world()).SoundButtonClick();
            (ref.get()->*choice)();
        });
    };
    button("KeepLocal", -260, "UI.Sync.KeepLocal", &SyncProgress::ButKeepLocal);
    button("LoadFromCloud", 260, "UI.Sync.LoadFromCloud", &SyncProgress::ButLoadFromCloud);
    panel.setActive(false);
    popup.setActive(false);
    return popup;
}

}  // namespace game
