// The sync popup's panel and its two choices.
#include "game/services/sync_progress.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/world.h"
#include "game/services/cloud_backend.h"
#include "game/state/game_constan.h"
#include "game/state/sound.h"

namespace game {
namespace {

// A key the store does not hold reads as "0".
std::string deviceNumber(std::string_view key) {
    return std::to_string(state::store().getInt(key, 0));
}

// The fallback is used when the key is absent; a key that is there with an empty text gives that
// empty text.
std::string copyText(const CloudUserData& copy, const char* key, std::string fallback) {
    const auto it = copy.find(key);
    return it == copy.end() ? fallback : it->second;
}

// The copy's own "SavedDate"; else the day of its last upload that every write carries; else unknown.
std::string copyDate(const CloudUserData& copy) {
    // Unlike copyText, an empty date counts as missing here, so the lookup moves on to the last
    // upload's day.
    if (const auto it = copy.find("SavedDate"); it != copy.end() && !it->second.empty()) return it->second;
    if (const auto it = copy.find(std::string(kLastSavedKey)); it != copy.end())
        if (const auto day = dayOfLastSave(it->second)) return shortDate(*day);
    return engine::Text::localized("UI.Sync.Unknown");
}

void set(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void SyncProgress::onCreate() {
    // Registers the popup as the hook through which other code can reach showPopup.
    state::setSyncPopup(this);
}

void SyncProgress::onDestroy() {
    // Gives up the hook only while it still points here, so destroying an old popup does not
    // unhook a newer one that has already registered.
    if (state::syncPopup() == this) state::setSyncPopup(nullptr);
}

void SyncProgress::showPopup() {
    object().setActive(true);
}

// The popup object carries the shade: with no copy waiting, or once a choice is made, it goes too, so
// nothing is left over the map.
void SyncProgress::onShow() {
    if (auto* p = panel()) p->setActive(false);
    // The copy is checked when the delay ends, not when the popup shows, so one that arrives or is
    // dropped within the 0.1 s is still taken into account.
    invoke("OpenPanel", 0.1f, [this] {
        if (!GameConstan::syncAvailable || !GameConstan::tempReceivedResult) {
            object().setActive(false);
            return;
        }
        // The texts are filled while the panel is still hidden, so the player does not see values
        // from an earlier opening.
        fill();
        if (auto* p = panel()) p->setActive(true);
    });
}

// The copy's own texts are shown as they came; the numbers were checked when the copy was found better.
void SyncProgress::fill() {
    // Needs a waiting copy, since the result is dereferenced without a test; onShow checks for one
    // just before calling. Coins, gems and keys missing from the copy fall back to the device's:
    // with 120 coins here and no "Coins" in the copy, both columns read 120. A missing level stays
    // blank instead.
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
    set(date2, copyDate(copy));
}

// The popup is hidden before SyncData applies the copy. syncAvailable is lowered afterwards, so
// showing the popup again ends with it hiding itself at the 0.1 s check.
void SyncProgress::ButLoadFromCloud() {
    if (auto* p = panel()) p->setActive(false);
    object().setActive(false);
    GameConstan::SyncData(world());
    GameConstan::syncAvailable = false;
}

// The opposite choice: the device's progress replaces the cloud's. Both the flag and the copy are
// then dropped, so the popup has nothing left to offer.
void SyncProgress::ButKeepLocal() {
    if (auto* p = panel()) p->setActive(false);
    object().setActive(false);
    GameConstan::ReplaceAllCloudData();
    GameConstan::syncAvailable = false;
    GameConstan::tempReceivedResult.reset();
}

engine::Object& buildSyncPopup(engine::Object& parent) {
    // Dark ink on the beige panel; the shade over the map makes the popup modal.
    const engine::Color ink{0.23f, 0.16f, 0.06f, 1}, heading{0.45f, 0.2f, 0.05f, 1};
    auto& popup = parent.createChild("SyncPopup");
    popup.size = {1920, 1080};
    popup.raycastTarget = true;
    popup.add<engine::Image>("Popup/Shade", engine::Color{0, 0, 0, 0.6f});
    auto& sync = popup.add<SyncProgress>();
    // The panel has to stay the popup's first child, because SyncProgress::panel() finds it by
    // that position.
    auto& panel = popup.createChild("Panel");
    panel.size = {1100, 780};
    panel.add<engine::Image>("Popup/Sync", engine::Color{0.96f, 0.9f, 0.78f, 1});
    // With a null key the text stays empty for fill() to write; with a key it is a fixed,
    // localized label. The reference it returns lets the caller make the text bold or keep it in
    // one of the popup's fields.
    auto label = [&](const char* name, engine::Vec3 at, engine::Vec2 size, float font, const char* key,
                     engine::Color color) -> engine::Text& {
        auto& o = panel.createChild(name);
        o.localPosition = at;
        o.size = size;
        auto& t = o.add<engine::Text>("", font);
        t.color = color;
        if (key) t.setLocalizationKey(key);
        return t;
    };
    label("Title", {0, 320, 0}, {1000, 80}, 52, "UI.Sync.Title", heading).bold = true;

    // Row names on the left, this device's values in the middle, the cloud's on the right.
    constexpr float kLabelX = -330, kDeviceX = 40, kCloudX = 360, kTopRow = 140, kRowGap = 80;
    label("DeviceHeading", {kDeviceX, 230, 0}, {300, 60}, 40, "UI.Sync.Device", heading).bold = true;
    label("CloudHeading", {kCloudX, 230, 0}, {300, 60}, 40, "UI.Sync.Cloud", heading).bold = true;
    // Pointers to the popup's own fields, so the loop below can set them. The order within a side
    // has to match kRows and kRowKeys, and the sides have to match kSides, or values land beside
    // the wrong label.
    engine::Ref<engine::Text>* columns[2][4] = {{&sync.coins1, &sync.gems1, &sync.level1, &sync.key1},
                                                {&sync.coins2, &sync.gems2, &sync.level2, &sync.key2}};
    static constexpr const char* kSides[2] = {"Device", "Cloud"};
    static constexpr const char* kRows[4] = {"Coins", "Gems", "Level", "Keys"};
    static constexpr const char* kRowKeys[4] = {"UI.Sync.Coins", "UI.Sync.Gems", "UI.Sync.Level",
                                                "UI.Sync.Keys"};
    for (int row = 0; row < 4; ++row) {
        // The rows sit at y 140, 60, -20 and -100.
        const float y = kTopRow - kRowGap * static_cast<float>(row);
        label((std::string(kRows[row]) + "Label").c_str(), {kLabelX, y, 0}, {340, 64}, 38, kRowKeys[row],
              ink);
        for (int side = 0; side < 2; ++side)
            *columns[side][row] = &label((std::string(kSides[side]) + kRows[row]).c_str(),
                                         {side == 0 ? kDeviceX : kCloudX, y, 0}, {300, 64}, 40, nullptr, ink);
    }
    // One more step down, at 140 - 320 = -180. This row has a value on the cloud side alone.
    const float dateY = kTopRow - kRowGap * 4;
    label("SavedLabel", {kLabelX, dateY, 0}, {340, 60}, 34, "UI.Sync.Saved", ink);
    sync.date2 = &label("CloudDate", {kCloudX, dateY, 0}, {300, 60}, 34, nullptr, ink);

    // Both buttons share one y and differ in x: centres at -260 and 260 leave a gap of 100 between
    // buttons 420 wide.
    auto button = [&](const char* name, float x, const char* key, void (SyncProgress::*choice)()) {
        auto& b = panel.createChild(name);
        b.localPosition = {x, -300, 0};
        b.size = {420, 110};
        b.raycastTarget = true;
        b.add<engine::Image>(std::string("Button/") + name);
        auto& text = b.createChild("Label");
        text.size = {400, 90};
        auto& t = text.add<engine::Text>("", 40);
        t.color = engine::Color{0.23f, 0.13f, 0, 1};
        t.bold = true;
        t.setLocalizationKey(key);
        // The listener holds a Ref, not the plain pointer, so a click that comes after the popup
        // is gone does nothing.
        b.add<engine::Button>().addListener([ref = engine::Ref<SyncProgress>(&sync), choice] {
            if (!ref) return;
            SoundManager::instance(ref->world()).SoundButtonClick();
            (ref.get()->*choice)();
        });
    };
    button("KeepLocal", -260, "UI.Sync.KeepLocal", &SyncProgress::ButKeepLocal);
    button("LoadFromCloud", 260, "UI.Sync.LoadFromCloud", &SyncProgress::ButLoadFromCloud);
    panel.setActive(false);
    // The popup starts hidden so that showPopup has a change to make; that show is what runs
    // onShow and its check for a copy.
    popup.setActive(false);
    return popup;
}

}  // namespace game
