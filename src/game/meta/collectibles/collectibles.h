// The collectibles screen of the map: the inventory's slots with duplicate stacks merged, and the six
// sets sold for coins or gems; and the cook book, six tabs of dishes locked by the highest level reached.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/text.h"

namespace game {

class Collectibles : public engine::Component {
  public:
    struct Inventory {
        int id = 0;  // 0: empty
        int amount = 0;
        bool operator==(const Inventory&) const = default;
    };
    struct CollectibleData {
        std::string icon;
        std::string name;  // localization key
    };
    struct SetRow {
        std::vector<int> ids;
        int coins = 0, gems = 0;
    };
    // The sets by number 1 to 6 (entry 0 unused).
    static const std::array<SetRow, 7>& sets();

    // ---- Scene values ----
    std::vector<Inventory> inventory = std::vector<Inventory>(20);
    std::vector<CollectibleData> collectibleData;  // by id; entry 0 unused
    engine::Ref<engine::Object> collectibleHolder;
    std::vector<engine::Ref<engine::Object>> sellBut;  // objects with a button, in set order
    engine::Ref<engine::Object> window;

    // ---- Working values ----
    std::vector<engine::Ref<engine::Object>> collectibleButs;

    void SellCombo(int nr);
    void Load();
    void CheckRestacks();
    void Save();
    void UiRefresh();
    [[nodiscard]] bool HasCollectibleId(int id, int amount) const;
    [[nodiscard]] bool SetAvailable(int nr) const;

    void OpenWindow();
    void CloseWindow();

    void onStart() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "Collectibles"; }

  private:
    void enableAvailable();
};

class CookBookInventory : public engine::Component {
  public:
    struct ItemsData {
        int unlockAtLvl = 0;
        engine::Ref<engine::Object> hideBut;  // the dish's button; its child "Lock" is the lock overlay
    };
    struct TabRow {
        int firstDish, firstLevel;
    };
    static constexpr std::array<TabRow, 6> kTabs{
        {{1, 0}, {16, 111}, {28, 231}, {40, 351}, {52, 471}, {64, 591}}};

    // ---- Scene values ----
    std::vector<ItemsData> itemsData;                        // by dish number; entry 0 unused
    std::array<engine::Ref<engine::Object>, 6> worldTabs{};  // the panels world1 to world6
    engine::Ref<engine::Text> titleObj, descriptionObj;
    engine::Ref<engine::Object> descriptionContent;
    engine::Ref<engine::Image> descripIcon;  // the description's large picture, one per dish by name
    std::string dishPicture = "CookBook/Dish";
    engine::Ref<engine::Object> window;

    // ---- Working values ----
    int shownTab = 0, shownDish = 0;

    void ChangeWorld(int nr);
    void ShowItemDescription(int nr);
    void OpenWindow();
    void CloseWindow();
    // The tab opened for a current level.
    [[nodiscard]] static int TabForLevel(int level);

    void onStart() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "CookBookInventory"; }

  private:
    void openTab(int nr);
};

// The cook book's dishes from data/meta/cookbook.csv: unlock levels by dish number (entry 0 unused).
[[nodiscard]] std::vector<int> loadCookBookLevels();

}  // namespace game
