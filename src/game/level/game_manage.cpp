// Level controller: lifecycle, the level start with its kitchen state tables, boosters and the
// restaurant-38 hint.
#include "game/level/game_manage.h"

#include <algorithm>

#include "engine/arena.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/customers/customers_layout.h"
#include "game/level/effects/level_effects.h"
#include "game/level/effects/smoke.h"
#include "game/level/hud/coin_pile.h"
#include "game/level/level_flags.h"
#include "game/map/tutorial_flags.h"
#include "game/serving/drag_oder_food.h"
#include "game/serving/drag_oder_food7.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {

namespace {
constexpr int kLevelTweens = 160;
constexpr std::size_t kPictureNameRoom = 48;
constexpr std::size_t kSharedBlocks = 32;
}  // namespace

LevelEffects& LevelEffects::none() {
    static LevelEffects nothing;
    return nothing;
}

void GameManage::resetStatics() noexcept {
    instance.reset();
    totalCustomersThatLeft = 0;
    coutCombo = 0;
    coutTimeCombo = 0;
}

int GameManage::readState(const StateTable& table, std::string_view key) {
    const auto it = table.find(key);
    if (it != table.end()) return it->second;
    engine::log::error("kitchen state has no key ", key);
    return 0;
}

bool GameManage::writeState(StateTable& table, std::string_view key, int value) {
    const auto it = table.find(key);
    if (it == table.end()) {
        engine::log::error("kitchen state has no key ", key, "; not written");
        return false;
    }
    it->second = value;
    return true;
}

void GameManage::onCreate() {
    instance = engine::Ref<GameManage>(this);
    // Built before anything in the scene is shown, so this runs before the scene's tutorial decides.
    clearLevelTutorialFlags();
}

void GameManage::onShow() {
    StartLevel();
}

GameManage::ResolvedKitchen GameManage::resolve() const noexcept {
    return {&kitchenInPlay(mode(), Restaurant_NR), &kitchenRecord(Restaurant_NR)};
}

void GameManage::resolveKitchen() noexcept {
    kitchen_ = resolve();
}

Mode GameManage::mode() const noexcept {
    return modeOfFlags(christmasEvent, easterEvent, halloweenEvent, thanksgivingEvent, springEvent,
                       infinityMode);
}

namespace {

void showEntry(const GameManage::ObjectList& list, int i, const char* what) {
    if (i < static_cast<int>(list.size()) && list[static_cast<std::size_t>(i)]) {
        list[static_cast<std::size_t>(i)]->setActive(true);
    } else {
        engine::log::warn("level scene lacks ", what, " ", i);
    }
}

void addKeys(StateTable& table, std::string_view word, int count) {
    for (int i = 0; i < count; ++i) table.emplace(std::string(word) + std::to_string(i), 0);
}

}  // namespace

void GameManage::buildKitchenTables() {
    for (StateTable* t :
         {&SetState_ListDish_Bugger, &SetState_ListDish_Hotdog, &SetState_Round_Pan, &SetPanPizzaID,
          &SetState_Square_Pan, &SetStatePizzaPreOven, &StateMachine, &List_Fried})
        t->clear();
    StateMachine.emplace("Machine", 0);
    const bool secondRow = GameSetting::FoodID2 > 0;
    if (secondRow) {
        for (int i = 0; i < GameSetting::Square_Pan_Num; ++i) showEntry(Square_Pan, i, "square pan");
        addKeys(SetState_Square_Pan, "Sausage", GameSetting::Square_Pan_Num);
    }
    addKeys(List_Fried, "Fried", 3);
    for (int i = 0; i < GameSetting::Round_Pan_Num; ++i) showEntry(Round_Pan, i, "round pan");
    addKeys(SetState_Round_Pan, "Meat", GameSetting::Round_Pan_Num);
    addKeys(SetPanPizzaID, "PizzaPan", GameSetting::Round_Pan_Num);
    for (int i = 0; i < GameSetting::Dish_Bugger_Num; ++i) showEntry(ListDish_Bugger, i, "first-row plate");
    addKeys(SetState_ListDish_Bugger, "Bugger", GameSetting::Dish_Bugger_Num);
    if (secondRow) {
        for (int i = 0; i < GameSetting::Dish_Hotdog_Num; ++i)
            showEntry(ListDish_Hotdog, i, "second-row plate");
        addKeys(SetState_ListDish_Hotdog, "Hotdog", GameSetting::Dish_Hotdog_Num);
    }
    addKeys(SetStatePizzaPreOven, "Pizza", 3);
}

void GameManage::StartLevel() {
    resolveKitchen();
    // Whatever the last level left behind (a pause quit to the map), a new level plays at full speed.
    GameSetting::_gameState = GameState::isPlaying;
    world().time().timeScale = 1;
    settime = 0;
    fx().UpdateImages();
    LevelFlags::clearStationFlags();
    LevelFlags::data().hungry = false;
    totalCustomersThatLeft = 0;
    GameSetting::Current_Coins = 0;
    GameSetting::Current_NrLikes = 0;
    GameSetting::Current_NrDishes = 0;

    randy = customers.empty() ? 0 : world().random().range(0, static_cast<int>(customers.size()));
    if (customers.empty()) engine::log::error("level scene has no customer templates");
    buildKitchenTables();
    prepareCustomerTemplates(world(), customers);
    // The level's flights, smoke and combo badge are built before play too: a dish served to each of the
    // four customers at once, smoke on every pan of a line, a badge at a time.
    // Smoke on every pan: a cooking and a burnt one each.
    const int pans = std::max(4, GameSetting::Round_Pan_Num + GameSetting::Square_Pan_Num);
    for (const auto& [name, copies] : {std::pair{&finishedBurgerDish, 4},
                                       {&finishedHotdogDish, 4},
                                       {&finishedSodaDish, 4},
                                       {&finishedFriesDish, 4},
                                       {&smokeCooking, pans},
                                       {&smokeBurnt, pans},
                                       {&combo, 4}})
        world().pool().prepare(*name, copies);
    for (const std::string* smoke : {&smokeCooking, &smokeBurnt}) level_smoke::prepareMarks(world(), *smoke);
    // Each flight's carrier waits under the level.
    for (const std::string* dish :
         {&finishedBurgerDish, &finishedHotdogDish, &finishedSodaDish, &finishedFriesDish})
        world().pool().forEachParked(*dish, [this](engine::Object& copy) {
            if (auto* flight = copy.get<MoveOrder>()) flight->prepareCarrier(object());
            // A flight takes its holder's picture name in place.
            if (auto* image = copy.get<engine::Image>()) image->sprite.reserve(kPictureNameRoom);
        });
    // Each coin pile's star flight and tip popup.
    for (const ObjectRef& ref : coins)
        if (const auto* pile = ref ? ref->get<CoinsEffect>() : nullptr) {
            world().pool().prepare(pile->StarEffect, 2 * static_cast<int>(coins.size()));
            world().pool().prepare(pile->bonusFx, 2 * static_cast<int>(coins.size()));
        }
    prepareChildRoom();
    // Plates' pictures take whole dishes' names (restaurant 2's burritos and tacos) in place.
    for (const ObjectList* plates : {&Bugger, &Hotdog})
        for (const ObjectRef& plate : *plates)
            if (auto* image = plate ? plate->get<engine::Image>() : nullptr)
                image->sprite.reserve(kPictureNameRoom);
    // Every level sounds: its sound service is there before the first dish, not made inside a frame.
    (void)SoundManager::instance(world());
    // Enough tweens for a busy counter's banners, flights, coin stars and popups at once.
    world().tweens().prepare(kLevelTweens);
    // Routine frames and states, and the life tokens of what a level shows, come from shared blocks.
    engine::reserveShared(kSharedBlocks);
    GameConstan::PrepareAchievementKeys();
    GameConstan::PrepareCountedKeys();
    starKeyMode_ = mode();
    starKeyLevel_ = GameSetting::levelNumber(starKeyMode_);
    starKey_ = keys::modeStar(starKeyMode_, starKeyLevel_);
    idListOrder = world().random().range(0, 4);

    if (GameConstan::isLateFirstCustomerLevel(GameSetting::Num_Levels))
        startCusSpawnDelay = GameConstan::kLateFirstCustomerDelay;
    ScheduleSpawn(static_cast<float>(startCusSpawnDelay));
    cancelInvoke(kCountdownCall);
    invokeRepeating(std::string(kCountdownCall), 0, 1, [this] { CountDownTimer(); });

    DecreaseBoostersAtStart();
    if (restaurantCore && restaurantCore->_textMissionDone)
        restaurantCore->_textMissionDone->text = std::to_string(GameConstan::getNumberMission());
    _StateGame = false;
    Tutorial38(1);
    fx().initialColours();
}

void GameManage::prepareChildRoom() {
    // Customers walk and wait on the background, each with a happy face as it leaves.
    constexpr std::size_t kCustomers = 5;
    if (engine::Object* bg = Background.get()) bg->reserveChildren(2 * kCustomers);
    // Check marks of served dishes and combo badges stay on the level a moment; flights' carriers are
    // made under it already.
    object().reserveChildren(3 * kCustomers + 4);
    currentSpawnedCustomer.reserve(currentSpawnedCustomer.size() + kCustomers);
    // A cooking and a burnt smoke on each pan's item.
    for (const ObjectList* items : {&Meat, &Sausage})
        for (const ObjectRef& item : *items)
            if (item) item->reserveChildren(2);
    // A pile's tip popup goes under the pile's parent, a few at once.
    for (const ObjectRef& pile : coins)
        if (engine::Object* parent = pile ? pile->parent() : nullptr) parent->reserveChildren(coins.size());
    // A served dish starts its flight under its tile (a side's under the tile's parent), a few at once.
    std::vector<engine::Component*> parts;
    world().sceneRoot().collectInChildren(parts, true);
    for (engine::Component* c : parts) {
        if (!dynamic_cast<DragOderFood*>(c) && !dynamic_cast<DragOderFood7*>(c) &&
            !dynamic_cast<burrito::BurritoTile*>(c))
            continue;
        c->object().reserveChildren(2);
        if (engine::Object* parent = c->object().parent()) parent->reserveChildren(4);
    }
}

void GameManage::DecreaseBoostersAtStart() {
    struct Booster {
        bool& active;
        bool& charged;
        void (*take)(int);
    };
    const Booster boosters[] = {
        {GameConstan::notFire, GameConstan::notFireDeducted, &GameConstan::AddNumberNotFire},
        {GameConstan::doubleCoin, GameConstan::doubleCoinDeducted, &GameConstan::AddNumberDoubleCoin},
        {GameConstan::fastCooking, GameConstan::fastCookingDeducted, &GameConstan::AddNumberFastCook},
    };
    for (const Booster& b : boosters) {
        if (!b.active || b.charged) continue;
        b.take(-1);
        GameConstan::AddDailyTask(1);
        b.charged = true;
    }
}

namespace {

void manualActivate(bool& active, bool& charged, void (*take)(int),
                    const GameManage::ObjectList& indicators) {
    GameConstan::AddDailyTask(1);
    active = true;
    if (!charged) {
        take(-1);
        charged = true;
    }
    for (const auto& ref : indicators) {
        engine::Object* o = ref.get();
        if (!o || !o->parent() || !o->parent()->activeInHierarchy()) continue;
        o->setActive(true);
        if (auto* anim = o->get<BoosterIndicator>()) anim->Initialize();
    }
}

}  // namespace

void GameManage::ManualActivateBoosterNoFire() {
    manualActivate(GameConstan::notFire, GameConstan::notFireDeducted, &GameConstan::AddNumberNotFire,
                   boosterNoFire);
}

void GameManage::ManualActivateDoubleGains() {
    manualActivate(GameConstan::doubleCoin, GameConstan::doubleCoinDeducted,
                   &GameConstan::AddNumberDoubleCoin, boosterDoubleGains);
}

void GameManage::ManualActivateFastCook() {
    manualActivate(GameConstan::fastCooking, GameConstan::fastCookingDeducted,
                   &GameConstan::AddNumberFastCook, {});
}

void GameManage::Tutorial38(int step) {
    const Lesson& lesson = stationKitchen().lesson;
    if (!lesson.hintLevel || GameSetting::Num_Levels != lesson.hintLevel ||
        state::store().hasKey(lesson.hintKey))
        return;
    engine::Object* item5Hint = Item5 ? Item5->firstChild() : nullptr;
    engine::Object* item1Hint = Item1 ? Item1->firstChild() : nullptr;
    const auto set = [](engine::Object* o, bool on) {
        if (o) o->setActive(on);
    };
    switch (step) {
        case 1:
            set(item5Hint, true);
            set(item1Hint, false);
            break;
        case 2:
            set(item5Hint, false);
            set(item1Hint, true);
            break;
        case 3:
            set(item5Hint, false);
            set(item1Hint, false);
            state::store().setInt(lesson.hintKey, 1);
            break;
        default:
            break;
    }
}

void GameManage::PauseGame() {
    // Over a result screen or a continue offer the pause button and the back key do nothing.
    if (restaurantCore && restaurantCore->resultOrOfferShowing()) return;
    fx().SoundButtonClick();
    if (restaurantCore && RestaurantCore::isShowing(restaurantCore->goldPopup)) return;
    GameSetting::_gameState = GameState::isPause;
    settime = settime == 0 ? 1 : 0;
    world().time().timeScale = 0;
    if (restaurantCore) RestaurantCore::show(restaurantCore->popupPause, true);
}

void GameManage::ActualFreezeEverything() {
    fx().ShowHideSmokes(false);
}
void GameManage::ActualUnFreezeEverything() {
    fx().ShowHideSmokes(true);
}

void RestaurantCore::PauseGame() {
    if (GameManage* gm = GameManage::instance.get()) gm->PauseGame();
}

}  // namespace game
