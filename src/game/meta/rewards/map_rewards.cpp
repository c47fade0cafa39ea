// The map's arrival counter, coin gift, login reward and loyalty prizes.
#include "game/meta/rewards/map_rewards.h"

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/random.h"
#include "engine/text.h"
#include "game/layout/component_registry.h"
#include "game/map/map_top_bar.h"
#include "game/map/popup_tween.h"
#include "game/services/outreach_services.h"
#include "game/services/popup_bits.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "platform/moment.h"

namespace game {
namespace {

// Moments are counted in days, as the hours / 24 in CheckIfLoyalityUnlocked shows, so this factor
// turns a difference of two moments into seconds.
constexpr double kSecondsPerDay = 86'400;
constexpr std::string_view kArrivals = keys::kMyRewards;
constexpr std::string_view kLoginRewardClaimed = "LoginRewardClaimed";
// The values of a prize's notification key: scheduled by the reminders, and the prize handed out.
constexpr int kNotified = 1, kPrizeClaimed = 2;

platform::Store& store() {
    return state::store();
}

SoundManager* sound() {
    return SoundManager::instance();
}

constexpr auto& show = engine::setShown;

using popup_bits::bindClick;

}  // namespace

// The upper bound of range is left out: levels up to 110 give 20 to 22, 111 to 410 give 25 to 34,
// and anything above gives 35 to 44. The highest band is tested first, because a level above 410
// would also pass the test for 110.
int showMyRewards::drawDivisor(int levels) {
    // From the outreach draws, not the game's seeded ones: a map arrival must not change what the
    // customers of the next level order.
    engine::Random& random = outreach::random();
    // The first draw is always made, so the sequence is the same whatever the level.
    int n = random.range(20, 23);
    if (levels > 410) {
        n = random.range(35, 45);
    } else if (levels > 110) {
        n = random.range(25, 35);
    }
    return n;
}

void showMyRewards::onStart() {
    // A world change inside the map is not an arrival.
    if (GameConstan::comingToMapFrom == "Map") return;
    // The addition saturates, so a count at the top of int stays there instead of overflowing to a
    // negative number.
    const int count = state::saturatingAdd(store().getInt(kArrivals, 0), 1);
    store().setInt(kArrivals, count);
    // The divisor is drawn afresh at each arrival, so the gift box has no fixed interval. At
    // arrival 44 a draw of 22 opens it (44 % 22 is 0), while 20 or 21 leaves it shut. As no draw
    // is below 20, arrivals 1 to 19 of a new count cannot open it.
    const int n = drawDivisor(store().getInt(keys::kLevels, 0));
    if (n > 0 && count % n == 0) show(popup, true);
}

void myRewardsCoins::onStart() {
    bindClick(claimBut, this, &myRewardsCoins::ClosedPopup);
}

void myRewardsCoins::ClosedPopup() {
    // The shrinking popup still takes taps; one claim pays once.
    if (closing_) return;
    // Set before the coins are added and cleared once the shrink has finished, so the same gift
    // can be claimed again when it is next opened.
    closing_ = true;
    if (SoundManager* s = sound()) s->Sound_BuyIAP();
    GameConstan::AddCoin(kCoins);
    // The callback runs later and holds a Ref rather than a bare pointer, since the component may
    // be gone by the time the shrink ends.
    shrinkPopup(object(), [ref = engine::Ref<myRewardsCoins>(this)] {
        if (myRewardsCoins* self = ref.get()) self->closing_ = false;
    });
}

void MyLoginReward::onStart() {
    bindClick(claimBut, this, &MyLoginReward::ClaimReward);
}

void MyLoginReward::onShow() {
    // Only the presence of the key counts, not its value. A reward claimed earlier hides itself as
    // soon as it is shown.
    if (store().hasKey(kLoginRewardClaimed)) object().setActive(false);
}

void MyLoginReward::ClaimReward() {
    // Tested again here because the window stays up for kHideDelay after a claim, and the button
    // may lack the Button component that is switched off below.
    if (store().hasKey(kLoginRewardClaimed)) return;
    if (auto* button = claimBut ? claimBut->get<engine::Button>() : nullptr) button->interactable = false;
    GameConstan::AddGem(kGems);
    store().setInt(kLoginRewardClaimed, 1);
    if (auto* anim = object().get<engine::Animator>()) anim->setTrigger("PopDisAppear");
    show(confetti, true);
    if (SoundManager* s = sound()) s->Sound_cash();
    // Hiding waits a quarter of a second so that the disappearing animation can be seen; an
    // immediate setActive(false) would cut it off.
    invoke("Hide", kHideDelay, [this] { object().setActive(false); });
}

void LoyalityPrizes::onStart() {
    bindClick(claimButton, this, &LoyalityPrizes::ClaimButton);
    // The list is rebuilt from the store at each start. Prizes are checked in row order, shortest
    // period first, so the shortest one due is offered first.
    waiting.clear();
    for (std::size_t i = 0; i < kLoyaltyRows.size(); ++i)
        CheckIfLoyalityUnlocked(kLoyaltyRows[i], static_cast<int>(i) + 1);
    if (!waiting.empty()) ShowPopup(waiting.front());
}

// Ends in one of three ways: the prize is claimed or not yet due and nothing happens, its timer is
// started, or its type joins the waiting list.
void LoyalityPrizes::CheckIfLoyalityUnlocked(const LoyaltyRow& row, int type) {
    auto& s = store();
    const std::string notified = keys::pushNotifSent(row.reminder);
    // A missing key and kNotified both go on, as a reminder that was merely scheduled does not use
    // up the prize. Another value, such as kPrizeClaimed, ends the check.
    if (s.hasKey(notified) && s.getInt(notified) != kNotified) return;
    const std::string startKey = keys::loyaltyStarted(row.period);
    const std::string endKey = keys::loyaltyFinishes(row.period);
    const double start = platform::getMoment(s, startKey);
    const double end = platform::getMoment(s, endKey);
    const double now = momentNow();
    // The start cancels out, leaving end minus now in seconds. A 5-hour prize has 18,000 seconds
    // in all; 0.1 day after its start, 8,640 are gone and 9,360 are left.
    timeLeft = ((end - start) - (now - start)) * kSecondsPerDay;
    if (timeLeft > 0) return;
    // Without a start key the period has not begun, so a time left of zero or less does not mean
    // that the prize is due. The timer starts now and the prize can fall due at a later start.
    if (!s.hasKey(startKey)) {
        platform::setMoment(s, startKey, now);
        // Hours become days here: 72 hours end 3 days after now.
        platform::setMoment(s, endKey, now + static_cast<double>(row.hours) / 24);
        return;
    }
    waiting.push_back(type);
}

void LoyalityPrizes::ShowPopup(int type) {
    currentVariant = type;
    if (auto* t = gemsNrTxt ? gemsNrTxt->get<engine::Text>() : nullptr)
        t->text = std::to_string(prizes[static_cast<std::size_t>(type)]);
    show(hideable, true);
}

void LoyalityPrizes::ClaimButton() {
    // Zero means that no prize is on offer, so a tap then pays nothing.
    if (currentVariant < 1 || currentVariant >= static_cast<int>(prizes.size())) return;
    if (SoundManager* s = sound()) s->Sound_CollectGem();
    const int type = currentVariant;
    // Cleared before the payment; ShowPopup sets it again if another prize waits, and the next tap
    // then claims that one.
    currentVariant = 0;
    GameConstan::AddGem(prizes[static_cast<std::size_t>(type)]);
    // Marked as it is paid, so a prize never paid is offered again at the next start.
    store().setInt(keys::pushNotifSent(kLoyaltyRows[static_cast<std::size_t>(type - 1)].reminder),
                   kPrizeClaimed);
    show(gemsFx, true);
    GameConstan::StartVibrate();
    std::erase(waiting, type);
    if (waiting.empty()) {
        show(hideable, false);
    } else {
        ShowPopup(waiting.front());
    }
}

// With prize 3 on offer and two in the list this reads "prize 3 waiting 2"; the prize on offer is
// counted among the waiting ones.
std::string LoyalityPrizes::describe() const {
    std::string out = "prize ";
    out += std::to_string(currentVariant);
    out += " waiting ";
    out += std::to_string(waiting.size());
    return out;
}

namespace {

using layout::Params;

void addCounter(engine::Object& o, const Params& p) {
    o.add<showMyRewards>().popup = p.ref("popup");
}

void addCoinGift(engine::Object& o, const Params& p) {
    // The layout may name the button itself; otherwise the path relative to this object is used.
    o.add<myRewardsCoins>().claimBut = engine::Ref<engine::Object>(p.objectOr("claimBut", "@./Panel/Claim"));
}

void addLoginReward(engine::Object& o, const Params& p) {
    auto& reward = o.add<MyLoginReward>();
    reward.confetti = engine::Ref<engine::Object>(p.objectOr("confetti", "@./Confetti"));
    reward.claimBut = engine::Ref<engine::Object>(p.objectOr("claimBut", "@./Panel/Claim"));
}

void addLoyalty(engine::Object& o, const Params& p) {
    auto& prizes = o.add<LoyalityPrizes>();
    prizes.hideable = engine::Ref<engine::Object>(p.objectOr("hideable", "@./Popup"));
    prizes.gemsNrTxt = engine::Ref<engine::Object>(p.objectOr("gemsNrTxt", "@./Popup/Panel/Gems/Amount"));
    prizes.gemsFx = engine::Ref<engine::Object>(p.objectOr("gemsFx", "@./GemsFx"));
    prizes.claimButton = engine::Ref<engine::Object>(p.objectOr("claimButton", "@./Popup/Panel/Claim"));
}

}  // namespace

void registerMapRewardComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("showMyRewards", addCounter);
    registry.registerComponent("myRewardsCoins", addCoinGift);
    registry.registerComponent("MyLoginReward", addLoginReward);
    registry.registerComponent("LoyalityPrizes", addLoyalty);
}

}  // namespace game
