// Layout factories of the level scene. Object fields take "@path" references, pool templates and
// pictures plain text. Screens whose layout names no fields find their parts by the names the shared
// popups use, so a popup file stays short.
#include "game/layout/level_components_layout.h"

#include <array>
#include <string>

#include "engine/audio.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/text.h"
#include "game/customers/separation.h"
#include "game/level/effects/level_effects.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/end/game_lost.h"
#include "game/level/end/game_win.h"
#include "game/level/end/level_end_services.h"
#include "game/level/game_manage.h"
#include "game/level/hud/pause_popup.h"
#include "game/level/level_hooks.h"
#include "game/level/need_buy_cus.h"
#include "game/map/scene_loader.h"
#include "game/state/sound.h"

namespace game {

// Does nothing while restaurantCore is unset, so a button in a layout that names no core can be
// clicked harmlessly.
void PauseButton::Pause() {
    if (RestaurantCore* core = restaurantCore.get()) core->PauseGame();
}

// The core is looked up here and not in the factory: addPauseButton stores only the holder object,
// because that object's RestaurantCore may not have been added yet while the layout is still being
// built. A restaurantCore that is already set is kept.
void PauseButton::onStart() {
    if (!restaurantCore)
        if (engine::Object* holder = restaurantCoreObject.get())
            restaurantCore = engine::Ref<RestaurantCore>(holder->get<RestaurantCore>());
    if (auto* button = object().get<engine::Button>())
        button->addListener([self = engine::Ref<PauseButton>(this)] {
            // The listener holds a Ref and checks it on each click instead of capturing a raw
            // this, so a click that comes when the Ref no longer resolves is ignored.
            if (PauseButton* b = self.get()) b->Pause();
        });
}

// Runs the bindings queued by lateRef, in the order they were queued. Each step runs once, since
// the queue is emptied before the first one is called.
void LateReferences::onCreate() {
    // The steps are moved to a local first, so a step that touches the member list cannot
    // invalidate the loop. A step queued during the run stays in the member and is not run by this
    // pass.
    auto run = std::move(steps);
    // A moved-from vector is valid but its contents are unspecified; clear() makes it surely
    // empty.
    steps.clear();
    for (auto& step : run) step();
}

// Attaches the stored handler once the object starts. Factories can therefore add a ClickBinding
// to an object whose engine::Button does not exist yet; only a button still absent at this point
// is reported.
void ClickBinding::onStart() {
    auto* button = object().get<engine::Button>();
    if (!button) {
        engine::log::warn(object().name(), " has a click handler but no button");
        return;
    }
    // An empty handler is skipped silently, so the button never gets a listener that would throw
    // when called.
    if (handler) button->addListener(handler);
}

namespace {

using layout::Params;
using ObjectRef = engine::Ref<engine::Object>;
using ObjectList = std::vector<ObjectRef>;

// The referenced object; absent keys read as null without a log line.
engine::Object* find(const Params& p, std::string_view key) {
    return p.has(key) ? p.object(key) : nullptr;
}

// The named parameter, else the conventional path below the object (no log when that is absent too).
engine::Object* placeOr(const Params& p, engine::Object&, std::string_view key, std::string_view path) {
    return p.objectOr(key, path);
}

// Gives a null Ref both when the object is not found and when it is found without a T, with no log
// line of its own for either. Code using the field has to test it.
template <class T>
engine::Ref<T> partOr(const Params& p, engine::Object& self, std::string_view key, std::string_view path) {
    engine::Object* o = placeOr(p, self, key, path);
    return engine::Ref<T>(o ? o->get<T>() : nullptr);
}

// A component of a referenced object, bound into `field` once every factory has run.
template <class T>
void lateRef(LateReferences& late, const Params& p, std::string_view key, engine::Ref<T>& field,
             const engine::Ref<engine::Component>& owner) {
    // The holder object is resolved at once, but its component is only fetched inside the queued
    // step. An absent reference queues nothing and leaves the field as it was.
    ObjectRef holder = p.ref(key);
    if (!holder) return;
    // The key is copied into a std::string because the string_view may point to text that is gone
    // when the step runs. The field is captured by reference, so it is only usable as long as the
    // component that contains it exists.
    late.steps.push_back([holder, &field, owner, key = std::string(key)] {
        // owner is the component that holds the field. Without this test, a step running after
        // that component was destroyed would write into freed memory.
        if (!owner || !holder) return;
        T* t = holder->get<T>();
        if (!t) engine::log::warn(holder->name(), " has no component for ", key);
        field = engine::Ref<T>(t);
    });
}

// Plain values and object references are filled in immediately; the two component references at
// the end go through LateReferences, as their components may be added by factories that run later.
void addGameManage(engine::Object& o, const Params& p) {
    auto& late = o.add<LateReferences>();
    auto& gm = o.add<GameManage>();
    // Passing the field's current value as the fallback keeps the component's own default when the
    // layout leaves the key out. The event flags below pass no fallback and use the one of p.flag.
    gm.Restaurant_NR = p.integer("Restaurant_NR", gm.Restaurant_NR);
    gm.christmasEvent = p.flag("christmasEvent");
    gm.easterEvent = p.flag("easterEvent");
    gm.halloweenEvent = p.flag("halloweenEvent");
    gm.thanksgivingEvent = p.flag("thanksgivingEvent");
    gm.springEvent = p.flag("springEvent");
    gm.infinityMode = p.flag("infinityMode");
    gm.myConditionDelay = p.flag("myConditionDelay", gm.myConditionDelay);
    gm.startCusSpawnDelay = p.integer("startCusSpawnDelay", gm.startCusSpawnDelay);
    gm.boughtExtraMax = p.integer("boughtExtraMax", gm.boughtExtraMax);

    // Each row ties a field to the layout key of the same spelling. A new object reference needs
    // only a row here, but renaming a key breaks the layouts that use it.
    const std::pair<ObjectRef*, const char*> single[] = {
        {&gm.Item1, "Item1"},
        {&gm.Item2, "Item2"},
        {&gm.Item3, "Item3"},
        {&gm.Item4, "Item4"},
        {&gm.Item5, "Item5"},
        {&gm.Item6, "Item6"},
        {&gm.Item7, "Item7"},
        {&gm.Item8, "Item8"},
        {&gm.Item9, "Item9"},
        {&gm.aragazSteak, "aragazSteak"},
        {&gm.aragazSausage, "aragazSausage"},
        {&gm.clock2, "clock2"},
        {&gm.clock2_empty, "clock2_empty"},
        {&gm.clock2_full, "clock2_full"},
        {&gm.ClockMachine, "ClockMachine"},
        {&gm.ClockCoke, "ClockCoke"},
        {&gm.Soda, "Soda"},
        {&gm.RecycleBin, "RecycleBin"},
        {&gm.Background, "Background"},
        {&gm.closed, "closed"},
        {&gm.reminderDish1, "reminderDish1"},
        {&gm.reminderDish2, "reminderDish2"},
        {&gm.backgroundMusic, "backgroundMusic"},
    };
    for (const auto& [field, key] : single) *field = p.ref(key);

    const std::pair<ObjectList*, const char*> lists[] = {
        {&gm.Round_Pan, "Round_Pan"},
        {&gm.Square_Pan, "Square_Pan"},
        {&gm.ListDish_Bugger, "ListDish_Bugger"},
        {&gm.ListDish_Hotdog, "ListDish_Hotdog"},
        {&gm.Clock_Round, "Clock_Round"},
        {&gm.Clock_Square, "Clock_Square"},
        {&gm.pizzaPreOven, "pizzaPreOven"},
        {&gm.Fried, "Fried"},
        {&gm.ClockCokeUp1, "ClockCokeUp1"},
        {&gm.ClockCokeUp2, "ClockCokeUp2"},
        {&gm.Meat, "Meat"},
        {&gm.Sausage, "Sausage"},
        {&gm.Bugger, "Bugger"},
        {&gm.Hotdog, "Hotdog"},
        {&gm.Coke1, "Coke1"},
        {&gm.Coke2, "Coke2"},
        {&gm.Coke3, "Coke3"},
        {&gm.ListOrders, "ListOrders"},
        {&gm.Spawnpoints, "Spawnpoints"},
        {&gm.coins, "coins"},
        {&gm.boosterNoFire, "boosterNoFire"},
        {&gm.boosterDoubleGains, "boosterDoubleGains"},
    };
    for (const auto& [field, key] : lists) *field = p.refs(key);

    // Read as plain strings, unlike the lists above, whose entries are resolved to scene objects
    // by p.refs.
    gm.customers = p.list("customers");
    const std::pair<std::string*, const char*> templates[] = {
        {&gm.smokeCooking, "smokeCooking"},
        {&gm.smokeBurnt, "smokeBurnt"},
        {&gm.combo, "combo"},
        {&gm.finishedBurgerDish, "finishedBurgerDish"},
        {&gm.finishedHotdogDish, "finishedHotdogDish"},
        {&gm.finishedSodaDish, "finishedSodaDish"},
        {&gm.finishedFriesDish, "finishedFriesDish"},
        {&gm.loadingPrefab, "loadingPrefab"},
    };
    for (const auto& [field, key] : templates) *field = p.templateName(key);

    // Shared by both late steps so they can tell whether gm, which contains the fields they write,
    // still exists.
    const engine::Ref<engine::Component> owner(&gm);
    lateRef(late, p, "restaurantCore", gm.restaurantCore, owner);
    lateRef(late, p, "topBar", gm.topBar, owner);
    // The hub finds the controller on its own object and plugs itself in as its effects.
    o.add<LevelEffectsHub>();
}

void addStationPictures(engine::Object& o, const Params& p) {
    auto& pics = o.add<StationPictures>();
    // Indexes count from 0 but layout keys from 1: itemLvls[0] is read from "item1Lvls",
    // itemLvls[1] from "item2Lvls". The size of itemLvls decides how many keys are read.
    for (std::size_t i = 0; i < pics.itemLvls.size(); ++i)
        pics.itemLvls[i] = p.list("item" + std::to_string(i + 1) + "Lvls");
    pics.aragazSteakLvls = p.list("aragazSteakLvls");
    pics.aragazSausageLvls = p.list("aragazSausageLvls");
    pics.drinkGlassLvls = p.list("drinkGlassLvls");
    pics.drinkGlassEmptyLvls = p.list("drinkGlassEmptyLvls");
    pics.friesServed = p.list("friesServed");
    // Banners draw the ordered drink and side as whole pictures from the controller's object: the same
    // sets, beside the whole dishes the scene may carry there.
    auto* whole = o.get<BurgersManualAddition>();
    // A component already on the object is reused, so pictures it was given earlier are kept and
    // no second one is added.
    if (!whole) whole = &o.add<BurgersManualAddition>();
    // The glass list alone decides for both sets. If it is empty, glasses and fries are both
    // copied from pics; if it has entries, neither is touched. This must come after pics has been
    // filled above.
    if (whole->drinkGlassLvls.empty()) {
        whole->drinkGlassLvls = pics.drinkGlassLvls;
        whole->friesServed = pics.friesServed;
    }
}

void addListOrder(engine::Object& o, const Params& p) {
    auto& slot = o.add<ListOrder>();
    slot.Coins = ObjectRef(placeOr(p, o, "Coins", "@./Coins"));
}

// The screens are kept as object references, so the components on them need not exist yet. Only
// the mission text is resolved to its component here.
void addRestaurantCore(engine::Object& o, const Params& p) {
    auto& core = o.add<RestaurantCore>();
    core._gameWin = p.ref("_gameWin");
    core._gameLose = p.ref("_gameLose");
    core.goldPopup = p.ref("goldPopup");
    core._CusBuy = p.ref("_CusBuy");
    core._CusBuyTime = p.ref("_CusBuyTime");
    core.popupPause = p.ref("popupPause");
    core._textMissionDone = p.component<engine::Text>("_textMissionDone");
}

void addPauseButton(engine::Object& o, const Params& p) {
    o.add<PauseButton>().restaurantCoreObject = p.ref("restaurantCore");
}

void addPausePopup(engine::Object& o, const Params& p) {
    auto& pause = o.add<PauseGameControll>();
    pause.loadingPref = p.templateName("loadingPref", std::string(kLoadingOverlayTemplate));
    // Has to be read before the quit button is bound below: the choice between asking and leaving
    // at once is made there, a single time, and setting lostHeart later does not change the
    // handler.
    pause.lostHeart = p.ref("lostHeart");
    pause.vibrationOnPref = p.ref("vibrationOnPref");
    pause.vibrationOffPref = p.ref("vibrationOffPref");
    pause.txtColorBg = p.component<engine::Text>("txtColorBg");
    pause.txtColorTable = p.component<engine::Text>("txtColorTable");
    bindClick(placeOr(p, o, "continue", "@./Panel/Continue"), pause, &PauseGameControll::ContinusGame);
    // Quit asks through the leave-level popup; a popup without one leaves at once.
    bindClick(placeOr(p, o, "quit", "@./Panel/Quit"), pause,
              pause.lostHeart ? &PauseGameControll::ClickBackMap : &PauseGameControll::BackWorldMap);
    bindClick(placeOr(p, o, "restart", "@./Panel/Restart"), pause, &PauseGameControll::ResetGame);
    bindClick(placeOr(p, o, "vibration", "@./Panel/Vibration"), pause, &PauseGameControll::VibrationOnOff);
    // This handler acts on the level controller and not on the popup. It captures nothing and
    // looks up GameManage::instance on each click, so it does nothing when there is no controller.
    if (engine::Object* music = placeOr(p, o, "music", "@./Panel/ButtonSound"))
        music->add<ClickBinding>().handler = [] {
            if (GameManage* gm = GameManage::instance.get()) gm->toggleMusic();
        };
    // Builds one theme arrow: table selects which of the two colours changes, direction is handed
    // on to the popup. The stored handler keeps the direction pointer, so callers must pass text
    // that outlives the popup, such as the string literals below.
    const auto arrow = [&](std::string_view key, std::string_view path, bool table, const char* direction) {
        engine::Object* button = placeOr(p, o, key, path);
        // A popup without this arrow is valid; the arrow is skipped and the others are still
        // bound.
        if (!button) return;
        // Everything is captured by value, since the locals of this factory are gone by the time
        // of a click. A click on tableNext, for example, ends in ChangeColorTable("next").
        button->add<ClickBinding>().handler = [ref = engine::Ref<PauseGameControll>(&pause), table,
                                               direction] {
            if (PauseGameControll* popup = ref.get())
                table ? popup->ChangeColorTable(direction) : popup->ChangeColorBackground(direction);
        };
    };
    arrow("bgPrev", "@./Panel/ThemeBg/Prev", false, "prev");
    arrow("bgNext", "@./Panel/ThemeBg/Next", false, "next");
    arrow("tablePrev", "@./Panel/ThemeTable/Prev", true, "prev");
    arrow("tableNext", "@./Panel/ThemeTable/Next", true, "next");
}

// One component serves two offers, told apart by kind. The buttons are looked up with find, so
// they have no conventional path and the layout must name them.
void addNeedBuyCus(engine::Object& o, const Params& p) {
    auto& offer = o.add<NeedBuyCus>();
    const std::string kind = p.string("kind", "customers");
    if (kind != "customers" && kind != "time")
        engine::log::warn(p.file(), ": NeedBuyCus kind ", kind, " is unknown");
    // Only the exact word "time" selects the time offer. A misspelt kind such as "tiem" is logged
    // above and then handled as a customers offer, with buy bound to NeedCusbuy. The flag must be
    // set before that binding reads it.
    offer.timeOffer = kind == "time";
    offer.txtPrice = p.component<engine::Text>("txtPrice");
    offer.txtSpoon = p.component<engine::Text>("txtSpoon");
    offer.txtCoins = p.component<engine::Text>("txtCoins");
    offer.txtShort = p.component<engine::Text>("txtShort");
    offer.LoadBar = p.component<engine::Image>("LoadBar");
    offer.icon = p.component<engine::Image>("icon");
    offer.heartIco = p.string("heartIco", offer.heartIco);
    offer.dishIco = p.string("dishIco", offer.dishIco);
    offer.GameLost = p.ref("GameLost");
    bindClick(find(p, "buy"), offer, offer.timeOffer ? &NeedBuyCus::NeedTimeBuy : &NeedBuyCus::NeedCusbuy);
    bindClick(find(p, "quit"), offer, &NeedBuyCus::Quit);
    // The video button is optional: without the key bindClick is not called at all, whereas buy
    // and quit are passed on even when they are null.
    if (p.has("watch")) bindClick(find(p, "watch"), offer, &NeedBuyCus::WatchVideo);
}

void addGameWin(engine::Object& o, const Params& p) {
    auto& win = o.add<GameWin>();
    // Stars are numbered from 0. A missing one is not stored as null but left out, so the list
    // closes up: without imgStar1, imgStar2 lands at index 1.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        if (engine::Object* star = placeOr(p, o, "imgStar" + n, "@./Panel/imgStar" + n))
            win.imgStar.emplace_back(star);
    }
    win.txtCoins = partOr<engine::Text>(p, o, "txtCoins", "@./Panel/txtCoins");
    win.btnGreat = ObjectRef(placeOr(p, o, "btnGreat", "@./Panel/btnGreat"));
    win.crossPromo = ObjectRef(placeOr(p, o, "crossPromo", "@./CrossPromo"));
    win.particalStar = p.templateName("particalStar", "StarEffect");
    win.loadingPrefab = p.templateName("loadingPrefab", std::string(kLoadingOverlayTemplate));
    win.soundWin = p.string("soundWin", win.soundWin);
    win.soundCrowdWin = p.string("soundCrowdWin", win.soundCrowdWin);
    // An AudioSource already on the object is reused, which keeps its settings; one is added only
    // if there is none.
    win.audio = engine::Ref<engine::AudioSource>(
        o.get<engine::AudioSource>() ? o.get<engine::AudioSource>() : &o.add<engine::AudioSource>());
    bindClick(win.btnGreat.get(), win, &GameWin::GameWinNext);

    // The panels the win sequence shows; each is found by its conventional name below the screen.
    const std::pair<ObjectRef*, const char*> panels[] = {
        {&win.littleStar, "Panel/LittleStar"},   {&win.fireWorkAnimation, "FireWork"},
        {&win.ending1, "Panel/Ending1"},         {&win.ending2, "Panel/Ending2"},
        {&win.ending3, "Panel/Ending3"},         {&win.quizPanel, "QuizPanel"},
        {&win.bonus0, "Panel/Bonuses/Bonus0"},   {&win.bonus1, "Panel/Bonuses/Bonus1"},
        {&win.bonus2, "Panel/Bonuses/Bonus2"},   {&win.bonus3, "Panel/Bonuses/Bonus3"},
        {&win.stars3Bonus, "Stars3Bonus"},       {&win.rays, "Stars3Bonus/Rays"},
        {&win.stars3Congrats, "Stars3Congrats"}, {&win.stars3FirstTryCongrats, "Stars3FirstTryCongrats"},
        {&win.charCongrats, "CharCongrats"},
    };
    // The key is the last part of the path: "Panel/Bonuses/Bonus0" gives key "Bonus0" and fallback
    // "@./Panel/Bonuses/Bonus0". For "FireWork" rfind returns npos, and npos + 1 wraps to 0, so
    // the whole name is the key. Last parts must therefore stay unique within the table.
    for (const auto& [field, path] : panels) {
        const std::string name = path;
        const std::string key = name.substr(name.rfind('/') + 1);
        *field = ObjectRef(placeOr(p, o, key, "@./" + name));
    }
    // These keys follow the field names and not the last path part, because all the paths end in
    // "Text" and would share one key.
    win.bon1_txt = partOr<engine::Text>(p, o, "bon1_txt", "@./Panel/Bonuses/Bonus1/Text");
    win.bon2_txt = partOr<engine::Text>(p, o, "bon2_txt", "@./Panel/Bonuses/Bonus2/Text");
    win.bon3_txt = partOr<engine::Text>(p, o, "bon3_txt", "@./Panel/Bonuses/Bonus3/Text");
    win.charCongratsText = partOr<engine::Text>(p, o, "charCongratsText", "@./CharCongrats/Text");
    win.imgPrizes3StarsFirstTry = p.list("imgPrizes3StarsFirstTry");
    // The doubling's own video, on the screen's object, when no advert controller takes it.
    win.doubleRewards =
        engine::Ref<DoubleRewards>(o.get<DoubleRewards>() ? o.get<DoubleRewards>() : &o.add<DoubleRewards>());
    bindClick(placeOr(p, o, "double", "@./Panel/Ending2/Double"), win, &GameWin::DoubleEarningsBut);
    bindClick(placeOr(p, o, "quiz", "@./Panel/Ending3/Quiz"), win, &GameWin::QuizBut);
}

void addGameLost(engine::Object& o, const Params& p) {
    auto& lost = o.add<GameLost>();
    lost.txtConis = partOr<engine::Text>(p, o, "txtConis", "@./Panel/txtConis");
    lost.lostRewards = partOr<engine::Text>(p, o, "lostRewards", "@./Panel/lostRewards");
    lost.loadingPrefab = p.templateName("loadingPrefab", std::string(kLoadingOverlayTemplate));
    lost.audio = engine::Ref<engine::AudioSource>(
        o.get<engine::AudioSource>() ? o.get<engine::AudioSource>() : &o.add<engine::AudioSource>());
    lost.LoadBar = partOr<engine::Image>(p, o, "LoadBar", "@./Panel/Progress/Fill");
    // Row 1 the goal, row 2 the fail condition: background, icon, and the mark holder with its two marks.
    using Keys = std::array<const char*, 5>;  // background, icon, mark holder, missed mark, met mark
    // Fills one condition row. With n = 2 the background falls back to the Image on
    // "@./Panel/Row2" itself, the icon to "@./Panel/Row2/Icon" and the met mark to
    // "@./Panel/Row2/Marks/Met". The order of keys must match the order of the output references.
    const auto row = [&](int n, const Keys& keys, engine::Ref<engine::Image>& bg,
                         engine::Ref<engine::Image>& icon, ObjectRef& marks, ObjectRef& missed,
                         ObjectRef& met) {
        const std::string at = "@./Panel/Row" + std::to_string(n);
        bg = partOr<engine::Image>(p, o, keys[0], at);
        icon = partOr<engine::Image>(p, o, keys[1], at + "/Icon");
        marks = ObjectRef(placeOr(p, o, keys[2], at + "/Marks"));
        missed = ObjectRef(placeOr(p, o, keys[3], at + "/Marks/Missed"));
        met = ObjectRef(placeOr(p, o, keys[4], at + "/Marks/Met"));
    };
    // The marks of row 1 carry the suffix 0 (isError0, notErro0), those of row 2 have none.
    // Swapping the two sets would show the result of one condition on the other's row.
    row(1, {"target1bg", "condition1Icon", "condition1ErrorType", "isError0", "notErro0"}, lost.target1bg,
        lost.condition1Icon, lost.condition1ErrorType, lost.isError0, lost.notErro0);
    row(2, {"target2bg", "condition2Icon", "condition2ErrorType", "isError", "notErro"}, lost.target2bg,
        lost.condition2Icon, lost.condition2ErrorType, lost.isError, lost.notErro);
    lost.thiefPop = ObjectRef(placeOr(p, o, "thiefPop", "@./Thief"));
    const std::pair<std::string*, const char*> icons[] = {
        {&lost.icoCoin, "icoCoin"},       {&lost.icoHeart, "icoHeart"}, {&lost.icoDish, "icoDish"},
        {&lost.timerIco, "timerIco"},     {&lost.icoAngry, "icoAngry"}, {&lost.icoNoFire, "icoNoFire"},
        {&lost.icoNoTrash, "icoNoTrash"},
    };
    // The current value serves as fallback, so a layout can replace a single icon and keep the
    // defaults of the rest.
    for (const auto& [field, key] : icons) *field = p.string(key, *field);
    bindClick(placeOr(p, o, "replay", "@./Panel/Replay"), lost, &GameLost::Replay);
    bindClick(placeOr(p, o, "map", "@./Panel/Map"), lost, &GameLost::BackMap);
    bindClick(placeOr(p, o, "upgrades", "@./Panel/Upgrades"), lost, &GameLost::OpenUpgrades);
}

// Sets up the source first and then hands it to BackgroudMusic. Without a "clip" key the source
// keeps its own clip, but without a "loop" key looping is switched on, even on a source that had
// it off.
void addMusic(engine::Object& o, const Params& p) {
    auto* source = o.get<engine::AudioSource>();
    if (!source) source = &o.add<engine::AudioSource>();
    source->clip = p.string("clip", source->clip);
    source->loop = p.flag("loop", true);
    o.add<BackgroudMusic>().audioSouce = engine::Ref<engine::AudioSource>(source);
}

}  // namespace

// The strings are the component names layouts use and must be kept as spelt, "BackgroudMusic"
// included. They need not match the class: "PausePopup" creates a PauseGameControll. Helpers such
// as LateReferences and ClickBinding are not registered here, since the factories add them
// themselves.
void registerLevelComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("GameManage", addGameManage);
    registry.registerComponent("StationPictures", addStationPictures);
    registry.registerComponent("ListOrder", addListOrder);
    registry.registerComponent("RestaurantCore", addRestaurantCore);
    registry.registerComponent("PauseButton", addPauseButton);
    registry.registerComponent("PausePopup", addPausePopup);
    registry.registerComponent("NeedBuyCus", addNeedBuyCus);
    registry.registerComponent("GameWin", addGameWin);
    registry.registerComponent("GameLost", addGameLost);
    registry.registerComponent("BackgroudMusic", addMusic);
}

}  // namespace game
