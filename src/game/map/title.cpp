// Title scene.
#include "game/map/title.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "game/layout/layout_build.h"
#include "game/level/effects/level_effects.h"
#include "game/map/load_data.h"
#include "game/map/scene_numbers.h"
#include "game/map/set_data.h"
#include "game/services/notifications_manager.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"

namespace game {

// Builds the title scene and handles its menu. registerTitleScene hands buildTitle to the scene
// list; when run, it puts the map loader, the menu and the start logic on one canvas, then adds
// the pictures, the buttons and two parts read from layout files. Button listeners reach these
// components through Refs. Each start of MenuController adds one to the stored open count, so
// loading the title again within one run counts too.
void MenuController::onStart() {
    state::addStored(keys::kNumberOpenGame, 1);
}

void MenuController::ClickUnlock() {
    const bool was = statusBtnUnlockAllLevel;
    statusBtnUnlockAllLevel = !statusBtnUnlockAllLevel;
    if (nameBtnUnlockAll) nameBtnUnlockAll->text = was ? "Close All Level" : "Unlock All Level";
    GameSetting::unlock_aLl_level = !was;
}

void MenuController::cancelButton() {
    SoundManager::instance(world()).SoundButtonClick();
}

namespace {

// Adds a child whose position is relative to the parent, and returns it so that the caller can
// attach a button or a label.
engine::Object& picture(engine::Object& parent, const char* name, const char* sprite, engine::Vec3 at,
                        engine::Vec2 size) {
    auto& o = parent.createChild(name);
    o.localPosition = at;
    o.size = size;
    o.add<engine::Image>(sprite);
    return o;
}

// The text box is 1000 wide and one and a half times the text size high, so size 140 gives a
// height of 210. Returns the text itself, for callers that set its style or keep a Ref to it.
engine::Text& label(engine::Object& parent, const char* name, const char* text, engine::Vec3 at, float size) {
    auto& o = parent.createChild(name);
    o.localPosition = at;
    o.size = {1000, size * 1.5f};
    return o.add<engine::Text>(text, size);
}

void buildTitle(engine::Object& root) {
    auto& canvas = root.createChild("Canvas");
    auto& map = canvas.add<LoadData>();
    map.MAP_NR = 0;
    // Lists the tables from 1 up to and including kRestaurantCount; 0 is this map's own number and
    // gets no table.
    for (int r = 1; r <= kRestaurantCount; ++r) map.upgradeTables.push_back(r);
    auto& menu = canvas.add<MenuController>();
    // Each app start schedules the reminders and the come-back series.
    addNotificationManager(canvas);
    auto& setData = canvas.add<SetData>();
    setData.Canvas = engine::Ref<engine::Object>(canvas);

    picture(canvas, "Background", "Background/Title", {0, 0, 0}, {1920, 1080});
    label(canvas, "Logo", "Kitchora", {0, 330, 0}, 140).bold = true;
    label(canvas, "Tagline", "Cook fast, serve happy", {0, 210, 0}, 44).color = {1, 0.95f, 0.8f, 1};
    picture(canvas, "Burger", "Food/Burger", {-420, 20, 0}, {220, 180});
    picture(canvas, "HotDog", "Food/HotDog", {0, 20, 0}, {240, 120});
    picture(canvas, "Drink", "Food/Drink", {420, 20, 0}, {130, 200});

    auto& play = picture(canvas, "Play", "Button/Play", {0, -260, 0}, {420, 160});
    label(play, "Label", "Play", {0, 0, 0}, 72).bold = true;
    auto& squash = play.add<MyClickAnim>();
    auto& playButton = play.add<engine::Button>();
    // Play has two separate listeners, this one for the press animation and the next for starting
    // the game. Each checks its Ref, so either can work without the other.
    playButton.addListener([ref = engine::Ref<MyClickAnim>(&squash)] {
        if (ref) ref->VibrateAnimThis();
    });
    playButton.addListener([ref = engine::Ref<SetData>(&setData)] {
        if (ref) ref->StartGame();
    });

    auto& toggle = picture(canvas, "UnlockAll", "Button/UnlockAll", {-760, -470, 0}, {300, 80});
    auto& toggleText = label(toggle, "Label", "Unlock All Level", {0, 0, 0}, 28);
    // ClickUnlock rewrites this label, so the menu needs the Ref before the button can be pressed.
    menu.nameBtnUnlockAll = engine::Ref<engine::Text>(toggleText);
    toggle.add<engine::Button>().addListener([ref = engine::Ref<MenuController>(&menu)] {
        if (ref) ref->ClickUnlock();
    });
    // The reset button with its confirmation.
    if (layout::LoadResult reset = layout::LayoutLoader().load("shared/reset_game.json"); reset.ok()) {
        layout::buildLayout(*reset.layout, canvas, layout::componentRegistry());
    } else {
        // A layout that fails to load costs the title only that part; the error is logged and
        // building goes on.
        engine::log::error("layout ", reset.error->describe(), "; the title shows no reset button");
    }
    // The press ripple; its start tells the levels whether the screen is a tablet's.
    if (layout::LoadResult touch = layout::LayoutLoader().load("shared/touch_effects.json"); touch.ok()) {
        layout::buildLayout(*touch.layout, canvas, layout::componentRegistry());
    } else {
        engine::log::error("layout ", touch.error->describe(), "; the title shows no press ripple");
    }
    // Opening every level is a developer's tool: players of a release build never see it.
#ifdef NDEBUG
    toggle.setActive(false);
#endif
}

}  // namespace

void registerTitleScene(engine::World& world) {
    // Passes the function without calling it, so the objects are made when the scene is built.
    // Loading kTitle after a reset goes through this entry.
    world.scenes().add(scenes::kTitle, "Title", buildTitle);
}

}  // namespace game
