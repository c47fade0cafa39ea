// The sandbox scene: pictures, texts, a clock and a button that bounces and clicks.
#include "game/sandbox.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "engine/tween.h"

namespace game {
namespace {

using engine::Vec3;

// Builds a demonstration scene of pictures, texts, a looping clock and a button that responds to
// clicks. registerSandboxScene hands the world a function that lays everything out under one
// canvas, using picture and label, which return what they made so the caller can go on setting it
// up. After that the scene runs by callbacks: ClockLoop restarts its own tween, and the button's
// listener starts the bounce, the sound, the burst and the new count.
engine::Object& picture(engine::Object& parent, const char* name, const char* sprite, Vec3 at,
                        engine::Vec2 size) {
    auto& o = parent.createChild(name);
    o.localPosition = at;
    o.size = size;
    o.add<engine::Image>(sprite);
    return o;
}

engine::Text& label(engine::Object& parent, const char* name, const char* text, Vec3 at, float size) {
    auto& o = parent.createChild(name);
    o.localPosition = at;
    // The height follows the font size, 144 for the title's 96; the width is 900 whatever the
    // text.
    o.size = {900, size * 1.5f};
    auto& t = o.add<engine::Text>(text, size);
    return t;
}

// Keeps the sandbox clock going round, so a screenshot shows a partial fill.
class ClockLoop : public engine::Component {
  public:
    void onStart() override { lap(); }
    // One lap empties the picture and fills it over 4 seconds, then its completion starts the
    // next. An object without an Image ends the loop quietly.
    void lap() {
        auto* img = object().get<engine::Image>();
        if (!img) return;
        img->setFill(0);
        world()
            .tweens()
            .fillTo(object(), 1, 4)
            .onComplete([this, self = engine::Ref<engine::Component>(this)] {
                // The tween may finish after the component is gone; the Ref is then empty and no
                // new lap starts.
                if (self) lap();
            });
    }
    [[nodiscard]] const char* typeName() const override { return "ClockLoop"; }
};

}  // namespace

void registerSandboxScene(engine::World& world) {
    world.scenes().add(kSandboxScene, "Sandbox", [](engine::Object& root) {
        auto& canvas = root.createChild("Canvas");
        picture(canvas, "Background", "Background/Sandbox", {0, 0, 0}, {1920, 1080});
        label(canvas, "Title", "Kitchora", {0, 430, 0}, 96).bold = true;
        label(canvas, "Hint", "Tap the button", {0, 330, 0}, 40).color = {1, 0.93f, 0.7f, 1};

        picture(canvas, "Burger", "Food/Burger", {-560, 60, 0}, {220, 180});
        picture(canvas, "HotDog", "Food/HotDog", {-280, 60, 0}, {240, 120});
        picture(canvas, "Drink", "Food/Drink", {280, 60, 0}, {130, 200});
        auto& clock = picture(canvas, "Clock", "Clock/Round", {560, 60, 0}, {180, 180});
        // The radial method makes the fill that ClockLoop drives sweep round like a clock hand.
        clock.get<engine::Image>()->fillMethod = engine::FillMethod::Radial;
        clock.get<engine::Image>()->color = {0.35f, 0.85f, 0.35f, 1};
        clock.add<ClockLoop>();

        auto& customer = picture(canvas, "Customer", "Customer/Idle", {0, 80, 0}, {200, 300});
        auto& anim = customer.add<engine::Animator>();
        anim.addClip("Move", 0.8f);
        // Has to match the name of the clip added just above.
        anim.defaultState = "Move";

        auto& button = picture(canvas, "Button", "Button/Play", {0, -300, 0}, {360, 140});
        auto& caption = label(button, "Label", "Play", {0, 0, 0}, 56);
        caption.bold = true;
        button.add<TapCounter>();
        auto& sound = button.add<engine::AudioSource>();
        sound.mixerGroup = "isSound";
        auto& burst = button.add<engine::ParticleEffect>();
        // Neither shown nor looped by itself, the burst appears only when the click listener plays
        // it.
        burst.playOnShow = false;
        burst.loop = false;
        burst.duration = 0.25f;
        burst.rate = 120;
        burst.color = {1, 0.85f, 0.3f, 1};
        auto& counter = label(canvas, "Taps", "Taps: 0", {0, -440, 0}, 44);

        auto& btn = button.add<engine::Button>();
        // The button, sound, burst and btn belong to the object that owns this listener, so plain
        // references do. The counter is a separate object and is held by a Ref that is tested
        // before use.
        btn.addListener([&button, &sound, &burst, counter = engine::Ref<engine::Text>(&counter), &btn] {
            auto& tweens = button.world().tweens();
            // The press bounce: squash up quickly, settle back.
            auto up = tweens.scaleTo(button, Vec3{1.15f, 1.1f, 1}, 0.15f).ease(engine::Ease::InSine);
            auto down = tweens.scaleTo(button, Vec3::one(), 0.1f).ease(engine::Ease::OutSine);
            // Run in turn, the two take 0.25 seconds; started together they would both be setting
            // the button's scale.
            engine::sequence({up, down});
            sound.playOneShot("Sounds/tap", 1);
            burst.play();
            // The number comes from the Button's own click count, not from the TapCounter on the
            // same object.
            if (counter) counter->text = "Taps: " + std::to_string(btn.clicks());
        });
    });
}

}  // namespace game
