// A small level interface scene: a top bar with its texts, fills and icons, the goal popup flying to it,
// four counter slots with coin piles, and pool templates for the star flight, tip, combo badge, happy popup
// and particle burst. A level controller sits on a hidden object only to carry the mode flags and the
// popup holder, so no customers spawn. No gtest here, so the benchmark builds the same scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/world.h"
#include "game/level/game_manage.h"
#include "game/level/hud/coin_pile.h"
#include "game/level/hud/goal_popup.h"
#include "game/level/hud/level_popups.h"
#include "game/level/hud/top_bar.h"
#include "game/level/level_flags.h"

namespace level_ui_test {

using engine::Object;
using engine::Ref;

// Stands in for the tutorial and records each step with the game time at which it was asked for,
// so a test can check both the order and the moment.
class FakeTutorial : public game::LevelTutorial {
  public:
    std::vector<std::pair<double, int>> steps;  // game time, step
    void SetStep(int step) override { steps.emplace_back(world().time().time, step); }
};

// Handles to the parts that tests and benchmarks need. The build functions below fill them, and
// some pass them on: the places found while building the top bar become the targets of the goal
// popup and the coin piles.
struct UiScene {
    Ref<game::GameManage> gm;
    Ref<game::TopBar> bar;
    Ref<game::GoalPopup> goal;
    Ref<FakeTutorial> tutorial;
    Ref<Object> goalObject, coinPlace, finishPlace, iconPlace, counter;
    std::vector<Ref<game::CoinsEffect>> piles;
};

inline constexpr int kUiScene = 3;
// Pool template names. The components are given these same strings, so a template and its user
// stay matched as long as both go through the constant.
inline constexpr const char* kStar = "StarFlight";
inline constexpr const char* kTip = "TipPopup";
inline constexpr const char* kCombo = "ComboBadge";
inline constexpr const char* kHappy = "HappyPopup";
inline constexpr const char* kBurst = "LevelBurst";
// Shared by the top bar and the goal popup, so both draw the same picture for a goal. The values
// are positional and must keep the order of the fields in GoalIcons.
inline const game::GoalIcons kIcons{"People", "Timer", "NoAngry", "NoFire", "Heart", "NoTrash", "Dish"};

// Text child of a parent, returned as its component.
inline engine::Text& textChild(Object& parent, const std::string& name, const std::string& text = {},
                               float size = 36) {
    // The box is 400 wide and one and a half times the font size high, so the default 36 gives 54.
    Object& o = parent.createChild(name);
    o.size = {400, size * 1.5f};
    return o.add<engine::Text>(text, size);
}
inline engine::Image& imageChild(Object& parent, const std::string& name, const std::string& sprite,
                                 engine::Vec2 size = {80, 80}) {
    Object& o = parent.createChild(name);
    o.size = size;
    return o.add<engine::Image>(sprite);
}
// A rough layout, so a shot of the scene reads.
inline Object& at(Object& o, float x, float y) {
    // Relative to the parent, with z set to 0. The object is returned so that a call can wrap
    // createChild and still hand on the new child.
    o.localPosition = {x, y, 0};
    return o;
}

// Each callback furnishes the object the pool passes in. The templates have to be registered
// before a component asks for one by name.
inline void registerTemplates(engine::World& w) {
    w.pool().registerTemplate(kStar, [](Object& holder) {
        // The flying star is a child of the pooled object, so its picture and its StarEffect sit
        // one level down and not on the holder itself.
        auto& star = holder.createChild("Star");
        star.add<engine::Image>("Star");
        star.add<game::StarEffect>().time = 0.8f;
    });
    w.pool().registerTemplate(kTip, [](Object& o) {
        auto& tip = o.add<game::BonusController>();
        tip.textCoin = Ref<engine::Text>(textChild(o, "Text"));
    });
    w.pool().registerTemplate(kCombo, [](Object& o) {
        auto& combo = o.add<game::ComboController>();
        // The picture is a child of its own, which lets conbo refer to it separately from the two
        // texts.
        auto& badge = o.createChild("Badge");
        badge.add<engine::Image>("Combo");
        combo.conbo = Ref<Object>(badge);
        combo.textCoin = Ref<engine::Text>(textChild(o, "Coins"));
        combo.textCombo = Ref<engine::Text>(textChild(o, "Count"));
    });
    w.pool().registerTemplate(kHappy, [](Object& o) {
        auto& happy = o.add<game::ExpressionsController>();
        // Three text keys to choose from. The line that shows one starts with an empty text.
        happy.happyTxt = {"UI.Happy1", "UI.Happy2", "UI.Happy3"};
        auto& line = o.createChild("Line");
        line.add<engine::Text>();
        happy.actualHappy = Ref<Object>(line);
        happy.numberCoinText = Ref<engine::Text>(textChild(o, "Coins", "+3"));
    });
    // Not looping, so a burst plays through once instead of running on.
    w.pool().registerTemplate(kBurst, [](Object& o) { o.add<engine::ParticleEffect>().loop = false; });
}

// Has to run before the goal popup and the counter are built, because it sets coinPlace,
// finishPlace and iconPlace, which they copy.
inline void buildTopBar(engine::World& w, Object& level, UiScene& out) {
    Object& top = w.create("TopBar", &level);
    top.localPosition = {0, 460, 0};
    auto& bar = top.add<game::TopBar>();
    out.bar = Ref<game::TopBar>(bar);
    bar.icons = kIcons;
    bar.starFull = "StarFull";
    bar.levelsParticles = kBurst;

    Object& goalGroup = at(top.createChild("Goal"), -300, 0);
    bar.imgCoin = Ref<engine::Image>(imageChild(goalGroup, "GoalBar", "Bar", {400, 40}));
    // Starts empty, to be filled as progress is made.
    bar.imgCoin->setFill(0);
    auto& progress = textChild(goalGroup, "Progress", {}, 72);  // drawn over the bar
    // Font size 72 at half scale reads as 36. Code that animates this text has to return to 0.5
    // and not to 1, or it would end up twice as large.
    progress.object().localScale = {0.5f, 0.5f, 0.5f};
    bar.txtCoins = Ref<engine::Text>(progress);
    bar.iconCoins = Ref<engine::Image>(imageChild(goalGroup, "GoalIcon", "Coin"));
    at(bar.iconCoins->object(), -260, 0);
    // The goal icon is the target for two flights: the popup's goal picture and the coins from the
    // piles.
    out.coinPlace = Ref<Object>(bar.iconCoins->object());
    bar.imgStar1 = Ref<engine::Image>(imageChild(goalGroup, "Star1", "StarEmpty"));
    bar.imgStar2 = Ref<engine::Image>(imageChild(goalGroup, "Star2", "StarEmpty"));
    bar.imgStar3 = Ref<engine::Image>(imageChild(goalGroup, "Star3", "StarEmpty"));
    at(bar.imgStar1->object(), 40, 40);
    at(bar.imgStar2->object(), 100, 40);
    at(bar.imgStar3->object(), 200, 40);

    Object& cus = at(top.createChild("Customers"), 200, 0);
    bar.IconCus = Ref<Object>(cus);
    bar.txtCUS_NUM = Ref<engine::Text>(textChild(cus, "Count"));
    bar.imgNumberCustomer = Ref<engine::Image>(imageChild(cus, "CustomerBar", "Bar", {160, 20}));
    at(bar.imgNumberCustomer->object(), 0, -40);
    // The target is the whole customer group, not its text or bar.
    out.finishPlace = Ref<Object>(cus);
    Object& timer = at(top.createChild("Timer"), 450, 0);
    // Hidden at first. The bar keeps a reference to it and so can show it in a level that runs on
    // time.
    timer.setActive(false);
    bar.IconTimer = Ref<Object>(timer);
    bar.txtTimer = Ref<engine::Text>(textChild(timer, "Seconds"));
    bar.imgTimeProccess = Ref<engine::Image>(imageChild(timer, "TimerBar", "Bar", {160, 20}));
    at(bar.imgTimeProccess->object(), 0, -40);
    Object& badge = at(top.createChild("FailBadge"), 650, 0);
    // Hidden like the timer, yet it also serves as the place the popup's fail icon flies to, so
    // its position matters even while it is off.
    badge.setActive(false);
    bar.bg_iconFinish = Ref<Object>(badge);
    bar.iconFinish = Ref<engine::Image>(imageChild(badge, "Icon", "None"));
    out.iconPlace = Ref<Object>(badge);

    // The trailing underscore keeps the name apart from the level parameter. The text sits
    // directly on this object, because lvlVar refers to an object and not to a text.
    auto& level_ = at(top.createChild("Level"), -800, 0);
    level_.add<engine::Text>();
    bar.lvlVar = Ref<Object>(level_);
    Object& details = at(top.createChild("Details"), -300, -120);
    // The thresholds start closed, with their three texts spread at -100, 0 and 100.
    details.setActive(false);
    bar.detailsTab = Ref<Object>(details);
    bar.detailGoal1 = Ref<Object>(at(textChild(details, "Goal1").object(), -100, 0));
    bar.detailGoal2 = Ref<Object>(textChild(details, "Goal2").object());
    bar.detailGoal3 = Ref<Object>(at(textChild(details, "Goal3").object(), 100, 0));
    Object& hint = top.createChild("BrightnessHint");
    hint.setActive(false);
    bar.tutorialBrightness = Ref<Object>(hint);
    Object& mission = top.createChild("Mission");
    mission.setActive(false);
    bar.misson = Ref<Object>(mission);

    Object& combo = at(top.createChild("Combo"), -300, -70);
    // The parts are told apart by index: child 3 is the fill and child 4 the marker, as in the
    // restaurant layout. Adding or reordering children would shift both.
    for (int i = 0; i < 5; ++i) {
        Object& part = combo.createChild("Part" + std::to_string(i));
        if (i == 3) {
            part.size = {300, 16};
            part.add<engine::Image>("Bar").setFill(0);
        }
    }
    bar.comboGroup = Ref<Object>(combo);

    // Builds one hidden event badge and stores it and its number label in the two fields passed by
    // reference. The half-second clip is registered under the name the top bar declares for it, so
    // the bar can play it on any of the three.
    const auto eventBadge = [&](const char* name, Ref<Object>& field, Ref<Object>& label) {
        Object& b = top.createChild(name);
        b.setActive(false);
        b.add<engine::Animator>().addClip(game::TopBar::kEventClip, 0.5f);
        field = Ref<Object>(b);
        label = Ref<Object>(textChild(b, "Nr").object());
    };
    eventBadge("FoodJam", bar.foodJamCus, bar.foodJamCusNr);
    eventBadge("DishDash", bar.dishDashDishes, bar.dishDashDishesNr);
    eventBadge("WeekendLove", bar.weekendLoveHearts, bar.weekendLoveHeartsNr);
}

inline void buildGoalPopup(engine::World& w, Object& level, UiScene& out) {
    Object& popup = w.create("GoalPopup", &level);
    // Starts well above the top bar, which sits at 460, and tilted by 10 degrees, so a test can
    // see the popup move and straighten.
    popup.localPosition = {0, 900, 0};
    popup.localRotation = -10;
    popup.size = {900, 600};
    popup.add<engine::Image>("Popup");
    auto& goal = popup.add<game::GoalPopup>();
    out.goal = Ref<game::GoalPopup>(goal);
    out.goalObject = Ref<Object>(popup);
    goal.icons = kIcons;
    Object& icons = at(popup.createChild("Icons"), 0, 150);
    goal.imgGoal1 = Ref<engine::Image>(imageChild(icons, "Goal", "Coin"));
    goal.imgFinish = Ref<engine::Image>(imageChild(icons, "Limit", "People"));
    at(goal.imgGoal1->object(), -120, 0);
    goal.imgFinish->object().localPosition = {60, 0, 0};
    goal.imgPlus = Ref<engine::Image>(imageChild(icons, "Plus", "Plus"));
    goal.imgIcon = Ref<engine::Image>(imageChild(icons, "Fail", "NoAngry"));
    at(goal.imgPlus->object(), 140, 0);
    at(goal.imgIcon->object(), 220, 0);
    goal.levelText = Ref<engine::Text>(textChild(popup, "Level"));
    at(goal.levelText->object(), 0, 250);
    goal.goldText = Ref<engine::Text>(textChild(popup, "GoalValue"));
    at(goal.goldText->object(), 0, 60);
    goal.finish = Ref<engine::Text>(textChild(popup, "Limit"));
    at(goal.finish->object(), 60, 100);
    // The three lines start with the placeholder "scene", so a test can tell a line that was
    // written from one that was left alone.
    goal.goalTxt1 = Ref<Object>(at(textChild(popup, "Line1", "scene").object(), 0, -40));
    goal.goalTxt2 = Ref<Object>(at(textChild(popup, "Line2", "scene").object(), 0, -110));
    goal.goalTxt3 = Ref<Object>(at(textChild(popup, "Line3", "scene").object(), 0, -180));
    goal.star1Goal = Ref<Object>(popup.createChild("Mark1"));
    goal.star2Goal = Ref<Object>(popup.createChild("Mark2"));
    goal.star3Goal = Ref<Object>(popup.createChild("Mark3"));
    // Copies of the places set by buildTopBar. Built in the other order, these would be empty
    // references.
    goal.desCoin = out.coinPlace;
    goal.desFinish = out.finishPlace;
    goal.desIcon = out.iconPlace;
}

inline void buildCounter(engine::World& w, Object& level, UiScene& out) {
    Object& counter = w.create("Counter", &level);
    counter.localPosition = {0, -100, 0};
    out.counter = Ref<Object>(counter);
    for (int i = 0; i < 4; ++i) {
        Object& slot = counter.createChild("Slot" + std::to_string(i));
        // Slots stand 300 apart and centred: -450, -150, 150 and 450.
        slot.localPosition.x = -450.0f + 300.0f * static_cast<float>(i);
        Object& pile = slot.createChild("Coins");
        pile.size = {120, 80};
        pile.add<engine::Image>("Coin");
        // Hidden before its component is added, so the pile is not on show while its effect names
        // and target are still unset.
        pile.setActive(false);
        auto& coins = pile.add<game::CoinsEffect>();
        coins.StarEffect = kStar;
        coins.bonusFx = kTip;
        coins.Topbar = out.coinPlace;
        // Added in slot order, so index i in piles is the pile of Slot i.
        out.piles.emplace_back(coins);
    }
}

// The scene; configure adjusts the controller's mode flags before anything shows.
inline void registerUiScene(engine::World& w, UiScene& out,
                            std::function<void(game::GameManage&)> configure = {}) {
    registerTemplates(w);
    // The builder holds out by reference, so out must live as long as the world can load this
    // scene. The configure function is copied and can be used again on a reload.
    w.scenes().add(kUiScene, "level-ui", [&out, configure](Object& root) {
        // Clears the handles of an earlier load. Without it a second load would append to piles
        // and leave eight entries, the first four pointing at old objects.
        out = {};
        engine::World& world = root.world();
        Object& level = world.create("Level", &root);
        Object& controller = world.create("Controller", &level);
        controller.setActive(false);  // carries the flags; never starts a level
        auto& gm = controller.add<game::GameManage>();
        out.gm = Ref<game::GameManage>(gm);
        // The order is fixed: the popup and the counter use places set by the bar, and the
        // controller below needs the finished popup, bar and piles.
        buildTopBar(world, level, out);
        buildGoalPopup(world, level, out);
        buildCounter(world, level, out);
        auto& core = controller.add<game::RestaurantCore>();
        core.goldPopup = out.goalObject;
        gm.restaurantCore = Ref<game::RestaurantCore>(core);
        gm.topBar = Ref<game::LevelTopBar>(*out.bar);
        gm.combo = kCombo;
        // Keeps the slot order, so gm.coins and out.piles agree index by index.
        for (auto& p : out.piles) gm.coins.emplace_back(p->object());
        // Placed on the level and not on the controller, which is inactive.
        out.tutorial = Ref<FakeTutorial>(level.add<FakeTutorial>());
        // Runs last, so it can override anything wired above. The check is needed because calling
        // an empty std::function throws.
        if (configure) configure(gm);
    });
}

}  // namespace level_ui_test
