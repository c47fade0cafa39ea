// Layout factories of the level interface. Object fields take "@path" references; picture names and
// pool templates take plain text.
#include "game/level/hud/top_bar_layout.h"

#include "game/level/hud/coin_pile.h"
#include "game/level/hud/goal_popup.h"
#include "game/level/hud/level_popups.h"
#include "game/level/hud/top_bar.h"
#include "game/level/level_components_layout.h"

namespace game {
namespace {

using layout::Params;
using ObjectRef = engine::Ref<engine::Object>;

// A component on the referenced object; empty (the object logged by Params) when it is missing.
template <class T>
engine::Ref<T> part(const Params& p, std::string_view key) {
    // The lookup runs once, while the factory runs, so a component added to that object afterwards
    // is not picked up. The null test keeps get from being called on a missing object.
    engine::Object* o = p.object(key);
    return engine::Ref<T>(o ? o->get<T>() : nullptr);
}

// For fields that hold the object itself; a reference that resolves to nothing gives an empty
// handle, not a failure.
ObjectRef place(const Params& p, std::string_view key) {
    return ObjectRef(p.object(key));
}

// Shared by addTopBar and addGoalPopup, so both components read the same seven keys. Each field
// passes its present value as the fallback, so a layout that omits a key keeps the picture name
// already there.
void readIcons(const Params& p, GoalIcons& icons) {
    icons.peopleIco = p.string("peopleIco", icons.peopleIco);
    icons.timerIco = p.string("timerIco", icons.timerIco);
    icons.noAngryIco = p.string("noAngryIco", icons.noAngryIco);
    icons.noFireIco = p.string("noFireIco", icons.noFireIco);
    icons.heartIco = p.string("heartIco", icons.heartIco);
    icons.noTrashIco = p.string("noTrashIco", icons.noTrashIco);
    icons.dishIco = p.string("dishIco", icons.dishIco);
}

void addTopBar(engine::Object& o, const Params& p) {
    // The component is added first and filled through this reference; the click bindings at the
    // end need the same reference, as their handlers call methods on it.
    auto& bar = o.add<TopBar>();
    using Text = engine::Text;
    using Image = engine::Image;
    bar.txtXP = part<Text>(p, "txtXP");
    bar.txtCoins = part<Text>(p, "txtCoins");
    bar.txtCoinsXP = part<Text>(p, "txtCoinsXP");
    bar.txtCUS_NUM = part<Text>(p, "txtCUS_NUM");
    bar.txtTimer = part<Text>(p, "txtTimer");
    bar.idXP = p.integer("idXP");
    bar.imgCoin = part<Image>(p, "imgCoin");
    bar.imgXP = part<Image>(p, "imgXP");
    bar.iconCoins = part<Image>(p, "iconCoins");
    bar.iconFinish = part<Image>(p, "iconFinish");
    bar.imgStar1 = part<Image>(p, "imgStar1");
    bar.imgStar2 = part<Image>(p, "imgStar2");
    bar.imgStar3 = part<Image>(p, "imgStar3");
    bar.IconTimer = place(p, "IconTimer");
    bar.IconCus = place(p, "IconCus");
    bar.bg_iconFinish = place(p, "bg_iconFinish");
    bar.imgTimeProccess = part<Image>(p, "imgTimeProccess");
    bar.imgNumberCustomer = part<Image>(p, "imgNumberCustomer");
    bar.misson = place(p, "misson");
    bar.goldPopup = place(p, "goldPopup");
    bar.missonButton = place(p, "missonButton");
    bar.pasueButton = place(p, "pasueButton");
    readIcons(p, bar.icons);
    // This passes the current value as fallback, while levelsParticles below passes none.
    bar.starFull = p.string("starFull", bar.starFull);
    bar.levelsParticles = p.string("levelsParticles");
    // Two keys feed this one field. When a layout has both, comboMenu wins and comboGroup is not
    // read.
    bar.comboGroup = place(p, p.has("comboMenu") ? "comboMenu" : "comboGroup");
    bar.lvlVar = place(p, "lvlVar");
    bar.detailGoal1 = place(p, "detailGoal1");
    bar.detailGoal2 = place(p, "detailGoal2");
    bar.detailGoal3 = place(p, "detailGoal3");
    bar.detailsTab = place(p, "detailsTab");
    bar.cupcakeBut = place(p, "cupcakeBut");
    bar.foodJamCus = place(p, "foodJamCus");
    bar.dishDashDishes = place(p, "dishDashDishes");
    bar.weekendLoveHearts = place(p, "weekendLoveHearts");
    bar.foodJamCusNr = place(p, "foodJamCusNr");
    bar.dishDashDishesNr = place(p, "dishDashDishesNr");
    bar.weekendLoveHeartsNr = place(p, "weekendLoveHeartsNr");
    bar.tutorialBrightness = place(p, "tutorialBrightness");
    // Has to follow the assignment of missonButton above, because the button is read back from the
    // field here.
    bindClick(bar.missonButton.get(), bar, &TopBar::missonClick);
    // The details button has no field in TopBar; it is looked up only to receive its click.
    // Testing the key first leaves out the lookup for layouts without such a button.
    if (p.has("detailsButton")) bindClick(p.object("detailsButton"), bar, &TopBar::HideShowDetails);
    // A tap on the open mission panel closes it again.
    if (engine::Object* panel = bar.misson.get())
        if (panel != bar.missonButton.get())
            panel->add<ClickBinding>().handler = [ref = bar.misson] {
                // The handler keeps a handle, not the raw pointer, and resolves it at each tap, so
                // a panel destroyed in the meantime makes the tap do nothing. The outer test skips
                // a panel that is the mission button itself, which already has its click from
                // bindClick above.
                if (engine::Object* open = ref.get()) open->setActive(false);
            };
}

// Image and text fields take the component found on the referenced object, while the description,
// goal text and star goal fields keep the object itself. A layout reference for the first kind
// must therefore point at the exact object that carries the component, not at its parent.
void addGoalPopup(engine::Object& o, const Params& p) {
    auto& goal = o.add<GoalPopup>();
    using Text = engine::Text;
    using Image = engine::Image;
    goal.imgGoal1 = part<Image>(p, "imgGoal1");
    goal.imgFinish = part<Image>(p, "imgFinish");
    goal.imgIcon = part<Image>(p, "imgIcon");
    goal.imgPlus = part<Image>(p, "imgPlus");
    goal.desFinish = place(p, "desFinish");
    goal.desCoin = place(p, "desCoin");
    goal.desIcon = place(p, "desIcon");
    goal.levelText = part<Text>(p, "levelText");
    goal.goldText = part<Text>(p, "goldText");
    goal.finish = part<Text>(p, "finish");
    readIcons(p, goal.icons);
    goal.goalTxt1 = place(p, "goalTxt1");
    goal.goalTxt2 = place(p, "goalTxt2");
    goal.goalTxt3 = place(p, "goalTxt3");
    goal.star1Goal = place(p, "star1Goal");
    goal.star2Goal = place(p, "star2Goal");
    goal.star3Goal = place(p, "star3Goal");
    // The tutorial must already be on its object when this factory runs, or the handle stays
    // empty.
    goal.tutorial = part<LevelTutorial>(p, "tutorial");
}

void addCoinPile(engine::Object& o, const Params& p) {
    auto& pile = o.add<CoinsEffect>();
    pile.id = p.integer("id");
    pile.bonus = p.integer("bonus");
    // Read with templateName, unlike bonusFx below, which is taken as a plain string.
    pile.StarEffect = p.templateName("StarEffect");
    pile.Topbar = place(p, "Topbar");
    pile.spawnpoint = place(p, "spawnpoint");
    pile.bonusFx = p.string("bonusFx");
}

void addStarFlight(engine::Object& o, const Params& p) {
    auto& star = o.add<StarEffect>();
    // No fallback is passed for speed, whereas time and swing keep the component's own defaults
    // when their keys are absent.
    star.speed = p.number("speed");
    star.time = p.number("time", star.time);
    star.swing = p.number("swing", star.swing);
}

void addCombo(engine::Object& o, const Params& p) {
    auto& combo = o.add<ComboController>();
    combo.textCoin = part<engine::Text>(p, "textCoin");
    combo.textCombo = part<engine::Text>(p, "textCombo");
    combo.numberCoins = p.integer("numberCoins");
    // The key is spelled as the field is, so layouts must use this spelling.
    combo.conbo = place(p, "conbo");
}

void addHappy(engine::Object& o, const Params& p) {
    auto& happy = o.add<ExpressionsController>();
    happy.ExpressImage = part<engine::Image>(p, "ExpressImage");
    happy.numberCoinText = part<engine::Text>(p, "numberCoinText");
    happy.coinImage = part<engine::Image>(p, "coinImage");
    // The one field here that takes a list of values instead of a single one.
    happy.happyTxt = p.list("happyTxt");
    happy.actualHappy = place(p, "actualHappy");
    happy.StarPartical = p.string("StarPartical");
    happy.expressions = p.integer("expressions");
}

}  // namespace

// Ties each component name used in layouts to its factory. Renaming a string here breaks the
// layouts that use it, even though the C++ type name may stay the same.
void registerLevelUiComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("TopBar", addTopBar);
    registry.registerComponent("GoalPopup", addGoalPopup);
    registry.registerComponent("CoinsEffect", addCoinPile);
    registry.registerComponent("StarEffect", addStarFlight);
    // With a single field to fill, this factory is written in place instead of as a named
    // function.
    registry.registerComponent("BonusController", [](engine::Object& o, const Params& p) {
        o.add<BonusController>().textCoin = part<engine::Text>(p, "textCoin");
    });
    registry.registerComponent("ComboController", addCombo);
    registry.registerComponent("ExpressionsController", addHappy);
}

}  // namespace game
