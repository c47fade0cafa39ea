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

bool shown(const ObjectRef& o) {
    const engine::Object* p = o.get();
    return p && p->activeInHierarchy();
}

}  // namespace

struct Player::Plan {
    std::array<std::vector<Want>, kRows> wants;
    std::vector<Want> drinks, sides;
    std::array<std::vector<const PlateView*>, kRows> plates;
    std::array<std::vector<int>, kRows> dishStates;  // states of the plates that hold a dish, slot order
    std::array<std::vector<const PlateView*>, kRows> dishPlates;
    std::array<Match, kRows> match;
    std::array<int, kRows> itemsOnPans{}, freePans{}, emptyPlates{}, freeSlots{};
    std::array<ObjectRef, kRows> raw, plate;
    ObjectRef fryer;
    int readyBaskets = 0;
    [[nodiscard]] int need(int row) const {
        return static_cast<int>(wants[static_cast<std::size_t>(row)].size()) -
               match[static_cast<std::size_t>(row)].assigned - itemsOnPans[static_cast<std::size_t>(row)];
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
    for (const CustomerView& c : screen.customers)
        for (const int dish : c.dishes) {
            if (dish == 0) continue;
            const Want w{dish, c.patience};
            if (const auto row = recipes_.rowOf(dish))
                p.wants[static_cast<std::size_t>(*row)].push_back(w);
            else if (recipes_.isDrink(dish))
                p.drinks.push_back(w);
            else if (recipes_.isSide(dish))
                p.sides.push_back(w);
        }
    for (const PlateView& plate : screen.plates) {
        const auto r = static_cast<std::size_t>(plate.row);
        p.plates[r].push_back(&plate);
        if (plate.state >= Recipes::kFirstDish) {
            p.dishStates[r].push_back(plate.state);
            p.dishPlates[r].push_back(&plate);
        } else if (plate.state == Recipes::kEmptyPlate)
            ++p.emptyPlates[r];
        else
            ++p.freeSlots[r];
    }
    for (const PanView& pan : screen.pans) {
        const auto r = static_cast<std::size_t>(pan.row);
        if (pan.stage == PanStage::Free) ++p.freePans[r];
        if (pan.stage == PanStage::Raw || pan.stage == PanStage::Cooked) ++p.itemsOnPans[r];
    }
    for (const StationView& s : screen.stations) {
        const auto r = static_cast<std::size_t>(s.role.row);
        if (s.role.role == Role::Raw) p.raw[r] = s.object;
        if (s.role.role == Role::Plate) p.plate[r] = s.object;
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
    if (screen.phase == Phase::Offer && shown(screen.decline)) {
        const auto last = pressedAt_.find(screen.decline.get());
        if (last == pressedAt_.end() || now - last->second > 1.0)
            return remember(screen.decline, "declines the offer", now);
        return std::nullopt;
    }
    if (screen.phase != Phase::Playing) return std::nullopt;

    if (binning_) {
        const ObjectRef plate = binning_;
        binning_.reset();
        if (shown(plate) && now - binFirst_ < 0.45) return remember(plate, "bins a plate nobody wants", now);
    }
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
    const PanView* urgent = nullptr;
    for (const PanView& pan : screen.pans)
        if (pan.stage == PanStage::Cooked && pan.secondsLeft < kBurnMargin &&
            p.emptyPlates[static_cast<std::size_t>(pan.row)] > 0 &&
            (!urgent || pan.secondsLeft < urgent->secondsLeft))
            urgent = &pan;
    if (urgent) return remember(urgent->object, "takes an item off before it burns", now);

    // Serve what someone waits for, the least patient first.
    const auto patienceFor = [&](int dish) {
        float least = 2;
        for (const CustomerView& c : screen.customers)
            for (const int d : c.dishes)
                if (d == dish) least = std::min(least, c.patience);
        return least;
    };
    const ObjectRef* serve = nullptr;
    float serveFor = 2;
    const auto offer = [&](const ObjectRef& holder, int dish, bool plate) {
        if (dish == 0 || (plate && pressedSince(holder) < kPlateRepress)) return;
        const float least = patienceFor(dish);
        if (least < serveFor) {
            serveFor = least;
            serve = &holder;
        }
    };
    // A plate goes out when its best match is the dish it holds; one that is a press away from a more
    // urgent order stays for that press.
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        for (std::size_t k = 0; k < p.dishPlates[i].size(); ++k)
            if (p.match[i].presses[k] == 0) offer(p.dishPlates[i][k]->object, p.dishPlates[i][k]->dish, true);
    }
    for (const HolderView& cup : screen.cups) offer(cup.object, cup.dish, false);
    for (const HolderView& basket : screen.baskets) offer(basket.object, basket.dish, false);
    if (serve) return remember(*serve, "serves", now);

    // Cooked items onto empty plates, the nearest to burning first.
    const PanView* cooked = nullptr;
    for (const PanView& pan : screen.pans)
        if (pan.stage == PanStage::Cooked && p.emptyPlates[static_cast<std::size_t>(pan.row)] > 0 &&
            (!cooked || pan.secondsLeft < cooked->secondsLeft))
            cooked = &pan;
    if (cooked) return remember(cooked->object, "puts a cooked item on a plate", now);

    // The topping that brings the plates nearest to what is wanted, per press. It lands on the first plate
    // of its line that takes it, so a plate further on may need the press repeated once per plate before
    // it: up to one press a plate is judged.
    const StationView* topping = nullptr;
    double bestGain = 0;
    for (const StationView& s : screen.stations) {
        if (s.role.role != Role::Topping) continue;
        const auto r = static_cast<std::size_t>(s.role.row);
        std::vector<int> states = p.dishStates[r];
        for (std::size_t presses = 1; presses <= states.size(); ++presses) {
            const auto first = std::find_if(states.begin(), states.end(), [&](int state) {
                return recipes_.after(s.kind, state).has_value();
            });
            if (first == states.end()) break;
            *first = *recipes_.after(s.kind, *first);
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
    const auto startLine = [&](int r, bool always) -> std::optional<Press> {
        const auto i = static_cast<std::size_t>(r);
        if (!p.raw[i]) return std::nullopt;
        // A plate whose dish is wanted is served soon and takes the next item.
        const int room = p.emptyPlates[i] + p.freeSlots[i] + p.match[i].assigned;
        if (p.freePans[i] > 0 && p.itemsOnPans[i] < room && (always || p.need(r) > 0))
            return remember(p.raw[i], always ? "cooks ahead" : "cooks for an order", now);
        if (p.plate[i] && p.freeSlots[i] > 0 && (always || p.emptyPlates[i] < p.itemsOnPans[i]))
            return remember(p.plate[i], "puts out a plate", now);
        return std::nullopt;
    };
    for (int r = 0; r < kRows; ++r)
        if (p.need(r) > 0)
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
        // A plate nothing wanted can come from, where the line has no room for what is wanted.
        for (int r = 0; r < kRows; ++r) {
            const auto i = static_cast<std::size_t>(r);
            if (p.need(r) <= 0 || p.freeSlots[i] > 0 || p.emptyPlates[i] > 0) continue;
            for (const PlateView* plate : p.plates[i]) {
                if (plate->state < Recipes::kFirstDish || pressedSince(plate->object) < kPlateRepress)
                    continue;
                const auto& reached = reach(r, plate->state, screen.shownKinds);
                const bool useful = std::any_of(p.wants[i].begin(), p.wants[i].end(), [&](const Want& w) {
                    const auto target = recipes_.stateOf(w.dish);
                    return target && reached.count(*target);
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
