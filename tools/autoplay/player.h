// The automated player's judgement: from one look at the level it picks the one press that helps most,
// or none. It serves waiting orders first, takes cooked items off before they burn, tops plates towards
// what customers want, keeps pans and plates busy, starts the side machine, collects coin piles and
// clears what blocks the kitchen, and answers a continue offer with "No thanks".
#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "recipes.h"
#include "screen.h"

namespace autoplay {

struct Press {
    ObjectRef target;
    const char* why = "";
    double seenAt = 0;  // game time of the look it was judged on
};

class Player {
  public:
    // `mayBin`: throwing food away does not lose this level; `burntLoses`: a burnt item does.
    Player(const Recipes& recipes, bool mayBin, bool burntLoses = false)
        : recipes_(recipes), mayBin_(mayBin), burntLoses_(burntLoses) {}

    // The press to make now, judged on `screen`; nothing when no press helps.
    [[nodiscard]] std::optional<Press> decide(const Screen& screen);

    // Seconds a cooked item may still wait on its pan before the player takes it off first of all.
    static constexpr float kBurnMargin = 2.5f;
    // Seconds a cooked item must have left for a press judged now to land before it burns.
    static constexpr float kTooLate = 0.45f;
    // A plate tile is not pressed again this soon: a second press on a plate nobody takes bins it.
    static constexpr float kPlateRepress = 0.6f;
    // Seconds a served dish may fly before its customer's banner ticks it off.
    static constexpr float kFlight = 2.5f;

  private:
    struct Want {
        int dish;
        float patience;
    };
    struct Plan;
    [[nodiscard]] Plan plan(const Screen& screen) const;
    // The best matching of plates (their states) to wanted dishes, and for each plate the presses its
    // matched dish still needs (-1: none matched).
    struct Match {
        int score = 0;
        int assigned = 0;
        std::vector<int> presses;
    };
    [[nodiscard]] Match bestMatch(int row, const std::vector<int>& states, const std::vector<Want>& wants,
                                  std::uint32_t kinds) const;
    std::optional<Press> remember(const ObjectRef& target, const char* why, double now);
    // Recipes::reach, kept: the same plates are judged many times a second against the same stations.
    [[nodiscard]] const std::map<int, int>& reach(int row, int state, std::uint32_t kinds) const;

    const Recipes& recipes_;
    bool mayBin_;
    bool burntLoses_;
    std::map<const engine::Object*, double> pressedAt_;
    mutable std::map<std::tuple<int, int, std::uint32_t>, std::map<int, int>> reached_;
    // The plate whose second press throws it away, and when the first one came.
    ObjectRef binning_;
    double binFirst_ = 0;
    // Dishes served whose flight to the customer has not landed: their banner icons still show unticked.
    struct Served {
        int dish;
        double at;
        int shown;  // orders of the dish the banners showed when it went out
    };
    std::vector<Served> served_;
    // Baskets the side machine fills: learnt when a start is refused.
    int basketRoom_ = 3;
    double fryerPressed_ = -1;
    int basketsAtPress_ = 0;
};

}  // namespace autoplay
