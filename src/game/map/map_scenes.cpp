// World map scenes and the map's layout factories.
#include "game/map/map_scenes.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/scroll_view.h"
#include "game/layout/layout_build.h"
#include "game/map/infinity_window.h"
#include "game/map/level_path.h"
#include "game/map/load_data.h"
#include "game/map/map_controller.h"
#include "game/map/modal_popup.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "game/map/small_components.h"
#include "game/meta/event_rewards.h"
#include "game/state/level_bands.h"
#include "game/state/sound.h"

namespace game {
namespace {

using layout::Params;
using ObjectRef = engine::Ref<engine::Object>;

// Builds map scenes out of JSON layout parts and registers the layout factories their components
// come from. The parts are read once into a process-wide MapParts, which composes and keeps one
// finished layout per world number. When a scene opens, its registered builder loads the parts,
// builds the composed layout under the scene root, fills in the world's number, upgrade tables,
// ground and neighbour buttons, and then has LevelPath lay the road. The component factories must
// be registered before a scene is built, since the layout looks them up by name.
constexpr const char* kMapLayout = "world_map.json";
constexpr const char* kLevelButtonLayout = "maps/level_button.json";
constexpr const char* kUpgradeButtonLayout = "maps/upgrade_button.json";
constexpr const char* kGateLayout = "maps/gate.json";
constexpr const char* kChestLayout = "maps/level_chest.json";
// The seasonal maps' popups, and the endless mode's entry and window on the world maps.
constexpr const char* kEventDescriptionLayout = "maps/event_description.json";
constexpr const char* kEventPrizeLayout = "maps/event_prize.json";
constexpr const char* kInfinityEntryLayout = "maps/infinity_entry.json";
constexpr const char* kInfinityWindowLayout = "maps/infinity_window.json";
constexpr const char* kPopupsPlace = "MapPopups";
// Where the builder adds the gates and chests, below the map layout's root.
constexpr const char* kGatesPlace = "Stage/Road/Gates";
constexpr const char* kChestsPlace = "Stage/Road/Chests";

// The map's layout parts, read once; a part that does not read is tried again on the next map.
struct MapParts {
    // An empty optional means the part has not been read yet; load() fills the gaps and leaves
    // filled ones alone.
    std::optional<layout::Layout> map, levelButton, upgradeButton, gate, chest, eventDescription, eventPrize,
        infinityEntry, infinityWindow;
    // worldLayout hands out references into this container, and a std::map keeps them valid while
    // further worlds are added.
    std::map<int, layout::Layout> worlds;  // by world number

    // After load().
    const layout::Layout& worldLayout(const WorldRow& row);
    // Changes only the layout it is given; the shared parts are copied into it, so they can serve
    // the next world too.
    void addModeParts(layout::Layout& world, const WorldRow& row) const;

    // The chain stops at the first part that fails, and one failure means no map at all. Parts
    // read before it stay in their optionals, so a later call picks up at the one that failed.
    bool load() {
        const layout::LayoutLoader loader;
        return read(loader, kMapLayout, map) && read(loader, kLevelButtonLayout, levelButton) &&
               read(loader, kUpgradeButtonLayout, upgradeButton) && read(loader, kGateLayout, gate) &&
               read(loader, kChestLayout, chest) && read(loader, kEventDescriptionLayout, eventDescription) &&
               read(loader, kEventPrizeLayout, eventPrize) &&
               read(loader, kInfinityEntryLayout, infinityEntry) &&
               read(loader, kInfinityWindowLayout, infinityWindow);
    }

  private:
    static bool read(const layout::LayoutLoader& loader, const char* name,
                     std::optional<layout::Layout>& into) {
        if (into) return true;
        layout::LoadResult loaded = loader.load(name);
        if (!loaded.ok()) {
            engine::log::error("layout ", loaded.error->describe(), "; the map is not built");
            return false;
        }
        // Reached only after a good load, so a failed part leaves its optional empty and is read
        // again next time.
        into = std::move(loaded.layout);
        return true;
    }
};

// The node at a path of child names below a node, or null.
layout::Node* nodeAt(layout::Node& from, std::string_view path) {
    // Walks one name per round. For "Stage/Road/Gates" the first round looks for "Stage" and
    // leaves "Road/Gates"; the last finds no slash, takes the whole rest and empties the path. An
    // empty path gives the starting node itself, and a missing name ends the walk with null.
    layout::Node* node = &from;
    while (node && !path.empty()) {
        const std::size_t cut = path.find('/');
        const std::string_view name = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        // Among siblings of the same name the first one wins.
        const auto it = std::find_if(node->children.begin(), node->children.end(),
                                     [&](const layout::Node& c) { return c.name == name; });
        node = it == node->children.end() ? nullptr : &*it;
    }
    return node;
}

// The map layout with the world's gates and chests in its own tree, so their popups are named from the
// map's root; made once per world.
const layout::Layout& MapParts::worldLayout(const WorldRow& row) {
    // The world number alone is the key, so changes to a row after its first build have no effect
    // on the kept layout.
    if (const auto it = worlds.find(row.world); it != worlds.end()) return it->second;
    // Works on a copy, because the gates and chests added below belong to this world and must not
    // pile up in the shared map layout.
    layout::Layout world = *map;
    // Comes before the gates check, since maps without gates need their mode popups as well. It
    // also comes before the nodeAt calls: inserting into the root's children can move them, which
    // would leave earlier node pointers dangling.
    addModeParts(world, row);
    // A row without gates gets no level chests either and is finished here.
    if (!row.gates) return worlds.emplace(row.world, std::move(world)).first->second;
    if (layout::Node* gates = nodeAt(world.root, kGatesPlace)) {
        for (int n : gateRestaurants(row))
            gates->children.push_back(layout::indexedCopy(gate->root, std::to_string(n)));
    } else {
        // The layout is still kept below without its gates, so this is logged once per world and
        // not at each visit.
        engine::log::error(kMapLayout, " has no ", kGatesPlace, "; world ", row.world, " shows no gates");
    }
    if (layout::Node* chests = nodeAt(world.root, kChestsPlace)) {
        // The level number goes into each copy as its index, which tells the chests of one map
        // apart.
        for (int level : chestLevelsUpTo(row.lastLevel))
            chests->children.push_back(layout::indexedCopy(chest->root, std::to_string(level)));
    } else {
        engine::log::error(kMapLayout, " has no ", kChestsPlace, "; world ", row.world, " shows no chests");
    }
    return worlds.emplace(row.world, std::move(world)).first->second;
}

// A seasonal map's description and prize popups; a world map's endless entry (in front of the map,
// behind the popups) and window.
void MapParts::addModeParts(layout::Layout& world, const WorldRow& row) const {
    auto& top = world.root.children;
    const auto at =
        std::find_if(top.begin(), top.end(), [](const layout::Node& n) { return n.name == kPopupsPlace; });
    // Without the popups node the map is still built, only without the mode's own popups and
    // entry.
    if (at == top.end()) {
        engine::log::error(kMapLayout, " has no ", kPopupsPlace, "; map ", row.world,
                           " shows no mode popups");
        return;
    }
    layout::Node* popups = &*at;
    // The insert makes the old iterator unusable, so the popups node is found again from the
    // returned one, which points at the new entry. With the popups at index 2, the entry takes
    // index 2 and the popups move to 3, hence the + 1.
    if (row.gates) popups = &*(top.insert(at, infinityEntry->root) + 1);
    if (row.gates) {
        popups->children.push_back(infinityWindow->root);
    } else {
        popups->children.push_back(eventDescription->root);
        popups->children.push_back(eventPrize->root);
    }
}

MapParts& mapParts() {
    // Made on first use and kept until the program ends, so the layouts read and composed for one
    // scene serve the later ones.
    static MapParts parts;
    return parts;
}

// Lets a factory make an object tappable whether or not its layout already gave it a button; an
// existing button keeps its settings and listeners.
engine::Button& buttonOf(engine::Object& o) {
    auto* b = o.get<engine::Button>();
    return b ? *b : o.add<engine::Button>();
}

template <class T>
void onClick(engine::Object& o, T& owner, void (*call)(T&)) {
    // The listener keeps a Ref and asks it at each tap, so a tap does nothing once the component
    // can no longer be reached.
    buttonOf(o).addListener([ref = engine::Ref<T>(&owner), call] {
        if (T* t = ref.get()) call(*t);
    });
}

void addLoadData(engine::Object& o, const Params& p) {
    auto& map = o.add<LoadData>();
    // Here and below, a key missing from the layout keeps the component's own default.
    // buildWorldMap later replaces this number with the row's.
    map.MAP_NR = p.integer("world", map.MAP_NR);
    map.christmasEvent = p.flag("christmasEvent");
    map.easterEvent = p.flag("easterEvent");
    map.halloweenEvent = p.flag("halloweenEvent");
    map.thanksgivingEvent = p.flag("thanksgivingEvent");
    map.springEvent = p.flag("springEvent");
    map.cab = p.ref("cab");
    map.mapName = p.component<engine::Text>("mapName");
    map.level_lock = p.string("level_lock", map.level_lock);
    // The pictures are taken only when their count matches the array exactly, so the copy cannot
    // run past its end. An empty list keeps the defaults quietly; another count keeps them with a
    // warning.
    if (const auto& pictures = p.list("stars"); pictures.size() == map.stars.size())
        std::copy(pictures.begin(), pictures.end(), map.stars.begin());
    else if (!pictures.empty())
        engine::log::warn("layout ", p.file(), ": LoadData wants four star pictures, has ", pictures.size());
    map.newLevelEffect = p.templateName("newLevelEffect", map.newLevelEffect);
    map.myTalkPopup = p.ref("myTalkPopup");
    map.welcomeBackMsg = p.ref("welcomeBackMsg");
    map.fbLoginBut = p.ref("fbLoginBut");
    map.butDevoDezer = p.ref("butDevoDezer");
    map.versionUpdatePop = p.ref("versionUpdatePop");
    map.loginMapBut = p.ref("loginMapBut");
    map.profileMapBut = p.ref("profileMapBut");
    map.currentMarker = p.ref("currentMarker");
    map.popups = p.ref("popups");
    map.loadingPrefab = p.templateName("loadingPrefab", map.loadingPrefab);
}

void addMapController(engine::Object& o, const Params& p) {
    auto& root = o.add<MapController>();
    // Holds null when the object has no audio source. The lookup happens now, so the source must
    // be on the object before this component is added.
    root.audioMap = engine::Ref<engine::AudioSource>(o.get<engine::AudioSource>());
    root.levelScreen = p.ref("levelScreen");
}

void addPopupClose(engine::Object& o, const Params&) {
    // The popup is looked up among the button's parents at tap time, so the button may sit at any
    // depth inside it and needs no reference in the layout.
    buttonOf(o).addListener([self = ObjectRef(o)] {
        if (engine::Object* button = self.get())
            if (auto* popup = button->getInParent<MapPopup>()) popup->Close();
    });
}

// A button that shows a popup, such as the world menu.
void addPopupOpen(engine::Object& o, const Params& p) {
    buttonOf(o).addListener([self = ObjectRef(o), popup = p.ref("popup")] {
        engine::Object* button = self.get();
        engine::Object* shown = popup.get();
        // Both ends are checked before the click sounds, so a button whose popup is absent stays
        // silent.
        if (!button || !shown) return;
        SoundManager::instance(button->world()).SoundButtonClick();
        shown->setActive(true);
    });
}

void addLevelPath(engine::Object& o, const Params& p) {
    auto& path = o.add<LevelPath>();
    path.spacing.step = p.number("step", path.spacing.step);
    path.spacing.gate = p.number("gate", path.spacing.gate);
    // Each coordinate falls back on its own, so a layout may move the start along one axis only.
    path.spacing.start = {p.number("startX", path.spacing.start.x), p.number("startY", path.spacing.start.y)};
    path.endMargin = p.number("endMargin", path.endMargin);
    path.upgradeRise = p.number("upgradeRise", path.upgradeRise);
    path.upgradeShift = p.number("upgradeShift", path.upgradeShift);
    path.chestRise = p.number("chestRise", path.chestRise);
}

void addScrollView(engine::Object& o, const Params& p) {
    auto& view = o.add<engine::ScrollView>();
    view.horizontal = p.flag("horizontal", true);
    view.vertical = p.flag("vertical", true);
    view.cullContent = p.flag("cull", false);
    view.cullMargin = p.number("cullMargin", 0);
    view.cullCut = p.flag("cullCut", false);
    // Without a content key the view is left with no content set here; buildLayout's other
    // components may still supply one.
    if (engine::Object* content = p.has("content") ? p.object("content") : nullptr) view.setContent(*content);
}

void addTeleportWorldBack(engine::Object& o, const Params& p) {
    auto& tp = o.add<TeleportWorldBack>();
    tp.telepToSceneName = p.string("telepToSceneName", tp.telepToSceneName);
    tp.unlocksAtRestaurantNr = p.integer("unlocksAtRestaurantNr", 0);
    // Adds the button when the object has none, so the component has it before the listener is
    // attached on the next line.
    tp.butGoObj = engine::Ref<engine::Button>(&buttonOf(o));
    onClick<TeleportWorldBack>(o, tp, [](TeleportWorldBack& t) { t.NextScene(); });
}

void addTeleportWorld(engine::Object& o, const Params&) {
    auto& tp = o.add<TeleportWorld>();
    onClick<TeleportWorld>(o, tp, [](TeleportWorld& t) { t.NextScene(); });
}

void addMyTeleport(engine::Object& o, const Params& p) {
    auto& tp = o.add<MyTeleport>();
    tp.canvas = p.ref("canvas");
    tp.overlayTemplate = p.templateName("loadingPrefab", tp.overlayTemplate);
    // Read once at build time and copied into the listener; without the key the button leads to
    // the title scene.
    const int scene = p.integer("scene", scenes::kTitle);
    buttonOf(o).addListener([ref = engine::Ref<MyTeleport>(&tp), scene] {
        if (MyTeleport* t = ref.get()) t->loadingDay(kSceneLoadDelay, scene);
    });
}

// The neighbouring worlds' buttons: back always open, onward once its first restaurant is.
void worldButtons(engine::Object& root, int world) {
    // Points one button at a world, or hides it when that world does not exist. World 1 would lead
    // back to 0, so its PreviousWorld is hidden, while world 5 gets "Map4" and "Map6". A button
    // missing from the layout is passed over.
    auto set = [&](const char* name, int to, int unlocksAt) {
        engine::Object* o = root.findChild(name);
        TeleportWorldBack* tp = o ? o->get<TeleportWorldBack>() : nullptr;
        if (!tp) return;
        if (to < 1 || to > kWorldCount) {
            o->setActive(false);
            return;
        }
        tp->telepToSceneName = "Map" + std::to_string(to);
        tp->unlocksAtRestaurantNr = unlocksAt;
    };
    set("PreviousWorld", world - 1, 0);
    set("NextWorld", world + 1, world < kWorldCount ? firstRestaurantOfWorld(world + 1) : 0);
}

}  // namespace

// The names here are the ones the layout files use, so renaming one means changing the layouts
// with it.
void registerMapComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("LoadData", addLoadData);
    registry.registerComponent("MapController", addMapController);
    registry.registerComponent("MapPopup", [](engine::Object& o, const Params&) { o.add<MapPopup>(); });
    registry.registerComponent("MapPopupClose", addPopupClose);
    registry.registerComponent("MapPopupOpen", addPopupOpen);
    registry.registerComponent("KeepOnTop", [](engine::Object& o, const Params& p) {
        o.add<KeepOnTop>().over = p.has("over") ? p.ref("over") : engine::Ref<engine::Object>();
    });
    registry.registerComponent("LevelPath", addLevelPath);
    registry.registerComponent("ScrollView", addScrollView);
    registry.registerComponent("TeleportWorldBack", addTeleportWorldBack);
    registry.registerComponent("TeleportWorld", addTeleportWorld);
    registry.registerComponent("MyTeleport", addMyTeleport);
    registerInfinityComponents(registry);
    registerSmallMapComponents(registry);
    registerEventRewardComponents(registry);
}

void registerMapTemplates(engine::World& world) {
    // The name must match what spawns it from the pool; LoadData's newLevelEffect holds a template
    // name of this kind, which a layout can replace.
    world.pool().registerTemplate("NewLevelEffect", [](engine::Object& o) {
        o.size = {190, 190};
        o.add<engine::Image>("Map/NewLevel");
        o.add<engine::Animator>().defaultState = "NewLevel";
    });
}

// The order matters: the parts are loaded before worldLayout reads them, and LoadData is filled
// before the road is built from it. If the parts do not load, nothing is added under the root.
void buildWorldMap(engine::Object& root, const WorldRow& row, const layout::ComponentRegistry& registry) {
    MapParts& parts = mapParts();
    if (!parts.load()) return;
    engine::Object* mapRoot = layout::buildLayout(parts.worldLayout(row), root, registry).root;
    LoadData* map = mapRoot ? mapRoot->get<LoadData>() : nullptr;
    if (!map) {
        engine::log::error(kMapLayout, " has no LoadData on its root; world ", row.world, " shows no road");
        return;
    }
    map->MAP_NR = row.world;
    // Table 1 always comes first, followed by the row's own restaurants. The loop starts no lower
    // than 2 so that 1 is not listed twice: restaurants 1 to 5 give 1, 2, 3, 4, 5, and restaurants
    // 6 to 10 give 1, 6, 7, 8, 9, 10.
    map->upgradeTables = {1};
    for (int r = std::max(row.firstRestaurant, 2); r <= row.lastRestaurant; ++r)
        map->upgradeTables.push_back(r);
    if (engine::Object* ground = mapRoot->findChild("Background"))
        if (auto* picture = ground->get<engine::Image>()) picture->sprite = row.ground;
    worldButtons(*mapRoot, row.world);
    makeShadesModal(*mapRoot);
    // Runs last, as it takes the LoadData filled above along with the button layouts.
    if (auto* path = mapRoot->getInChildren<LevelPath>(true))
        path->build(row, *map, *parts.levelButton, *parts.upgradeButton, registry);
    else
        engine::log::error(kMapLayout, " has no LevelPath; world ", row.world, " shows no road");
}

void registerWorldMapScenes(engine::World& world, const layout::ComponentRegistry& registry) {
    registerMapTemplates(world);
    for (const WorldRow& row : worldRows()) {
        // A row outside the known worlds is skipped with a warning, and the rest are still
        // registered.
        if (row.world < 1 || row.world > kWorldCount) {
            engine::log::warn("world table: no map scene for world ", row.world);
            continue;
        }
        // The builder runs later, when the scene opens, so it holds its own copy of the row but
        // only a reference to the registry.
        world.scenes().add(scenes::worldMap(row.world), "Map" + std::to_string(row.world),
                           [row, &registry](engine::Object& root) { buildWorldMap(root, row, registry); });
    }
    registerEventMapScenes(world, registry);
}

}  // namespace game
