// What the player sees of a running level, read only from what is drawn: the waiting customers and the
// dish pictures on their banners, the kitchen's stations, the pictures on pans, plates, cups and baskets,
// the clock dials, the coin piles and whether a result screen or an offer is up. Pictures are read back
// into dishes through the kitchen's own picture tables; a dish drawn empty is not seen. Where things stand
// is found once when the level opens.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/customers/dish_ids.h"
#include "pointer.h"
#include "recipes.h"

namespace autoplay {

using ObjectRef = engine::Ref<engine::Object>;

struct CustomerView {
    int slot = 0;
    std::array<int, 3> dishes{};  // 0: served, not ordered or not drawn
    float patience = 1;           // share of the bar left
};

struct StationView {
    ObjectRef object;
    int kind = 0;
    StationRole role;
};

// Topping: the item's first stage is done and it waits for its pan topping.
enum class PanStage : std::uint8_t { Free, Raw, Cooked, Burnt, Topping };
struct PanView {
    ObjectRef object;
    int row = 0;
    PanStage stage = PanStage::Free;
    float secondsLeft = 0;  // until cooked (raw) or burnt (cooked), as the dial's pace tells
    int dish = 0;           // the dish baking on it, where dishes bake
};

struct PlateView {
    ObjectRef object;
    int row = 0;
    int slot = 0;
    int state = Recipes::kNoPlate;
    int dish = 0;
};

// A cup or basket and the dish it holds (0: still filling).
struct HolderView {
    ObjectRef object;
    int dish = 0;
};

enum class Phase : std::uint8_t { Playing, Won, Lost, Offer };

struct Screen {
    double time = 0;
    Phase phase = Phase::Playing;
    std::vector<CustomerView> customers;  // thieves left out
    // What thieves at the counter wait for before any other customer: served now, it would go to one.
    std::vector<int> stolen;
    std::vector<StationView> stations;
    std::vector<PanView> pans;
    std::vector<PlateView> plates;  // by line, then slot
    std::vector<PlateView> ovens;   // the pre-oven slots of the kitchens that bake, by slot
    std::vector<HolderView> cups, baskets;
    bool fryerBusy = false;
    std::vector<ObjectRef> coins;
    ObjectRef decline;  // the offer's "No thanks"
    // Station kinds that show, as bits.
    std::uint32_t shownKinds = 0;
};

// A dish picture as drawn: the layer slots that show, the sprites that tell kinds apart, and whether
// anything of it shows at all.
struct Drawn {
    game::LayerSet layers = 0;
    std::string_view meat;   // the sprite of the meat layer
    std::string_view whole;  // a whole-dish sprite of the kitchen's tables
    bool anything = false;   // some part of the picture shows
};

// The kitchen's pictures, read from its tables when the level opens: which whole sprite is which dish,
// which meat sprite belongs to which dish kind, which pan sprite shows which cooking stage.
class PictureBook {
  public:
    PictureBook() = default;
    explicit PictureBook(int kitchen) : kitchen_(kitchen) {}

    void addWhole(std::string sprite, game::DishKind kind, int code);  // code -1: a part, no dish
    void addMeat(std::string sprite, game::DishKind kind);
    void addStage(std::string sprite, PanStage stage);
    // Sorts the tables; call once after the last add.
    void seal();

    // The dish a picture shows; `kind` when the place tells it (a plate line), else from its sprites.
    // Nothing when no dish is drawn (an empty picture, a plate, a bun).
    [[nodiscard]] std::optional<int> dishOf(const Drawn& d, std::optional<game::DishKind> kind) const;
    // The whole sprite is one of the kitchen's that makes no dish by itself (a bun, a shell).
    [[nodiscard]] bool isPart(std::string_view sprite) const;
    [[nodiscard]] std::optional<PanStage> stageOf(std::string_view sprite) const;
    [[nodiscard]] std::optional<game::DishKind> meatKind(std::string_view sprite) const;

  private:
    struct Entry {
        std::string sprite;
        game::DishKind kind;
        int code;
    };
    [[nodiscard]] const Entry* find(const std::vector<Entry>& list, std::string_view sprite) const;
    int kitchen_ = 0;
    std::vector<Entry> whole_, meat_, stage_;
};

// The kitchen of the level now open, found once; `look` reads what is drawn every time.
class Eyes {
  public:
    // Nothing when no level of a known kitchen is open.
    [[nodiscard]] static std::optional<Eyes> open(engine::World& world);

    [[nodiscard]] const Recipes& recipes() const noexcept { return recipes_; }
    [[nodiscard]] const PictureBook& pictures() const noexcept { return book_; }
    [[nodiscard]] Screen look() const;

    // A dish picture (a banner icon, a plate's picture) as it is drawn now.
    [[nodiscard]] static Drawn read(const Sight& sight, const engine::Object* picture);

  private:
    // A clock's dial: its frame and filling ring, and the frame of its burn window. The pace of the ring
    // is learnt from one look to the next.
    struct Dial {
        engine::Ref<engine::Image> frame, fill;
        std::string burnFrame;
        float window = 5;  // seconds a ring takes before its pace was seen
        mutable float lastFill = -1;
        mutable double lastTime = 0;
        mutable bool lastBurn = false;
    };
    struct DialRead {
        bool running = false, burn = false;
        float secondsLeft = 0;
    };
    struct Station {
        ObjectRef object;
        int kind = 0;
        StationRole role;
        ObjectRef item, second;  // a pan's item picture and, on noodles, its topping's
        Dial dial;
    };
    struct Tile {
        ObjectRef object;
        int list = 0;  // plate line 0 or 1, 2 cups, 3 baskets
        int slot = 0;
        ObjectRef picture;  // the dish picture of a plate or pre-oven slot, the glass of a cup
        Dial dial;          // a cup's filling clock
        bool oven = false;  // a pre-oven slot
    };
    Eyes(engine::World& world, Recipes recipes) : world_(&world), recipes_(recipes) {}
    void findStations(engine::World& world);
    void findTiles(engine::World& world);
    void readPictures();
    [[nodiscard]] DialRead readDial(const Sight& sight, const Dial& dial, double now) const;
    [[nodiscard]] PanStage stageOf(const Sight& sight, const engine::Object* item) const;
    void readStation(const Sight& sight, const Station& s, Screen& out) const;
    void readTile(const Sight& sight, const Tile& t, Screen& out) const;
    void readCustomers(const Sight& sight, Screen& out) const;
    [[nodiscard]] int plateState(int row, const Drawn& d, int dish) const;

    engine::World* world_;
    Recipes recipes_;
    PictureBook book_;
    std::vector<Station> stations_;
    std::vector<Tile> tiles_;
    // Plate states before the cooked item, by line: none, set out, readied (a bun, a shell).
    std::array<std::vector<int>, kRows> setOut_;
    std::string checkMark_;
    int drinkId_ = 0, sideId_ = 0;
    bool panTopping_ = false;
    // Where the check marks of served dishes show this look; kept to spare a new list each look.
    mutable std::vector<engine::Vec2> ticks_;
};

}  // namespace autoplay
