// Loading overlay.
#include "game/map/loading_animation.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/tween.h"
#include "game/level/game_manage.h"
#include "game/map/scene_loader.h"
#include "game/state/sound.h"

namespace game {

// Records the resting places that Animation() slides back to. An empty item slot still gets a 0,
// so itemHomeY_ and item keep matching indexes, and clearing first lets this run again without
// doubling the list.
void LoadingAnimation::onCreate() {
    if (disk) diskHomeX_ = disk->localPosition.x;
    itemHomeY_.clear();
    for (const auto& i : item) itemHomeY_.push_back(i ? i->localPosition.y : 0);
}

void LoadingAnimation::onShow() {
    SoundManager::instance(world()).SoundButtonClick();
    if (GameManage* gm = GameManage::instance.get()) {
        engine::Object& level = gm->object();
        // At most the first ten children are taken: a level with 14 keeps its last four as they
        // are, one with 6 gives up all six.
        const std::size_t n = std::min<std::size_t>(kLevelChildrenHidden, level.childCount());
        // Taken before hiding anything: a hidden part's handlers may send pooled objects (check marks,
        // coins) back to the pool, which changes the level's child list under the walk.
        std::array<engine::Ref<engine::Object>, kLevelChildrenHidden> parts{};
        for (std::size_t i = 0; i < n; ++i) parts[i] = level.child(i);
        for (const auto& ref : parts) {
            engine::Object* part = ref.get();
            // Not the part of the level the overlay itself was put under: hiding that would hide the overlay.
            if (!part || part->parent() != &level) continue;
            if (part != &object() && !object().isDescendantOf(*part)) part->setActive(false);
        }
    }
    // Looked up by path and outside the level check, so it is hidden even when no level is
    // running.
    if (engine::Object* firework = world().find(kFireworkPath)) firework->setActive(false);
    if (animateOnShow) beginAnimLoading();
}

// Repeating calls outlive a hidden object; a parked overlay must not keep playing its sound.
void LoadingAnimation::onHide() {
    // The name must match the one given to invokeRepeating in beginAnimLoading(). Only the repeat
    // stops here; tweens already started are not cancelled.
    cancelInvoke("Animation");
}

void LoadingAnimation::onFrame() {
    loadingTxt = sliderText ? engine::Ref<engine::Text>(sliderText->get<engine::Text>()) : nullptr;
    if (!loadingTxt) return;
    // Compared first, so the key is set only when it differs rather than on every frame.
    if (loadingTxt->localizationKey() != kWordKey) loadingTxt->setLocalizationKey(kWordKey);
    // Ping-pong between 0 and 1 on the game clock: fades in and out over two seconds.
    const double phase = std::fmod(world().time().time, 2.0);
    // At 7.5 s the phase is 1.5, which gives an alpha of 0.5 on the way down.
    loadingTxt->color.a = static_cast<float>(phase <= 1 ? phase : 2 - phase);
}

// The first round is played directly because the repeat waits kRepeat (3 s) before its first call.
// The bar is started once and does not restart with the later rounds.
void LoadingAnimation::beginAnimLoading() {
    Animation();
    invokeRepeating("Animation", kRepeat, kRepeat, [this] { Animation(); });
    animSlider();
}

// Fills the bar from 0 to kSliderEnd over timeLoad seconds, then leaves it at 97%.
void LoadingAnimation::animSlider() {
    world().tweens().value(object(), 0, kSliderEnd, timeLoad,
                           [self = engine::Ref<LoadingAnimation>(this)](float v) {
                               if (self) self->changeVals(v);
                           });
}

// Bar and number are each optional. The percentage is cut, not rounded: 0.678 shows as 67%.
void LoadingAnimation::changeVals(float val) {
    if (slider) slider->setFill(val);
    if (percentText)
        if (auto* t = percentText->get<engine::Text>())
            t->text = std::to_string(static_cast<int>(val * 100)) + "%";
}

void LoadingAnimation::Animation() {
    SoundManager::PlaySound(object(), kSound);
    object().setPosition({0, 0, 0});
    auto& tweens = world().tweens();
    if (disk) {
        // Put at the start by hand, since the tween is given only its target and duration.
        disk->localPosition.x = kDiskStartX;
        tweens.moveLocalX(*disk, diskHomeX_, kSlideTime);
    }
    if (itemHomeY_.size() != item.size()) onCreate();
    const engine::Ref<LoadingAnimation> self(this);
    for (std::size_t i = 0; i < item.size(); ++i) {
        if (!item[i]) continue;
        // Raised at once, before the delay, so each picture waits at the top until its turn.
        item[i]->localPosition.y = kItemStartY;
        // Three pictures start at 0.5, 0.7 and 0.9 s, and the last lands at 1.3 s. Up to eleven
        // slots land within the 3 s repeat; a twelfth would still be falling when the next round
        // resets it.
        tweens.moveLocalY(*item[i], itemHomeY_[i], kSlideTime)
            .delay(kFirstDrop + kDropGap * static_cast<float>(i))
            .onComplete([self] {
                if (self) self->completeAnimation();
            });
    }
}

void registerLoadingOverlay(engine::World& world) {
    world.pool().registerTemplate(std::string(kLoadingOverlayTemplate), [](engine::Object& root) {
        root.size = {1920, 1080};
        auto& shade = root.createChild("Shade");
        shade.size = {1920, 1080};
        shade.add<engine::Image>("Background/Loading", engine::Color{0.12f, 0.16f, 0.24f, 0.92f});

        auto& anim = root.add<LoadingAnimation>();
        anim.timeLoad = 1.2f;
        anim.animateOnShow = true;

        auto& disk = root.createChild("Disk");
        // This x is the disk's resting place, the end of its slide from kDiskStartX.
        disk.localPosition = {0, 120, 0};
        disk.size = {220, 220};
        disk.add<engine::Image>("Plate/Loading");
        anim.disk = engine::Ref<engine::Object>(disk);

        const char* foods[] = {"Food/Burger", "Food/HotDog", "Food/Drink"};
        for (int i = 0; i < 3; ++i) {
            auto& it = root.createChild("Item" + std::to_string(i));
            // Gives x of -260, 0 and 260; the y of 120 is the height each picture drops to.
            it.localPosition = {-260.0f + 260.0f * static_cast<float>(i), 120, 0};
            it.size = {150, 130};
            it.add<engine::Image>(foods[i]);
            anim.item.emplace_back(it);
        }

        auto& track = root.createChild("SliderTrack");
        track.localPosition = {0, -160, 0};
        track.size = {700, 44};
        track.add<engine::Image>("Bar/LoadingTrack", engine::Color{0.25f, 0.3f, 0.35f, 1});

        auto& bar = root.createChild("Slider");
        bar.localPosition = {0, -160, 0};
        bar.size = {700, 44};
        auto& fill = bar.add<engine::Image>("Bar/Loading");
        fill.setFill(0);
        // The reference is to the fill image, not the track, so changeVals() moves only the
        // coloured part.
        anim.slider = engine::Ref<engine::Image>(fill);

        auto& text = root.createChild("SliderText");
        text.localPosition = {0, -260, 0};
        text.size = {700, 80};
        text.add<engine::Text>("Loading...", 56).bold = true;
        anim.sliderText = engine::Ref<engine::Object>(text);

        auto& percent = root.createChild("PercentText");
        // Same place and size as the bar, so the number lies over it.
        percent.localPosition = {0, -160, 0};
        percent.size = {700, 44};
        percent.add<engine::Text>("0%", 34).bold = true;
        anim.percentText = engine::Ref<engine::Object>(percent);
    });
}

}  // namespace game
