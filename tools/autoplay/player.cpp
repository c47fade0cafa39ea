// The automated player's choice of press.
#include "player.h"

#include <algorithm>
#include <functional>

namespace autoplay {
namespace {

// Scores of a plate matched to a wanted dish: a match, less for every press it still needs, more the
// less patience its customer has left. Patience weighs most: the customer nearest to leaving comes first
// unless another's dish is as good as done.
constexpr int kMatch = 1000;
constexpr int kPerPress = 50;
constexpr int kUrgency = 400;

// Orders of a dish the banners show.
int shownOrders(const Screen& screen, int dish) {
    int n = 0;
    for (const CustomerView& c : screen.customers)
        n += static_cast<int>(std::count(c.dishes.begin(), c.dishes.end(), dish));
    return n;
}

}  // namespace

struct Player::Plan {
    std::array<std::vector<Want>, kRows> wants;
    std::vector<Want> drinks, sides;
    std::array<std::vector<const PlateView*>, kRows> plates;
    std::array<std::vector<int>, kRows> dishStates;  // states of the plates that hold a dish, slot order
    std::array<std::vector<const PlateView*>, kRows> dishPlates;
    std::array<Match, kRows> match;
    std::array<int, kRows> itemsOnPans{}, freePans{}, emptyPlates{}, freeSlots{}, waiting{};
    std::array<ObjectRef, kRows> raw, plate, bun, panTopping;
    ObjectRef fryer;
    // Where toppings land, in slot order (a line's plates, or the pre-oven slots), and for each the
    // index of its dish among dishStates (-1: it holds none).
    std::array<std::vector<int>, kRows> line, dishIndex;
    // The kitchens that bake: dishes baked or baking that someone waits for, and free pre-oven slots.
    std::vector<const PlateView*> baked;
    int freeOvens = 0;
    int readyBaskets = 0;
    [[nodiscard]] int need(int row, const Recipes& recipes) const {
        const auto r = static_cast<std::size_t>(row);
        // Where dishes bake, the pans' dishes were taken off the wants already.
        const int cooking = recipes.bakesOn(row) ? 0 : itemsOnPans[r];
        return static_cast<int>(wants[r].size()) - match[r].assigned - cooking;
    }
};

Player::Match Player::bestMatch(int row, const std::vector<int>& states, const std::vector<Want>& wants,
                                std::uint32_t kinds) const {
    std::vector<int> targets;
    for (const Want& w : wants) targets.push_back(recipes_.stateOf(w.dish).value_or(-1));
    std::vector<bool> used(wants.size(), false);
    std::vector<int> presses(states.size(), -1);
    Match best;
    best.presses = presses;
    // Tries every matching of the plates from i on; `score` and `count` are those of the plates before i.
    std::function<void(std::size_t, int, int)> walk = [&](std::size_t i, int score, int count) {
        if (i == states.size()) {
            if (score > best.score) best = {score, count, presses};
            return;
        }
        walk(i + 1, score, count);
        const auto& from = reach(row, states[i], kinds);
        for (std::size_t j = 0; j < wants.size(); ++j) {
            if (used[j]) continue;
            const auto it = from.find(targets[j]);
            if (it == from.end()) continue;
            used[j] = true;
            presses[i] = it->second;
            walk(i + 1,
                 score + kMatch - kPerPress * it->second +
                     static_cast<int>((1.0f - wants[j].patience) * kUrgency),
                 count + 1);
            presses[i] = -1;
            used[j] = false;
        }
    };
    walk(0, 0, 0);
    return best;
}

Player::Plan Player::plan(const Screen& screen) const {
    Plan p;
    // An order whose dish is on its way is not wanted again.
    std::vector<int> flying;
    for (const Served& s : served_) flying.push_back(s.dish);
    for (const CustomerView& c : screen.customers)
        for (const int dish : c.dishes) {
            if (dish == 0) continue;
            if (const auto it = std::find(flying.begin(), flying.end(), dish); it != flying.end()) {
                flying.erase(it);
                continue;
            }
            const Want w{dish, c.patience};
            if (const auto row = recipes_.rowOf(dish))
                p.wants[static_cast<std::size_t>(*row)].push_back(w);
            else if (recipes_.isDrink(dish))
                p.drinks.push_back(w);
            else if (recipes_.isSide(dish))
                p.sides.push_back(w);
        }
    const auto onLine = [&p](std::size_t r, const PlateView& plate, bool dish) {
        p.line[r].push_back(plate.state);
        p.dishIndex[r].push_back(dish ? static_cast<int>(p.dishStates[r].size()) : -1);
        if (dish) {
            p.dishStates[r].push_back(plate.state);
            p.dishPlates[r].push_back(&plate);
        }
    };
    // A baked dish that someone waits for is theirs; the pre-oven slots are matched to the others.
    const auto claim = [&p](int dish) {
        auto& wants = p.wants[0];
        const auto it =
            std::find_if(wants.begin(), wants.end(), [dish](const Want& w) { return w.dish == dish; });
        if (it == wants.end()) return false;
        wants.erase(it);
        return true;
    };
    for (const PlateView& plate : screen.plates) {
        const auto r = static_cast<std::size_t>(plate.row);
        p.plates[r].push_back(&plate);
        const bool dish = recipes_.holdsDish(plate.row, plate.state);
        if (recipes_.bakesOn(plate.row)) {
            if (dish && claim(plate.dish)) p.baked.push_back(&plate);
        } else {
            onLine(r, plate, dish);
        }
        if (dish) continue;
        if (recipes_.takesCooked(plate.row, plate.state))
            ++p.emptyPlates[r];
        else if (plate.state == Recipes::kNoPlate)
            ++p.freeSlots[r];
        else
            ++p.waiting[r];
    }
    for (const PanView& pan : screen.pans) {
        const auto r = static_cast<std::size_t>(pan.row);
        if (pan.stage == PanStage::Free) ++p.freePans[r];
        if (pan.stage == PanStage::Raw || pan.stage == PanStage::Cooked || pan.stage == PanStage::Topping) {
            ++p.itemsOnPans[r];
            if (recipes_.bakesOn(pan.row)) claim(pan.dish);
        }
    }
    for (const PlateView& oven : screen.ovens) {
        onLine(0, oven, oven.state >= Recipes::kFirstDish);
        p.freeOvens += oven.state == Recipes::kNoPlate;
    }
    for (const StationView& s : screen.stations) {
        const auto r = static_cast<std::size_t>(s.role.row);
        if (s.role.role == Role::Raw) p.raw[r] = s.object;
        if (s.role.role == Role::Plate) p.plate[r] = s.object;
        if (s.role.role == Role::Bun) p.bun[r] = s.object;
        if (s.role.role == Role::PanTopping) p.panTopping[r] = s.object;
        if (s.role.role == Role::Fryer) p.fryer = s.object;
    }
    for (const HolderView& b : screen.baskets) p.readyBaskets += b.dish != 0;
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        p.match[i] = bestMatch(r, p.dishStates[i], p.wants[i], screen.shownKinds);
    }
    return p;
}

const std::map<int, int>& Player::reach(int row, int state, std::uint32_t kinds) const {
    const auto key = std::make_tuple(row, state, kinds);
    auto it = reached_.find(key);
    if (it == reached_.end()) it = reached_.emplace(key, recipes_.reach(row, state, kinds)).first;
    return it->second;
}

std::optional<Press> Player::remember(const ObjectRef& target, const char* why, double now) {
    pressedAt_[target.get()] = now;
    return Press{target, why, now};
}

std::optional<Press> Player::decide(const Screen& screen) {
    const double now = screen.time;
    // The eyes name the offer's "No thanks" only while it is drawn.
    if (screen.phase == Phase::Offer && screen.decline) {
        const auto last = pressedAt_.find(screen.decline.get());
        if (last == pressedAt_.end() || now - last->second > 1.0)
            return remember(screen.decline, "declines the offer", now);
        return std::nullopt;
    }
    if (screen.phase != Phase::Playing) return std::nullopt;

    if (binning_) {
        const ObjectRef plate = binning_;
        binning_.reset();
        // The second press of the two that bin a plate, while the plate still shows.
        const bool showing = std::any_of(screen.plates.begin(), screen.plates.end(),
                                         [&](const PlateView& v) { return v.object.get() == plate.get(); });
        if (showing && now - binFirst_ < 0.45) return remember(plate, "bins a plate nobody wants", now);
    }
    // A flight has landed once its order is ticked off (fewer orders of the dish show), or long after.
    std::erase_if(served_, [&](const Served& s) {
        return now - s.at > kFlight || shownOrders(screen, s.dish) < s.shown;
    });
    const auto flyingTo = [&](int dish) {
        return static_cast<int>(std::count_if(served_.begin(), served_.end(),
                                              [dish](const Served& s) { return s.dish == dish; }));
    };
    const Plan p = plan(screen);
    if (fryerPressed_ >= 0 && now - fryerPressed_ > 0.3) {
        if (!screen.fryerBusy && p.readyBaskets == basketsAtPress_) basketRoom_ = basketsAtPress_;
        fryerPressed_ = -1;
    }
    const auto pressedSince = [&](const ObjectRef& o) {
        const auto it = pressedAt_.find(o.get());
        return it == pressedAt_.end() ? 1e9 : now - it->second;
    };

    // A cooked item about to burn comes off first.
    // Where binning loses, an item that may burn before the press lands is left: a press on a burnt item
    // throws it away.
    const auto inTime = [&](const PanView& pan) { return mayBin_ || pan.secondsLeft > kTooLate; };
    const PanView* urgent = nullptr;
    for (const PanView& pan : screen.pans)
        if (pan.stage == PanStage::Cooked && inTime(pan) && pan.secondsLeft < kBurnMargin &&
            p.emptyPlates[static_cast<std::size_t>(pan.row)] > 0 &&
            (!urgent || pan.secondsLeft < urgent->secondsLeft))
            urgent = &pan;
    if (urgent) return remember(urgent->object, "takes an item off before it burns", now);
    // An item between its cooking stages takes its topping.
    for (const PanView& pan : screen.pans)
        if (pan.stage == PanStage::Topping)
            if (const ObjectRef& station = p.panTopping[static_cast<std::size_t>(pan.row)];
                station && pressedSince(station) > 0.3)
                return remember(station, "tops an item between its stages", now);

    // Serve what someone waits for, the least patient first.
    const auto patienceFor = [&](int dish) {
        float least = 2;
        for (const CustomerView& c : screen.customers)
            for (const int d : c.dishes)
                if (d == dish) least = std::min(least, c.patience);
        return least;
    };
    const ObjectRef* serve = nullptr;
    int serveDish = 0;
    float serveFor = 2;
    const auto offer = [&](const ObjectRef& holder, int dish, bool plate) {
        if (dish == 0 || (plate && pressedSince(holder) < kPlateRepress)) return;
        if (std::find(screen.stolen.begin(), screen.stolen.end(), dish) != screen.stolen.end()) return;
        const float least = patienceFor(dish);
        if (least < serveFor && flyingTo(dish) < shownOrders(screen, dish)) {
            serveFor = least;
            serve = &holder;
            serveDish = dish;
        }
    };
    // A plate goes out when its best match is the dish it holds; one that is a press away from a more
    // urgent order stays for that press.
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (recipes_.bakesOn(r)) continue;
        for (std::size_t k = 0; k < p.dishPlates[i].size(); ++k)
            if (p.match[i].presses[k] == 0) offer(p.dishPlates[i][k]->object, p.dishPlates[i][k]->dish, true);
    }
    for (const PlateView* plate : p.baked) offer(plate->object, plate->dish, true);
    for (const HolderView& cup : screen.cups) offer(cup.object, cup.dish, false);
    for (const HolderView& basket : screen.baskets) offer(basket.object, basket.dish, false);
    if (serve) {
        served_.push_back({serveDish, now, shownOrders(screen, serveDish)});
        return remember(*serve, "serves", now);
    }

    // A pre-oven dish that is what someone waits for goes in to bake.
    if (recipes_.bakesOn(0) && p.freePans[0] > 0)
        for (std::size_t k = 0; k < p.dishPlates[0].size(); ++k) {
            const PlateView* oven = p.dishPlates[0][k];
            if (p.match[0].presses[k] == 0 && recipes_.bakeable(oven->state) &&
                pressedSince(oven->object) > 0.5)
                return remember(oven->object, "bakes a dish", now);
        }

    // Cooked items onto empty plates, the nearest to burning first.
    const PanView* cooked = nullptr;
    for (const PanView& pan : screen.pans)
        if (pan.stage == PanStage::Cooked && inTime(pan) &&
            p.emptyPlates[static_cast<std::size_t>(pan.row)] > 0 &&
            (!cooked || pan.secondsLeft < cooked->secondsLeft))
            cooked = &pan;
    if (cooked) return remember(cooked->object, "puts a cooked item on a plate", now);

    // A free pan of a line that owes dishes starts before the toppings: a topping waits a press, a pan
    // left idle loses its whole cook time.
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (recipes_.bakesOn(r) || !p.raw[i] || p.freePans[i] == 0 || p.need(r, recipes_) <= 0) continue;
        const int room =
            p.emptyPlates[i] + p.waiting[i] + (burntLoses_ ? 0 : p.freeSlots[i] + p.match[i].assigned);
        if (p.itemsOnPans[i] < room) return remember(p.raw[i], "cooks for an order", now);
    }

    // The topping that brings the plates nearest to what is wanted, per press. It lands on the first plate
    // of its line that takes it, so a plate further on may need the press repeated once per plate before
    // it: up to one press a plate is judged.
    const StationView* topping = nullptr;
    double bestGain = 0;
    for (const StationView& s : screen.stations) {
        if (s.role.role != Role::Topping) continue;
        const auto r = static_cast<std::size_t>(s.role.row);
        std::vector<int> states = p.dishStates[r];
        std::vector<int> line = p.line[r];
        for (std::size_t presses = 1; presses <= states.size(); ++presses) {
            // The first plate of the line that takes the press; one without a dish spoils it.
            std::optional<int> taken;
            const auto first = std::find_if(line.begin(), line.end(), [&](int state) {
                taken = recipes_.takes(s.kind, state);
                return taken.has_value();
            });
            if (first == line.end()) break;
            const int dish = p.dishIndex[r][static_cast<std::size_t>(first - line.begin())];
            if (dish < 0) break;
            *first = states[static_cast<std::size_t>(dish)] = *taken;
            const int gain =
                bestMatch(s.role.row, states, p.wants[r], screen.shownKinds).score - p.match[r].score;
            const double perPress = static_cast<double>(gain) / static_cast<double>(presses);
            if (perPress > bestGain) {
                bestGain = perPress;
                topping = &s;
            }
        }
    }
    if (topping) return remember(topping->object, "adds a topping", now);

    // Lines that owe customers a dish: a raw item on a pan that will have a plate, and plates for items.
    const auto setOut = [&](std::size_t i) -> std::optional<Press> {
        // A set-out plate waiting for its bun comes first; a bun press too soon would land on the next.
        if (p.waiting[i] > 0 && p.bun[i]) {
            if (pressedSince(p.bun[i]) < kPlateRepress) return std::nullopt;
            return remember(p.bun[i], "readies a plate", now);
        }
        if (p.plate[i] && p.freeSlots[i] > 0) return remember(p.plate[i], "puts out a plate", now);
        return std::nullopt;
    };
    const auto startLine = [&](int r, bool always) -> std::optional<Press> {
        const auto i = static_cast<std::size_t>(r);
        if (!p.raw[i]) return std::nullopt;
        if (recipes_.bakesOn(r)) {
            // Plates for what bakes first; then the raw dish onto a pre-oven slot.
            if (p.emptyPlates[i] + p.waiting[i] < p.itemsOnPans[i])
                if (auto press = setOut(i)) return press;
            const int open = static_cast<int>(p.dishStates[0].size()) - p.match[0].assigned;
            if (p.freeOvens > 0 && (always ? open == 0 : p.need(r, recipes_) > 0) &&
                pressedSince(p.raw[i]) > 0.3)
                return remember(p.raw[i], always ? "starts a dish ahead" : "starts a dish for an order", now);
            if (always && p.emptyPlates[i] + p.waiting[i] == 0) return setOut(i);
            return std::nullopt;
        }
        // A plate whose dish is wanted is served soon and takes the next item. Where a burnt item loses
        // the level, an item goes on only for an empty plate already out: any other may come late.
        const int room =
            p.emptyPlates[i] + p.waiting[i] + (burntLoses_ ? 0 : p.freeSlots[i] + p.match[i].assigned);
        if (p.freePans[i] > 0 && p.itemsOnPans[i] < room && (always || p.need(r, recipes_) > 0))
            return remember(p.raw[i], always ? "cooks ahead" : "cooks for an order", now);
        if (always || p.emptyPlates[i] < p.itemsOnPans[i]) return setOut(i);
        return std::nullopt;
    };
    for (int r = 0; r < kRows; ++r)
        if (p.need(r, recipes_) > 0)
            if (auto press = startLine(r, false)) return press;

    // The side machine, for sides that are wanted.
    const int sideNeed = static_cast<int>(p.sides.size()) - p.readyBaskets - (screen.fryerBusy ? 1 : 0);
    const auto startFryer = [&](const char* why) -> std::optional<Press> {
        if (!p.fryer || screen.fryerBusy || p.readyBaskets >= basketRoom_ || pressedSince(p.fryer) < 1)
            return std::nullopt;
        fryerPressed_ = now;
        basketsAtPress_ = p.readyBaskets;
        return remember(p.fryer, why, now);
    };
    if (sideNeed > 0)
        if (auto press = startFryer("fries for an order")) return press;

    for (const ObjectRef& pile : screen.coins) return remember(pile, "collects coins", now);

    if (mayBin_) {
        for (const PanView& pan : screen.pans)
            if (pan.stage == PanStage::Burnt) return remember(pan.object, "bins a burnt item", now);
        // A plate nothing wanted can come from, where the line has too little room for what is wanted.
        for (int r = 0; r < kRows; ++r) {
            const auto i = static_cast<std::size_t>(r);
            if (p.need(r, recipes_) <= p.freeSlots[i] + p.emptyPlates[i]) continue;
            // A baked dish stays what it is; other plates may still be topped.
            const bool baked = recipes_.bakesOn(r);
            for (const PlateView* plate : p.plates[i]) {
                if (!recipes_.holdsDish(r, plate->state) || pressedSince(plate->object) < kPlateRepress)
                    continue;
                if (baked && std::find(p.baked.begin(), p.baked.end(), plate) != p.baked.end()) continue;
                const auto& reached = reach(r, plate->state, screen.shownKinds);
                const bool useful = std::any_of(p.wants[i].begin(), p.wants[i].end(), [&](const Want& w) {
                    const auto target = recipes_.stateOf(w.dish);
                    return target && (baked ? *target == plate->state : reached.count(*target) > 0);
                });
                if (useful) continue;
                binning_ = plate->object;
                binFirst_ = now;
                return remember(plate->object, "starts binning a plate", now);
            }
        }
    }

    // Nothing owed: keep the lines and the side machine going for the orders to come.
    for (int r = 0; r < kRows; ++r)
        if (auto press = startLine(r, true)) return press;
    if (auto press = startFryer("fries ahead")) return press;
    return std::nullopt;
}

}  // namespace autoplay
