// Upgrade scenes from the shared layout and the screen tables.
#include "game/upgrades/upgrade_scenes.h"

#include <array>
#include <memory>

#include "engine/log.h"
#include "game/kitchens/kitchen_record.h"
#include "game/layout/layout_build.h"
#include "game/layout/level_components_layout.h"
#include "game/upgrades/item_imgs.h"
#include "game/upgrades/purchase_popup.h"
#include "game/upgrades/screen_parts.h"
#include "game/upgrades/upgrade_manage.h"
#include "game/upgrades/upgrade_tile.h"
#include "game/upgrades/upgrades_recommended.h"

namespace game::upgrades {
namespace {

using layout::ComponentSpec;
using layout::Node;
using layout::Params;

// Turns each Screen record into a scene. screenLayout copies the shared layouts and writes the
// screen's values into the node tree as string parameters; the factories registered here read
// those parameters back when buildLayout makes the objects. The two halves meet only through
// strings, so a component type or parameter key changed on one side must change on the other.
// registerUpgradeScenes postpones the layout work until a scene is first built.
constexpr std::array<int, 7> kSuffixes = {0, 1, 3, 4, 5, 6, 7};
constexpr std::string_view kTileType = "DragProductUpgrade", kPopupType = "SetInfoProduct";
constexpr std::string_view kGridType = "TileGrid";

// Suffix 0 gives the bare stem, so 0 makes "DragProductUpgrade" and 3 makes "DragProductUpgrade3".
// Layout filling and factory registration both go through here, which keeps the names equal.
std::string className(std::string_view stem, int suffix) {
    std::string out(stem);
    if (suffix > 0) out += std::to_string(suffix);
    return out;
}

// Searches direct children only and gives the first match. The pointer refers to an element inside
// node.children, so do not hold it while that list changes.
Node* child(Node& node, std::string_view name) {
    for (Node& c : node.children)
        if (c.name == name) return &c;
    return nullptr;
}

ComponentSpec* component(Node& node, std::string_view type) {
    for (ComponentSpec& c : node.components)
        if (c.type == type) return &c;
    return nullptr;
}

// Replaces the whole value list of the key with one value; fillController appends to its list
// parameters directly instead.
void setParam(ComponentSpec& c, const std::string& key, std::string value) {
    c.params[key] = {std::move(value)};
}

// The kitchen of a screen as scene values: a restaurant number, or the Easter flag.
void setKitchen(ComponentSpec& c, int kitchen) {
    // An event screen is written as restaurant 0 with the flag set, because UpgradeTile::kitchen()
    // ignores Restaurant_NR once easterEvent is true.
    const bool event = kitchenRecord(kitchen).upgrades.eventScreen;
    setParam(c, "Restaurant_NR", std::to_string(event ? 0 : kitchen));
    setParam(c, "easterEvent", event ? "true" : "false");
}

// These defaults hold when the node has no grid component or when one of its entries cannot be
// read.
struct Grid {
    int columns = 6;
    engine::Vec2 step{300, 290};
};

// The grid's values, taken off the node: they are the builder's, not a component's.
Grid takeGrid(Node& tiles) {
    // Takes the first TileGrid and removes it from the node, since no factory in this unit is
    // registered for that type. The loop must stop right after the erase, which invalidates the
    // iterator.
    Grid g;
    for (auto it = tiles.components.begin(); it != tiles.components.end(); ++it) {
        if (it->type != kGridType) continue;
        // A missing key, a list that is too short and text that std::stof rejects all end in the
        // fallback.
        const auto number = [&](std::string_view key, std::size_t i, float fallback) {
            const auto v = it->params.find(key);
            if (v == it->params.end() || v->second.size() <= i) return fallback;
            try {
                return std::stof(v->second[i]);
            } catch (...) {
                return fallback;
            }
        };
        // At least one column, because addTiles divides by this number. A fraction is cut off, so
        // "4.9" gives 4.
        g.columns = std::max(1, static_cast<int>(number("columns", 0, 6)));
        // Each axis falls back on its own to the default step, so a list with one number changes
        // only x.
        g.step = {number("step", 0, g.step.x), number("step", 1, g.step.y)};
        tiles.components.erase(it);
        break;
    }
    return g;
}

std::string tileName(int idProduct) {
    return "Tile" + std::to_string(idProduct);
}

void addTiles(Node& tiles, const Node& tileTemplate, const Screen& screen, int suffix) {
    const Grid grid = takeGrid(tiles);
    const int count = static_cast<int>(screen.tiles.size());
    // Rounds up so that a part-filled row counts: 13 tiles in 6 columns give (13 + 5) / 6 = 3
    // rows.
    const int rows = (count + grid.columns - 1) / grid.columns;
    for (int i = 0; i < count; ++i) {
        const ScreenTile& t = screen.tiles[static_cast<std::size_t>(i)];
        Node node = tileTemplate;
        node.name = tileName(t.idProduct);
        const int col = i % grid.columns, row = i / grid.columns;
        // Centres the full grid on the parent's origin. With 6 columns and step 300, column 0 lies
        // at (0 - 2.5) * 300 = -750 and column 5 at 750; with 3 rows and step 290, row 0 lies at
        // 290 and row 2 at -290. A short last row still starts at the left column.
        node.position = {(static_cast<float>(col) - static_cast<float>(grid.columns - 1) / 2) * grid.step.x,
                         (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * grid.step.y, 0};
        if (ComponentSpec* c = component(node, kTileType)) {
            // The template carries the plain type name; the suffix picks the class registered for
            // this kitchen's family.
            c->type = className(kTileType, suffix);
            setKitchen(*c, screen.kitchen);
            // Stored as the station's name; the tile factory turns it into a number with the
            // kitchen's own table.
            setParam(*c, "type", t.station);
            setParam(*c, "idProduct", std::to_string(t.idProduct));
        }
        tiles.children.push_back(std::move(node));
    }
}

void fillController(Node& controller, const Screen& screen) {
    if (ComponentSpec* c = component(controller, "UpgradeManage")) setKitchen(*c, screen.kitchen);
    if (ComponentSpec* c = component(controller, "ItemImgs")) {
        // The two lists run in parallel and the ItemImgs factory pairs them by index, so each row
        // must add to both. Entries already in the layout stay in front.
        auto& ids = c->params["ids"];
        auto& icons = c->params["icons"];
        for (const IconRow& r : screen.icons) {
            ids.push_back(r.Id);
            icons.push_back(r.Icon);
        }
    }
    if (ComponentSpec* c = component(controller, "UpgradesRecommended")) {
        auto& order = c->params["recoOrder"];
        for (std::size_t step = 0; step < screen.reco.size(); ++step) {
            // The search does not stop at the first hit, so if two tiles share a station the later
            // one is taken.
            const ScreenTile* tile = nullptr;
            for (const ScreenTile& t : screen.tiles)
                if (t.station == screen.reco[step]) tile = &t;
            if (!tile)
                engine::log::error("upgrade screens: ", screen.name, " step ", step, " names ",
                                   screen.reco[step], ", which has no tile");
            // A step without a tile still adds an empty entry. recommendedStep reads meaning from
            // the position in the list, so dropping the entry would shift the steps behind it. The
            // name comes from tileName, as in addTiles, so the reference matches the node.
            order.push_back(tile ? "@Tiles/" + tileName(tile->idProduct) : std::string());
        }
    }
}

// An event screen shows its own label key and an empty number; other screens show the restaurant
// label with the kitchen number. Nodes that are absent or have no text are passed over.
void fillHeader(Node& header, const Screen& screen) {
    Node* place = child(header, "Place");
    if (!place) return;
    const UpgradeParticulars& u = kitchenRecord(screen.kitchen).upgrades;
    if (Node* label = child(*place, "Label"); label && label->text)
        label->text->key = u.eventScreen ? "UI.Upgrade.Easter" : "UI.Tag.restaurant";
    if (Node* number = child(*place, "Number"); number && number->text)
        number->text->text = u.eventScreen ? std::string() : std::to_string(screen.kitchen);
}

// ---- Factories ----

template <class T>
engine::Ref<T> part(const Params& p, std::string_view key) {
    return p.component<T>(key);
}

// A button's click runs fn while the owner lives.
template <class T, class F>
void onClick(engine::Object* button, T& owner, F fn) {
    if (!button) return;
    // The handler keeps a Ref and not the plain reference, so a click that comes after the owner
    // has gone does nothing.
    button->add<ClickBinding>().handler = [ref = engine::Ref<T>(&owner), fn] {
        if (T* t = ref.get()) fn(*t);
    };
}

void addTileFactory(layout::ComponentRegistry& registry, int suffix) {
    registry.registerComponent(className(kTileType, suffix), [suffix](engine::Object& o, const Params& p) {
        UpgradeTile& tile = addTile(o, suffix);
        // The restaurant number and the event flag must be set before the station lookup below,
        // because tile.kitchen() is worked out from them.
        tile.Restaurant_NR = p.integer("Restaurant_NR");
        tile.easterEvent = p.flag("easterEvent");
        const std::string type = p.string("type");
        // The parameter may be a station name or a plain number. The name is tried first in the
        // kitchen's table, and -1 is the default for the number.
        if (const auto number = stationByName(tile.kitchen(), type))
            tile.stationType = *number;
        else
            tile.stationType = p.integer("type", -1);
        tile.idProduct = p.integer("idProduct");
        // Only a starting value: LoadInfo replaces it with the unlock level of the next level's
        // row.
        tile.levelUnlock = p.integer("levelUnlock");
        tile.markers = p.refs("markers");
        tile.maxMarker = p.ref("maxMarker");
        tile.iconLock = p.ref("iconLock");
        tile.reco = p.ref("reco");
        tile.popupInfo = p.ref("popupInfo");
        tile.objPrice = p.ref("objPrice");
        tile.objPriceAll = p.ref("objPriceAll");
        tile.txtPrice = part<engine::Text>(p, "txtPrice");
        tile.txtPriceCoin = part<engine::Text>(p, "txtPriceCoin");
        tile.txtPriceGem = part<engine::Text>(p, "txtPriceGem");
        tile.nameText = part<engine::Text>(p, "nameText");
        tile.icon = part<engine::Image>(p, "icon");
        tile.txt1 = part<engine::Text>(p, "txt1");
        tile.txt2 = part<engine::Text>(p, "txt2");
        tile.txt3 = part<engine::Text>(p, "txt3");
        tile.txt4 = part<engine::Text>(p, "txt4");
        tile.enalbe = p.string("enalbe", tile.enalbe);
        tile.disable = p.string("disable", tile.disable);
    });
}

void addPopupFactory(layout::ComponentRegistry& registry, int suffix) {
    registry.registerComponent(className(kPopupType, suffix), [suffix](engine::Object& o, const Params& p) {
        PurchasePopup& popup = addPopup(o, suffix);
        popup.Restaurant_NR = p.integer("Restaurant_NR");
        popup.easterEvent = p.flag("easterEvent");
        popup.bgBlack = p.ref("bgBlack");
        popup.upgradeCostMenu = p.ref("upgradeCostMenu");
        popup.starHolderCurrent = p.ref("starHolderCurrent");
        popup.starHolderNext = p.ref("starHolderNext");
        popup.icoItem = part<engine::Image>(p, "icoItem");
        popup.icoItemCurrent = part<engine::Image>(p, "icoItemCurrent");
        popup.nameItem = part<engine::Text>(p, "nameItem");
        popup.starEffect = p.templateName("starEffect", popup.starEffect);
        // The "buy" object serves twice, as the text of the label and as the button that is
        // clicked. Both buttons are optional, since onClick ignores a null one.
        if (p.has("buy")) popup.buyLabel = part<engine::Text>(p, "buy");
        onClick(p.has("buy") ? p.object("buy") : nullptr, popup, [](PurchasePopup& pp) { pp.Upgrade(); });
        onClick(p.has("close") ? p.object("close") : nullptr, popup, [](PurchasePopup& pp) { pp.Closed(); });
    });
}

}  // namespace

// Both shared layouts must load, or the screen gets no layout at all. A named node that is missing
// from the base layout is skipped without a message, and the rest is still filled.
std::optional<layout::Layout> screenLayout(const Screen& screen, const layout::LayoutLoader& loader) {
    layout::LoadResult base = loader.load(kScreenLayout);
    layout::LoadResult tile = loader.load(kTileLayout);
    for (const auto* r : {&base, &tile})
        if (!r->ok()) {
            engine::log::error("layout ", r->error->describe(), "; no upgrade screen");
            return std::nullopt;
        }
    layout::Layout out = std::move(*base.layout);
    out.file += " (" + screen.name + ")";
    out.root.name = screen.name;
    // Tiles and popup must get the same suffix: a tile's tap refuses a popup whose classSuffix
    // differs from its own.
    const int suffix = classSuffix(screen.kitchen);
    if (Node* tiles = child(out.root, "Tiles")) addTiles(*tiles, tile.layout->root, screen, suffix);
    if (Node* controller = child(out.root, "Controller")) fillController(*controller, screen);
    if (Node* header = child(out.root, "Header")) fillHeader(*header, screen);
    if (Node* popup = child(out.root, "PopupInfo"))
        if (ComponentSpec* c = component(*popup, kPopupType)) {
            c->type = className(kPopupType, suffix);
            setKitchen(*c, screen.kitchen);
        }
    return out;
}

void registerUpgradeComponents(layout::ComponentRegistry& registry) {
    // There is no family 2, so the suffixes come from a list and not from a counted range.
    for (int suffix : kSuffixes) {
        addTileFactory(registry, suffix);
        addPopupFactory(registry, suffix);
    }
    registry.registerComponent("UpgradeManage", [](engine::Object& o, const Params& p) {
        auto& m = o.add<UpgradeManage>();
        m.loadingPrefab = p.templateName("loadingPrefab", m.loadingPrefab);
        m.Restaurant_NR = p.integer("Restaurant_NR");
        m.easterEvent = p.flag("easterEvent");
        m.christmasEvent = p.flag("christmasEvent");
    });
    registry.registerComponent("ItemImgs", [](engine::Object& o, const Params& p) {
        auto& imgs = o.add<ItemImgs>();
        imgs.iconStarOn = p.string("iconStarOn", imgs.iconStarOn);
        imgs.iconStarOff = p.string("iconStarOff", imgs.iconStarOff);
        const auto& ids = p.list("ids");
        const auto& icons = p.list("icons");
        // Stops at the shorter list, so an id without an icon is dropped.
        for (std::size_t i = 0; i < ids.size() && i < icons.size(); ++i)
            imgs.itemImgData.push_back({ids[i], icons[i]});
    });
    registry.registerComponent("UpgradesRecommended", [](engine::Object& o, const Params& p) {
        // Empty entries become null references and keep their place, which leaves the step numbers
        // as the builder wrote them.
        auto& reco = o.add<UpgradesRecommended>();
        // An empty entry is a step without a tile; the builder has logged it.
        for (const std::string& v : p.list("recoOrder"))
            reco.recoOrder.emplace_back(v.empty() ? nullptr : Params::resolve(p.layoutRoot(), o, v));
    });
    registry.registerComponent("TutorialUpgrade", [](engine::Object& o, const Params& p) {
        o.add<UpgradeTutorial>().Tutorial = p.refs("Tutorial");
    });
    registry.registerComponent("TutorialStepButton", [](engine::Object& o, const Params& p) {
        auto& b = o.add<TutorialStepButton>();
        b.tutorial = p.component<UpgradeTutorial>("tutorial");
        b.step = p.integer("step");
        // Here the object is its own button, and the step component on it is the owner.
        onClick(&o, b, [](TutorialStepButton& s) { s.Next(); });
    });
    registry.registerComponent("UpgradeBack", [](engine::Object& o, const Params& p) {
        const engine::Ref<engine::Object> manage = p.ref("manage");
        // UpgradeManage is looked up at the click and not now, so it does not matter whether that
        // component has been added yet.
        o.add<ClickBinding>().handler = [manage] {
            if (engine::Object* m = manage.get())
                if (auto* um = m->get<UpgradeManage>()) um->BackMap();
        };
    });
    registry.registerComponent("UpgradeWallet", [](engine::Object& o, const Params& p) {
        auto& w = o.add<UpgradeWallet>();
        w.coins = p.component<engine::Text>("coins");
        w.gems = p.component<engine::Text>("gems");
    });
}

void registerUpgradeScenes(engine::World& world, const layout::ComponentRegistry& registry) {
    for (Screen& screen : screens(UpgradeData::shipped())) {
        // Number and name are taken out before the add call: the lambda moves screen away, and the
        // order in which call arguments are evaluated is not fixed.
        const int number = screen.scene;
        std::string name = screen.name;
        // The layout is made on the first build and kept; a failed one is tried again next time.
        auto cache = std::make_shared<std::optional<layout::Layout>>();
        // The registry is captured by reference and must outlive the registered scenes. The cache
        // is a shared pointer, so copies of this function would still share one layout.
        world.scenes().add(number, std::move(name),
                           [&registry, cache, screen = std::move(screen)](engine::Object& root) {
                               if (!*cache) *cache = screenLayout(screen);
                               // Without a layout the root is left as it was; screenLayout has
                               // already logged the reason.
                               if (*cache) layout::buildLayout(**cache, root, registry);
                           });
    }
}

}  // namespace game::upgrades
