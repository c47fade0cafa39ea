// The upgrade scene's station pictures: one per product and level, looked up by "<product>_<level>", and
// the lit and unlit star of the purchase popup. Its object also carries the scene's recommendation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace game {

class ItemImgs : public engine::Component {
  public:
    struct ItemImgData {
        std::string id;  // "7_2": product 7 at level 2
        std::string icon;
    };

    // The registry of the upgrade scene now loaded; set when its object is created.
    static inline engine::Ref<ItemImgs> instance;

    std::vector<ItemImgData> itemImgData;
    std::string iconStarOn = "Star/Full", iconStarOff = "Star/Empty";

    // The picture of the first record named for that product and level; null (and one log line) when
    // the scene holds none.
    [[nodiscard]] const std::string* GetIco(int id_product, int rank) const;

    void onCreate() override { instance = engine::Ref<ItemImgs>(this); }
    [[nodiscard]] const char* typeName() const override { return "ItemImgs"; }
};

// "<product>_<level>" in plain decimal.
[[nodiscard]] std::string itemImgId(int product, int level);

}  // namespace game
