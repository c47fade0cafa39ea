// Station picture lookup.
#include "game/upgrades/item_imgs.h"

#include "engine/log.h"

namespace game {

// Builds the text id of a product and level and finds its picture by comparing ids in list order.
// GetIco returns a pointer into itemImgData, valid only while that list is unchanged.
std::string itemImgId(int product, int level) {
    return std::to_string(product) + "_" + std::to_string(level);
}

const std::string* ItemImgs::GetIco(int id_product, int rank) const {
    const std::string id = itemImgId(id_product, rank);
    for (const ItemImgData& d : itemImgData)
        if (d.id == id) return &d.icon;
    engine::log::debug("imposibil pt id_product = ", id_product, " cu rank = ", rank);
    return nullptr;
}

}  // namespace game
