// The current level and restaurant: level numbers, level parameters, counters, game state, and the station
// levels, prices and cook times of every kitchen. All state sits in one record that reset() restores.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/state/keys.h"

namespace game {

enum class GameState { isPlaying = 0, isPause = 1, isGameover = 2 };

// One kitchen's block (restaurants 2 to 40, the seasonal restaurants and the endless mode). Not every
// kitchen uses every member: CokeUp belongs to restaurants 3 to 40, Coke2Up and PriceBurritoBuns to
// restaurant 2 and the events, BurritoBunUp to restaurant 2, 18 to 32 and the events.
struct KitchenSettings {
    int PriceBurrito = 0, PriceTaco = 0, PriceCheese = 0, PriceMeat2 = 0, PriceGuacamole = 0, PriceChilli = 0,
        PriceYogurt = 0, PriceSalad = 0, PriceSoda2 = 0, PriceNacho = 0, PriceBurritoBuns = 0;
    int CokeUp = 0, BurritoUp = 0, TacoUp = 0, Cheese2Up = 0, Meat2Up = 0, GuacamoleUp = 0, ChilliUp = 0,
        YogurtUp = 0, SaladUp = 0, NachoUp = 0, MachineNachoUp = 0, Soda2Up = 0, Coke2Up = 0,
        BurritoBunUp = 0;
    int TimeBurrito = 7, TimeTaco = 7, TimeMachineNacho = 7;
};

// One member of KitchenSettings by its key suffix, and which kitchens carry it.
struct KitchenMember {
    std::string_view suffix;
    int KitchenSettings::*member;
    bool second;    // restaurant 2
    bool later;     // restaurants 3 to 40 (BurritoBunUp: only 18 to 32)
    bool seasonal;  // the seasonal restaurants and the endless mode
};
[[nodiscard]] const std::vector<KitchenMember>& kitchenMembers();
[[nodiscard]] bool kitchenHas(int kitchen, const KitchenMember& member) noexcept;

struct GameSettingData {
    // Restaurant 1 cook times.
    float TimeMeat = 0, TimeSausage = 0, TimeSoda = 0, TimeFried = 0;
    // The level in play.
    int XP_COINS = 0, CUS_NUM = 0, COINS_LEVEL = 0, TIME_LEVEL = 0, STAR = 0, STAR1 = 0, STAR2 = 0, STAR3 = 0,
        TIME_CUS = 0, TIME_COOK_MEAT = 0, TIME_COOK_SAUSAGE = 0, TIME_COOK_SODA = 0;
    int Current_Coins = 0, Current_XP = 0, Current_NrLikes = 0, Current_NrDishes = 0, NUM_FOOD = 0;
    std::vector<float> ListTimeCus;
    std::vector<float> ListTimeCusRandom;  // {minimum, maximum} seconds; empty before any level
    int Num_Levels = 0, Num_Levels_Christmas = 0, Num_Levels_Easter = 0, Num_Levels_Halloween = 0,
        Num_Levels_Thanksgiving = 0, Num_Levels_Spring = 0, Num_Levels_Infinity = 0;
    int isFinish = 0, FoodID1 = 0, FoodID2 = 0, FoodID3 = 0;
    int PlayerCoins = 0, PlayerGems = 3, AlreadyReviewed = 0, TimeBurger = 5, TimeHotdog = 5;
    // The pan and plate levels of the restaurant about to be played.
    int Square_Pan_Num = 0, Round_Pan_Num = 0, Dish_Bugger_Num = 0, Dish_Hotdog_Num = 0;
    // Restaurant 1 station levels and dish-part prices.
    int FriedUp = 0, MachineUp = 0, LettuceUp = 0, CheeseUp = 0, SodaUp = 0, CokeUp = 0, KetchupUp = 0,
        TomatoUp = 0, SausageUp = 0, MeatUp = 0, HotdogUp = 0, BurgerUp = 0;
    bool unlock_aLl_level = false;
    int PriceMeat = 0, PriceSausage = 0, PriceHotdog = 0, PriceBurger = 0, PriceTomato = 0, PriceLettuce = 0,
        PriceChesse = 0, PriceKetchup = 0, PriceSoda = 0, PricePotato = 0;
    // Kitchens 2 to 46 by kitchen number (entries 0 and 1 unused).
    std::array<KitchenSettings, kKitchenCount + 1> kitchens = defaultKitchens();
    bool isFBLogin = false;
    GameState _gameState = GameState::isPlaying;
    bool isTestGame = false;
    bool isHasInternet = false;

    [[nodiscard]] static std::array<KitchenSettings, kKitchenCount + 1> defaultKitchens();
};

class GameSetting {
  public:
    using GameState = game::GameState;

    // Every member back at its first-use value (tests, a fresh game).
    static void reset();
    [[nodiscard]] static GameSettingData& data() noexcept { return data_; }

    // A kitchen's block by kitchen number; a number outside 1 to 46 reads the nearest one and logs.
    [[nodiscard]] static KitchenSettings& kitchen(int number);
    [[nodiscard]] static KitchenSettings& kitchen(Mode mode) { return kitchen(kitchenOf(mode)); }
    // A station level, price or cook time by its member name ("R13_TimeBurrito", "TacoUp", "MeatUp");
    // null for a name no kitchen has. Restaurant 1's cook times are floats: see floatMember.
    [[nodiscard]] static int* intMember(std::string_view name);
    [[nodiscard]] static float* floatMember(std::string_view name);
    // The level number static of a mode (Num_Levels for the main map).
    [[nodiscard]] static int& levelNumber(Mode mode);

    // Hooks that do nothing.
    static void showNoInternetPopup() {}
    static void PopupNotEnoughGem() {}
    static void PopupNotEnoughCoin() {}
    static void showHasNewVersionAskToUpdatePopup() {}
    static void showHasNewVersionForceUpdatePopup() {}
    static void customPopup(std::string_view, std::string_view, std::string_view) {}
    static void PopupAlertConfirm(std::string_view, std::string_view, std::string_view) {}
    static void showLocalNotification(std::string_view, float) {}
    static void ScheduleNotification(float, std::string_view) {}
    static void RegisterForNotification() {}

  private:
    static inline GameSettingData data_;

  public:
    static inline float& TimeMeat = data_.TimeMeat;
    static inline float& TimeSausage = data_.TimeSausage;
    static inline float& TimeSoda = data_.TimeSoda;
    static inline float& TimeFried = data_.TimeFried;
    static inline int& XP_COINS = data_.XP_COINS;
    static inline int& CUS_NUM = data_.CUS_NUM;
    static inline int& COINS_LEVEL = data_.COINS_LEVEL;
    static inline int& TIME_LEVEL = data_.TIME_LEVEL;
    static inline int& STAR = data_.STAR;
    static inline int& STAR1 = data_.STAR1;
    static inline int& STAR2 = data_.STAR2;
    static inline int& STAR3 = data_.STAR3;
    static inline int& TIME_CUS = data_.TIME_CUS;
    static inline int& Current_Coins = data_.Current_Coins;
    static inline int& Current_XP = data_.Current_XP;
    static inline int& Current_NrLikes = data_.Current_NrLikes;
    static inline int& Current_NrDishes = data_.Current_NrDishes;
    static inline int& NUM_FOOD = data_.NUM_FOOD;
    static inline std::vector<float>& ListTimeCusRandom = data_.ListTimeCusRandom;
    static inline int& Num_Levels = data_.Num_Levels;
    static inline int& Num_Levels_Christmas = data_.Num_Levels_Christmas;
    static inline int& Num_Levels_Easter = data_.Num_Levels_Easter;
    static inline int& Num_Levels_Halloween = data_.Num_Levels_Halloween;
    static inline int& Num_Levels_Thanksgiving = data_.Num_Levels_Thanksgiving;
    static inline int& Num_Levels_Spring = data_.Num_Levels_Spring;
    static inline int& Num_Levels_Infinity = data_.Num_Levels_Infinity;
    static inline int& isFinish = data_.isFinish;
    static inline int& FoodID1 = data_.FoodID1;
    static inline int& FoodID2 = data_.FoodID2;
    static inline int& FoodID3 = data_.FoodID3;
    static inline int& PlayerCoins = data_.PlayerCoins;
    static inline int& PlayerGems = data_.PlayerGems;
    static inline int& AlreadyReviewed = data_.AlreadyReviewed;
    static inline int& TimeBurger = data_.TimeBurger;
    static inline int& TimeHotdog = data_.TimeHotdog;
    static inline int& Square_Pan_Num = data_.Square_Pan_Num;
    static inline int& Round_Pan_Num = data_.Round_Pan_Num;
    static inline int& Dish_Bugger_Num = data_.Dish_Bugger_Num;
    static inline int& Dish_Hotdog_Num = data_.Dish_Hotdog_Num;
    static inline int& FriedUp = data_.FriedUp;
    static inline int& MachineUp = data_.MachineUp;
    static inline int& LettuceUp = data_.LettuceUp;
    static inline int& CheeseUp = data_.CheeseUp;
    static inline int& SodaUp = data_.SodaUp;
    static inline int& CokeUp = data_.CokeUp;
    static inline int& KetchupUp = data_.KetchupUp;
    static inline int& TomatoUp = data_.TomatoUp;
    static inline int& SausageUp = data_.SausageUp;
    static inline int& MeatUp = data_.MeatUp;
    static inline int& HotdogUp = data_.HotdogUp;
    static inline int& BurgerUp = data_.BurgerUp;
    static inline bool& unlock_aLl_level = data_.unlock_aLl_level;
    static inline int& PriceMeat = data_.PriceMeat;
    static inline int& PriceSausage = data_.PriceSausage;
    static inline int& PriceHotdog = data_.PriceHotdog;
    static inline int& PriceBurger = data_.PriceBurger;
    static inline int& PriceTomato = data_.PriceTomato;
    static inline int& PriceLettuce = data_.PriceLettuce;
    static inline int& PriceChesse = data_.PriceChesse;
    static inline int& PriceKetchup = data_.PriceKetchup;
    static inline int& PriceSoda = data_.PriceSoda;
    static inline int& PricePotato = data_.PricePotato;
    // Restaurant 2 names its members without a prefix.
    static inline int& PriceBurrito = data_.kitchens[2].PriceBurrito;
    static inline int& PriceTaco = data_.kitchens[2].PriceTaco;
    static inline int& PriceCheese = data_.kitchens[2].PriceCheese;
    static inline int& PriceMeat2 = data_.kitchens[2].PriceMeat2;
    static inline int& PriceGuacamole = data_.kitchens[2].PriceGuacamole;
    static inline int& PriceChilli = data_.kitchens[2].PriceChilli;
    static inline int& PriceYogurt = data_.kitchens[2].PriceYogurt;
    static inline int& PriceSalad = data_.kitchens[2].PriceSalad;
    static inline int& PriceSoda2 = data_.kitchens[2].PriceSoda2;
    static inline int& PriceNacho = data_.kitchens[2].PriceNacho;
    static inline int& PriceBurritoBuns = data_.kitchens[2].PriceBurritoBuns;
    static inline int& BurritoUp = data_.kitchens[2].BurritoUp;
    static inline int& TacoUp = data_.kitchens[2].TacoUp;
    static inline int& Cheese2Up = data_.kitchens[2].Cheese2Up;
    static inline int& Meat2Up = data_.kitchens[2].Meat2Up;
    static inline int& GuacamoleUp = data_.kitchens[2].GuacamoleUp;
    static inline int& ChilliUp = data_.kitchens[2].ChilliUp;
    static inline int& YogurtUp = data_.kitchens[2].YogurtUp;
    static inline int& SaladUp = data_.kitchens[2].SaladUp;
    static inline int& NachoUp = data_.kitchens[2].NachoUp;
    static inline int& MachineNachoUp = data_.kitchens[2].MachineNachoUp;
    static inline int& Soda2Up = data_.kitchens[2].Soda2Up;
    static inline int& Coke2Up = data_.kitchens[2].Coke2Up;
    static inline int& BurritoBunUp = data_.kitchens[2].BurritoBunUp;
    static inline int& TimeBurrito = data_.kitchens[2].TimeBurrito;
    static inline int& TimeTaco = data_.kitchens[2].TimeTaco;
    static inline int& TimeMachineNacho = data_.kitchens[2].TimeMachineNacho;
    static inline bool& isFBLogin = data_.isFBLogin;
    static inline GameState& _gameState = data_._gameState;
    static inline bool& isTestGame = data_.isTestGame;
    static inline bool& isHasInternet = data_.isHasInternet;
};

}  // namespace game
