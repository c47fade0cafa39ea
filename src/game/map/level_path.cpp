// The road of level buttons.
#include "game/map/level_path.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/scroll_view.h"
#include "game/layout/layout_build.h"
#include "game/map/drag_select_level.h"
#include "game/map/load_data.h"
#include "game/map/map_chests.h"
#include "game/state/level_bands.h"

namespace game {
namespace {

// Walks the bend repeated: the point at a distance along it.
class BendWalk {
  public:
    explicit BendWalk(const PathBend& bend) : points_(bend.points) {
        if (points_.size() < 2) points_ = {{0, 0}, {1, 0}};
        // Entry i holds the length of the bend up to point i, so both lists have the same size.
        // The points (0, 0), (3, 4), (6, 0) give 0, 5, 10.
        cumulative_.push_back(0);
        for (std::size_t i = 1; i < points_.size(); ++i)
            cumulative_.push_back(cumulative_.back() + (points_[i] - points_[i - 1]).length());
        // Each repetition is shifted by this much. The copies join without a gap only if the bend
        // starts at x 0 and ends at the height where it began.
        period_ = points_.back().x;
    }

    // Splits the distance into whole bends and a rest, then interpolates within one segment. On
    // the bend (0, 0), (3, 4), (6, 0), distance 12 is one turn and a rest of 2: two fifths along
    // the first segment is (1.2, 1.6), and the turn moves it to (7.2, 1.6).
    [[nodiscard]] engine::Vec2 at(float distance) const {
        const float length = cumulative_.back();
        const float turns = std::floor(distance / length);
        const float rest = distance - turns * length;
        // The first entry greater than the rest marks the end of its segment. The clamp keeps i -
        // 1 valid and gives the last segment when rounding brings the rest up to the full length.
        const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), rest);
        const std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - cumulative_.begin()), 1,
                                                      points_.size() - 1);
        const float span = cumulative_[i] - cumulative_[i - 1];
        // Two equal points in a row make a segment of length 0, which must not be divided by.
        const float t = span > 0 ? (rest - cumulative_[i - 1]) / span : 0;
        engine::Vec2 p = points_[i - 1] + (points_[i] - points_[i - 1]) * t;
        p.x += turns * period_;
        return p;
    }

  private:
    std::vector<engine::Vec2> points_;
    std::vector<float> cumulative_;
    float period_ = 0;
};

// A missing child or component gives an empty Ref, so a button layout may leave parts out.
template <class T>
engine::Ref<T> partOf(engine::Object& o, std::string_view child) {
    engine::Object* c = o.findChild(child);
    return engine::Ref<T>(c ? c->get<T>() : nullptr);
}

engine::Object& place(const layout::Layout& part, engine::Object& parent,
                      const layout::ComponentRegistry& registry, std::string name, engine::Vec2 at) {
    engine::Object& o = *layout::buildLayout(part, parent, registry).root;
    // The name given here replaces the one from the layout, since all copies are built from the
    // same part.
    o.setName(std::move(name));
    o.localPosition = {at.x, at.y, 0};
    return o;
}

// Away from a button towards the middle of the view: up where the road runs low, down where it runs high.
engine::Vec2 towardsCentre(engine::Vec2 p, float rise) {
    // A height of exactly 0 counts as low and moves up: with a rise of 30, 50 becomes 20, -50
    // becomes -20 and 0 becomes 30.
    p.y += p.y > 0 ? -rise : rise;
    return p;
}

// The road between each level's button and the next, under everything else on it.
void layRoad(engine::Object& road, const std::vector<engine::Vec2>& at, int levels) {
    engine::Object& paths = road.createChild("Paths");
    paths.setAsFirstSibling();
    constexpr float kWidth = 34;
    // Piece v joins level v to level v + 1, so 5 levels get 4 pieces. The list must hold at least
    // as many points as there are levels.
    for (int v = 1; v < levels; ++v) {
        const engine::Vec2 a = at[static_cast<std::size_t>(v - 1)], b = at[static_cast<std::size_t>(v)];
        const engine::Vec2 d = b - a;
        engine::Object& piece = paths.createChild("Path" + std::to_string(v));
        // The piece is centred between the two buttons, as long as their distance and turned to
        // their direction in degrees. From (0, 0) to (30, 30) it sits at (15, 15), about 42.4
        // long, at 45 degrees.
        piece.localPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
        piece.size = {d.length(), kWidth};
        piece.localRotation = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
        piece.add<engine::Image>("Map/Road");
    }
}

}  // namespace

std::vector<engine::Vec2> levelPositions(const PathBend& bend, int lastLevel, const PathSpacing& spacing) {
    const BendWalk walk(bend);
    std::vector<engine::Vec2> out;
    // A negative level count would turn into a huge size in the conversion, so it is raised to 0
    // first; the loop then adds nothing.
    out.reserve(static_cast<std::size_t>(std::max(lastLevel, 0)));
    for (int v = 1; v <= lastLevel; ++v) {
        // Each level adds a step and each restaurant begun after the first adds a gate's room.
        // With a step of 100 and a gate of 40, a level 5 in restaurant 2 lies at 4 * 100 + 40 =
        // 440.
        const float distance = static_cast<float>(v - 1) * spacing.step +
                               static_cast<float>(restaurantOfLevel(v) - 1) * spacing.gate;
        out.push_back(spacing.start + walk.at(distance));
    }
    return out;
}

float roadScrollEnd(float lastX, float margin, float viewWidth) noexcept {
    // Stops with the last button half a view, less the margin, from the centre: 2000 + 200 - 1000
    // / 2 = 1700. A road that fits on the screen gives 0 and does not scroll.
    return std::max(0.0f, lastX + margin - viewWidth / 2);
}

void LevelPath::placeGatesAndChests(engine::Object& road, const std::vector<engine::Vec2>& at) const {
    const int places = static_cast<int>(at.size());
    // Levels count from 1 and the list from 0.
    auto spot = [&](int level) { return at[static_cast<std::size_t>(level - 1)]; };
    // Goes through the children of a holder and asks the given rule for a place. A child without a
    // MyMapChestBox, or one the rule turns down, is hidden and logged; the others keep their own
    // depth.
    auto stand = [&](engine::Object& holder, auto&& where) {
        holder.forEachChild([&](engine::Object& o) {
            const MyMapChestBox* chest = o.get<MyMapChestBox>();
            const std::optional<engine::Vec2> p = chest ? where(*chest) : std::nullopt;
            if (!p) {
                engine::log::warn("road: ", o.path(), " has no place on this road; it is hidden");
                o.setActive(false);
                return;
            }
            o.localPosition = {p->x, p->y, o.localPosition.z};
        });
    };
    if (engine::Object* gates = road.findChild("Gates"))
        stand(*gates, [&](const MyMapChestBox& gate) -> std::optional<engine::Vec2> {
            // A gate stands halfway between the last level before its restaurant and the
            // restaurant's first. The list has one place past the world's end, so in a world of 30
            // levels a gate whose restaurant starts at level 31 still fits.
            const int first = levelRestaurant(gate.unlockRestaurant);
            if (!gate.isUnlockRestaurant || opensWithoutGate(gate.unlockRestaurant) || first > places)
                return std::nullopt;
            return (spot(first - 1) + spot(first)) * 0.5f;
        });
    if (engine::Object* chests = road.findChild("Chests"))
        stand(*chests, [&](const MyMapChestBox& chest) -> std::optional<engine::Vec2> {
            // The extra place is not a level, so a chest for it is turned down too, unlike a gate.
            if (chest.isUnlockRestaurant || chest.unlockLvl < 1 || chest.unlockLvl >= places)
                return std::nullopt;
            return towardsCentre(spot(chest.unlockLvl), chestRise);
        });
}

void LevelPath::build(const WorldRow& row, LoadData& map, const layout::Layout& levelButton,
                      const layout::Layout& upgradeButton, const layout::ComponentRegistry& registry) {
    const auto bend = parsePathBend(row.path);
    if (!bend)
        engine::log::warn("world ", row.world, ": path \"", row.path,
                          "\" does not read; the road runs straight");
    // A road without gates leaves no room between restaurants.
    PathSpacing roadSpacing = spacing;
    if (!row.gates) roadSpacing.gate = 0;
    // One place more than the world's levels: the first level past its end, where the next gate leads.
    const std::vector<engine::Vec2> at =
        levelPositions(bend ? *bend : PathBend{}, std::max(row.lastLevel, 0) + 1, roadSpacing);
    // Takes the extra place off again; it serves the gates and gets no button.
    const int levels = static_cast<int>(at.size()) - 1;
    engine::Object& road = object();
    layRoad(road, at, levels);
    // The list is filled afresh in level order, so entry v - 1 is the button of level v.
    map.Drag_Level.clear();
    map.Drag_Level.reserve(static_cast<std::size_t>(levels));
    std::string name;
    for (int v = 1; v <= levels; ++v) {
        name = "Level";
        name += std::to_string(v);
        engine::Object& o = place(levelButton, road, registry, name, at[static_cast<std::size_t>(v - 1)]);
        auto& b = o.add<DragSelectLevel>();
        b.idLevel = v;
        b.imageButton = engine::Ref<engine::Image>(o.get<engine::Image>());
        b.star = partOf<engine::Image>(o, "Star");
        b.textNr = engine::Ref<engine::Object>(o.findChild("Number"));
        b.keyMarker = engine::Ref<engine::Object>(o.findChild("Key"));
        b.eventMarker = engine::Ref<engine::Object>(o.findChild("Event"));
        b.animator = engine::Ref<engine::Animator>(o.get<engine::Animator>());
        // The press reaches the level through a Ref, so it does nothing once that Ref is empty.
        if (auto* button = o.get<engine::Button>())
            button->addListener([ref = engine::Ref<DragSelectLevel>(&b)] {
                if (DragSelectLevel* level = ref.get()) level->ClickButton();
            });
        map.Drag_Level.emplace_back(&b);
    }
    // The list is indexed by the restaurant number itself, so slot 0 stays untouched and its size
    // limits how many buttons are built.
    for (int n = 1; n <= row.lastRestaurant && n < static_cast<int>(map.unlockUpgR.size()); ++n) {
        const int first = levelRestaurant(n);
        // Later restaurants are taken to start further along, so the first one that begins past
        // the last level ends the loop.
        if (first > levels) break;
        engine::Vec2 p = towardsCentre(at[static_cast<std::size_t>(first - 1)], upgradeRise);
        p.x += upgradeShift;
        engine::Object& o = place(upgradeButton, road, registry, "UpgradeR" + std::to_string(n), p);
        if (engine::Object* label = o.findChild("Restaurant"))
            if (auto* t = label->get<engine::Text>()) t->text = "#" + std::to_string(n);
        // The number is captured by value, so each button keeps its own restaurant while the loop
        // goes on.
        if (auto* button = o.get<engine::Button>())
            button->addListener([ref = engine::Ref<LoadData>(&map), n] {
                if (LoadData* m = ref.get()) m->ScreenUpgradeOf(n);
            });
        map.unlockUpgR[static_cast<std::size_t>(n)] = engine::Ref<engine::Object>(o);
    }
    placeGatesAndChests(road, at);
    // The current-level marker stands in front of the buttons.
    if (engine::Object* marker = map.currentMarker.get(); marker && marker->parent() == &road)
        marker->setAsLastSibling();

    // Set before the scroll view is looked for, so the map knows its road even when there is none
    // to scroll it.
    map.grid = engine::Ref<engine::Object>(road);
    engine::Object* stage = road.parent();
    auto* view = stage ? stage->get<engine::ScrollView>() : nullptr;
    if (!view) {
        engine::log::warn("world ", row.world, ": the road has no scroll view above it");
        return;
    }
    map.stageScrollRect = engine::Ref<engine::ScrollView>(view);
    view->horizontal = true;
    view->vertical = false;
    view->setContent(road);
    map.roadEndMargin = endMargin;
    // Measured to the last real level and not to the extra place after it; a world without levels
    // uses 0.
    view->setLimits({0, 0}, {roadScrollEnd(levels > 0 ? at[static_cast<std::size_t>(levels - 1)].x : 0,
                                           endMargin, stage->size.x),
                             0});
}

}  // namespace game
