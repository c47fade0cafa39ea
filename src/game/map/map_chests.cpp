// Map chests, restaurant gates and event chests.
#include "game/map/map_chests.h"

#include "engine/animator.h"
#include "engine/world.h"
#include "game/map/gates.h"
#include "game/map/gift_box.h"
#include "game/state/game_constan.h"
#include "game/state/sound.h"

namespace game {
namespace {

platform::Store& store() {
    return state::store();
}

int highestUnlocked() {
    return store().getInt(keys::kLevels, 0);
}

template <class Chest>
void bindTap(engine::Button* button, Chest* chest, void (Chest::*tap)()) {
    if (!button) return;
    button->addListener([ref = engine::Ref<Chest>(chest), tap] {
        if (Chest* c = ref.get()) (c->*tap)();
    });
}

}  // namespace

const std::string& MapChest::openedKey() const {
    // Built once per id: chests ask it every few frames while shown.
    if (keyId_ != idPlayerPref || key_.empty()) {
        key_ = keys::mapChestBoxId(idPlayerPref);
        keyId_ = idPlayerPref;
    }
    return key_;
}

bool MapChest::opened() const {
    return store().getInt(openedKey(), 0) == 1;
}

void MapChest::markOpened() {
    store().setInt(openedKey(), 1);
}

void MapChest::onStart() {
    check();
    // One repeating call rather than one made anew each time: a long road holds many chests.
    invokeRepeating("check", kCheckPeriod, kCheckPeriod, [this] { runCheck(); });
}

void MapChest::runCheck() {
    // Scrolled out of view it waits for its next turn in view: a long road's many chests then cost only the
    // shown ones', and what it reads (its flag, the highest level) changes by taps on what shows.
    if (!object().culled()) check();
    // A chest that has been hidden stops checking.
    if (!isShown()) cancelInvoke("check");
}

void MapChest::drawReady(bool ready) {
    engine::Object* picture = actualChest ? actualChest.get() : &object();
    picture->localScale = engine::Vec3::one() * (ready ? 1.0f : kNotReadyScale);
    if (auto* image = picture->get<engine::Image>()) image->color.a = ready ? 1.0f : kNotReadyAlpha;
}

void MapChest::openNotReady(int level) {
    engine::Object* popup = rewardNotReadyPopup.get();
    if (!popup) return;
    if (auto* notReady = popup->get<MyRewardNotReady>()) {
        notReady->unlockRestaurant = 0;
        notReady->OpenRewardNotReady(level);
    }
    popup->setActive(true);
}

void MapChest::showReward() {
    engine::Object* popup = rewardPopup.get();
    if (!popup) return;
    popup->setActive(true);
    popup->localScale = engine::Vec3::one();
}

std::string MapChest::describe() const {
    return opened() ? "opened" : "closed";
}

void MyMapChestBox::onStart() {
    if (isUnlockRestaurant)
        bindTap(ownButton(), this, &MyMapChestBox::CheckIfCanUnlockRestaurant);
    else
        bindTap(ownButton(), this, &MyMapChestBox::OpenChest);
    MapChest::onStart();
}

void MyMapChestBox::setPicture(const std::string& sprite) {
    if (!actualChest || sprite.empty()) return;
    if (auto* image = actualChest->get<engine::Image>()) image->sprite = sprite;
}

void MyMapChestBox::hideOpenGate() {
    if (!restaurantOpen(unlockRestaurant)) return;
    object().setActive(false);
    markOpened();
}

void MyMapChestBox::check() {
    if (actualChest && world().device().memoryMB() <= kLowMemoryMB)
        if (auto* animator = actualChest->get<engine::Animator>()) animator->setEnabled(false);
    if (!opened()) {
        setPicture(chestClosed);
        if (isUnlockRestaurant) hideOpenGate();
    } else if (isUnlockRestaurant) {
        // A gate marked opened while its restaurant is still locked stays.
        hideOpenGate();
    } else {
        setPicture(chestOpen);
        object().setActive(false);
    }
    if (!isUnlockRestaurant) drawReady(highestUnlocked() >= unlockLvl);
}

void MyMapChestBox::OpenChest() {
    if (highestUnlocked() < unlockLvl) {
        openNotReady(unlockLvl);
        return;
    }
    if (opened()) return;
    setPicture(chestOpen);
    if (actualChest)
        if (auto* animator = actualChest->get<engine::Animator>()) animator->play(kOpenAnimation);
    markOpened();
    showReward();
    if (engine::Button* own = ownButton()) own->interactable = false;
    if (openSuccessfulAnim) openSuccessfulAnim->setActive(true);
    if (SoundManager* s = SoundManager::instance()) s->Sound_BuyTime();
}

void MyMapChestBox::CheckIfCanUnlockRestaurant() {
    const int n = unlockRestaurant;
    if (syncKeysHeld() < GameConstan::keysForRestaurant(n)) {
        engine::Object* popup = rewardNotReadyPopup.get();
        if (!popup) return;
        popup->setActive(true);
        if (auto* notReady = popup->get<MyRewardNotReady>()) {
            notReady->unlockRestaurant = n;
            notReady->OpenRewardNotReady(n);
        }
        return;
    }
    if (engine::Object* popup = rewardPopup.get()) {
        // The box reads its values when it shows, so they go in first.
        if (auto* gift = popup->get<myRewardsGems>()) {
            gift->unlockRestaurant = n;
            gift->nextCustomGemValue = giftGemValue;
        }
        popup->setActive(true);
        popup->localScale = engine::Vec3::one();
    }
    markOpened();
    GameConstan::UnlockRestaurant(n);
    object().setActive(false);
    if (MapControllerHook* m = map()) m->CheckUnlockedRestaurantsLevels();
}

void MyMapEventChestBox::onStart() {
    bindTap(ownButton(), this, &MyMapEventChestBox::OpenChest);
    MapChest::onStart();
}

bool MyMapEventChestBox::ready() const {
    MapControllerHook* m = map();
    if (!m) return false;
    const Mode mode = m->mapMode();
    if (mode == Mode::Main || mode == Mode::Infinity) return false;
    return store().getInt(keys::modeLevels(mode), 0) >= unlockEventLvl;
}

void MyMapEventChestBox::check() {
    if (opened()) object().setActive(false);
    drawReady(ready());
}

void MyMapEventChestBox::OpenChest() {
    if (!ready()) {
        openNotReady(unlockEventLvl);
        return;
    }
    if (opened()) return;
    showReward();
    markOpened();
    object().setActive(false);
}

}  // namespace game
