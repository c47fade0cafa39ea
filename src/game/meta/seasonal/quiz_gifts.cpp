// The win screen's quiz and the falling gift.
#include "game/meta/seasonal/quiz_gifts.h"

#include <algorithm>
#include <string>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/random.h"
#include "game/kitchens/kitchen_numbers.h"
#include "game/layout/component_registry.h"
#include "game/level/game_manage.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {
namespace {

// Returns the object's Button, adding one first if there is none, so that a listener can be
// attached to whatever object the layout names.
engine::Button& buttonOf(engine::Object& o) {
    auto* b = o.get<engine::Button>();
    return b ? *b : o.add<engine::Button>();
}

constexpr auto& show = engine::setShown;

void setText(engine::Object* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->get<engine::Text>()) t->text = text;
}

// The reward table by kind of level: world map, seasonal event, endless mode; by reward number 0 to 5.
constexpr std::array<std::array<GiftReward, 6>, 3> kRewards{{
    {{{1, 0, 0, 0, 0},
      {0, 10, 0, 0, 0},
      {0, 25, 0, 0, 0},
      {0, 0, 1, 0, 0},
      {0, 0, 0, 1, 0},
      {0, 0, 0, 0, 1}}},
    {{{2, 0, 0, 0, 0},
      {0, 250, 0, 0, 0},
      {0, 350, 0, 0, 0},
      {0, 0, 1, 0, 0},
      {0, 0, 0, 1, 0},
      {0, 0, 0, 0, 1}}},
    {{{0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}}},
}};

}  // namespace

// ---- Quiz ----

void QuizPop::onShow() {
    // The question is filled in once per component. Showing the same window again keeps its texts
    // and its correct answer, even if the level number has changed meanwhile.
    if (filled_) return;
    filled_ = true;
    lvlNr = GameSetting::Num_Levels;
    // Level 12 reads its question from "Q.L12.Description" and its answers from "Q.L12.A1" to
    // "Q.L12.A4".
    const std::string key = "Q.L" + std::to_string(lvlNr);
    if (engine::Text* q = question.get()) q->text = engine::Text::localized(key + ".Description");
    // Answers are numbered from 1 in the keys and in TappedAnswer, but from 0 in the array, hence
    // the n - 1. The text sits on the first child of each answer object.
    for (int n = 1; n <= 4; ++n)
        if (engine::Object* a = answers[static_cast<std::size_t>(n - 1)].get())
            setText(a->child(0), engine::Text::localized(key + ".A" + std::to_string(n)));
    // A level without a question reads answer 1.
    const int answer = GameConstan::triviaAnswer(lvlNr);
    correctAnswNr = answer >= 1 && answer <= 4 ? answer : 1;
}

void QuizPop::mark(int nr, const std::string& sprite) {
    // Answer numbers run from 1 to 4; one outside that range is ignored instead of reading past
    // the array.
    if (nr < 1 || nr > 4) return;
    engine::Object* a = answers[static_cast<std::size_t>(nr - 1)].get();
    if (auto* image = a ? a->get<engine::Image>() : nullptr) image->sprite = sprite;
}

void QuizPop::TappedAnswer(int nr) {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
    // All four stop at the first tap, the tapped one too, so an answer is taken once.
    for (const auto& a : answers)
        if (auto* b = a ? a->get<engine::Button>() : nullptr) b->interactable = false;
    // The selected picture goes on first, because the verdict below replaces it on the same answer
    // with the correct or the wrong one. Marking it afterwards would cover the verdict.
    mark(nr, selectedImg);
    if (nr == correctAnswNr) {
        CorrectAnswer();
    } else {
        WrongAnswer(nr);
    }
}

void QuizPop::ShowCorrectAnswer() {
    mark(correctAnswNr, correctImg);
}

// Pays the gem at once; the animation and the delayed close only show the result and do not affect
// the payment.
void QuizPop::CorrectAnswer() {
    if (SoundManager* s = SoundManager::instance()) s->Sound_CollectGem();
    show(rewardGem, true);
    GameConstan::AddGem(1);
    ShowCorrectAnswer();
    if (auto* anim = object().get<engine::Animator>()) anim->play("QuizDisAppear");
    show(rewardAnim, true);
    DelayCloseWinow(kCloseDelay);
    show(correctPop, true);
    GameConstan::StartVibrate();
}

void QuizPop::WrongAnswer(int tappedNr) {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
    // The right answer is revealed after a wrong tap too. The tapped one is a different button, so
    // the two marks below do not overwrite each other.
    ShowCorrectAnswer();
    if (auto* anim = object().get<engine::Animator>()) anim->play("QuizDisAppear");
    DelayCloseWinow(kCloseDelay);
    mark(tappedNr, wrongImg);
    show(incorrectPop, true);
}

void QuizPop::DelayCloseWinow(float time) {
    // The delay leaves kCloseDelay, 1.5 seconds, for the result and the disappearing animation
    // before the window is switched off.
    invoke("close", time, [this] { object().setActive(false); });
}

// ---- Falling gift ----

Mode FallingGifts::kind() const noexcept {
    return modeOfFlags(isChristmas, isEaster, isHalloween, isThanksgiving, isSpring, isInfinity);
}

// Main, Christmas and Easter give a gift in 1 of 2 cases and the remaining events in 1 of 3. In
// endless mode levels 1 and 2 always give one, and later levels do so in 1 of 4 cases.
int FallingGifts::chanceDivisor(Mode kind, int infinityLevel) {
    switch (kind) {
        case Mode::Main:
        case Mode::Christmas:
        case Mode::Easter:
            return 2;
        case Mode::Infinity:
            return infinityLevel == 1 || infinityLevel == 2 ? 1 : 4;
        default:
            return 3;
    }
}

GiftReward FallingGifts::reward(Mode kind, int r) {
    // All events share the middle table. Reward 1 is thus 10 coins for Main but 250 for Christmas
    // or Spring. The endless table holds boosts only and repeats some of them, so of its six
    // equally likely numbers three give noBurn, two fastCook and one doubleCoins.
    const std::size_t table = kind == Mode::Main ? 0 : kind == Mode::Infinity ? 2 : 1;
    // The clamp keeps the index inside the six entries: -1 reads entry 0 and 9 reads entry 5.
    return kRewards[table][static_cast<std::size_t>(std::clamp(r, 0, 5))];
}

engine::Random& FallingGifts::random() {
    // The fallback generator is created on first use and then kept, so its sequence continues from
    // one gift and level to the next. Setting source replaces it, which makes the draws
    // controllable.
    static engine::Random own;
    return source ? *source : own;
}

std::optional<int> FallingGifts::decide(Mode kind, engine::Random& random) {
    // No gift on the world map while the first level has not been won.
    if (kind == Mode::Main && state::store().getInt(keys::kLevels, 1) < 2) return std::nullopt;
    // Endless mode adds one random slot, the other kinds add all three. The bag is static and is
    // not emptied here, so slots left over from earlier levels stay in it and the same slot can
    // occur several times.
    if (kind == Mode::Infinity) {
        options.push_back(random.range(0, 3));
    } else {
        options.insert(options.end(), {0, 1, 2});
    }
    // The delay is drawn before the chance, so it uses up a draw even when no gift falls. Moving
    // it below the test would change the sequence for a given seed.
    const int delay = random.range(0, kMaxDelay);
    const int divisor = chanceDivisor(kind, state::store().getInt(keys::kInfinityModeLvl));
    // With divisor 3 the draw is 0, 1 or 2 and only 0 lets a gift fall, which is 1 in 3. Divisor 1
    // skips the draw altogether.
    if (divisor > 1 && random.range(0, divisor) != 0) return std::nullopt;
    return delay;
}

void FallingGifts::onStart() {
    if (fromLevel) {
        // Without a running level the mode counts as Main, which leaves all six flags false. Flags
        // set by the layout are overwritten in either case.
        const Mode m = GameManage::instance ? GameManage::instance->mode() : Mode::Main;
        isChristmas = m == Mode::Christmas;
        isEaster = m == Mode::Easter;
        isHalloween = m == Mode::Halloween;
        isThanksgiving = m == Mode::Thanksgiving;
        isSpring = m == Mode::Spring;
        isInfinity = m == Mode::Infinity;
    }
    if (const auto delay = decide(kind(), random())) StartDelay(static_cast<float>(*delay));
}

// The slot is picked when the time is up, not when the gift is decided. One entry leaves the bag
// for each gift, which varies the slots from gift to gift.
void FallingGifts::StartDelay(float time) {
    invoke("drop", time, [this] {
        if (options.empty()) return;
        const auto at = static_cast<std::size_t>(random().range(0, static_cast<int>(options.size())));
        const int slot = options[at];
        options.erase(options.begin() + static_cast<std::ptrdiff_t>(at));
        // Only a slot with a place in the arrays is passed on, as onFrame uses dropped_ directly
        // as an index.
        if (slot >= 0 && slot < 3) dropped_ = slot;
    });
}

void FallingGifts::onFrame() {
    // The gift stands over the kitchen; a pause or the level's end covers it.
    if (dropped_ >= 0)
        show(gifts[static_cast<std::size_t>(dropped_)], GameSetting::_gameState == GameState::isPlaying);
}

void FallingGifts::ClickedOnGift(int nr) {
    if (nr < 0 || nr > 2) return;
    const auto slot = static_cast<std::size_t>(nr);
    // Must be reset along with hiding the gift, or onFrame would show it again in the next frame
    // while the level is playing.
    if (dropped_ == nr) dropped_ = -1;
    show(gifts[slot], false);
    show(effects[slot], true);
    // The reward shows a moment and goes, so it stands over nothing the rest of the level.
    invoke("reward" + std::to_string(nr), kRewardShown, [this, slot] { show(effects[slot], false); });
    // One draw from 0 to 5 picks both the picture and the payment. The first six children of the
    // effect's first child must therefore stand in the order of the reward table, or the player
    // would see one reward and receive another.
    const int r = random().range(0, 6);
    if (engine::Object* effect = effects[slot].get())
        if (engine::Object* pictures = effect->child(0))
            for (int i = 0; i < 6; ++i)
                if (engine::Object* p = pictures->child(i)) p->setActive(i == r);
    // The amounts that are zero are skipped, so only the counters this reward touches are called.
    const GiftReward g = reward(kind(), r);
    if (g.gems) GameConstan::AddGem(g.gems);
    if (g.coins) GameConstan::AddCoin(g.coins);
    if (g.doubleCoins) GameConstan::AddNumberDoubleCoin(g.doubleCoins);
    if (g.fastCook) GameConstan::AddNumberFastCook(g.fastCook);
    if (g.noBurn) GameConstan::AddNumberNotFire(g.noBurn);
    if (SoundManager* s = SoundManager::instance()) s->Sound_BuyIAP();
}

// ---- Layout ----

namespace {

// Binds a handler that takes a number, fixing the number at binding time, so one method can serve
// a whole row of buttons. The listener holds a Ref and does nothing once the owner is gone.
template <class T>
void bindIndexed(engine::Object* holder, T& owner, void (T::*handler)(int), int value) {
    if (!holder) return;
    buttonOf(*holder).addListener([ref = engine::Ref<T>(&owner), handler, value] {
        if (T* t = ref.get()) (t->*handler)(value);
    });
}

void addQuiz(engine::Object& o, const layout::Params& p) {
    auto& q = o.add<QuizPop>();
    q.question = p.component<engine::Text>("question");
    const auto answers = p.refs("answers");
    // Answers beyond the fourth are ignored, as the array holds four; with fewer, the remaining
    // references stay empty and are skipped wherever they are used.
    for (std::size_t i = 0; i < answers.size() && i < 4; ++i) {
        q.answers[i] = answers[i];
        // Answers are bound to 1 to 4, matching correctAnswNr, whereas the gifts below are bound
        // to their array index, 0 to 2.
        bindIndexed(answers[i].get(), q, &QuizPop::TappedAnswer, static_cast<int>(i) + 1);
    }
    q.selectedImg = p.string("selectedImg", q.selectedImg);
    q.correctImg = p.string("correctImg", q.correctImg);
    q.wrongImg = p.string("wrongImg", q.wrongImg);
    q.rewardGem = p.ref("rewardGem");
    q.rewardAnim = p.ref("rewardAnim");
    q.correctPop = p.ref("correctPop");
    q.incorrectPop = p.ref("incorrectPop");
}

void addGifts(engine::Object& o, const layout::Params& p) {
    auto& g = o.add<FallingGifts>();
    const auto gifts = p.refs("gifts"), effects = p.refs("effects");
    for (std::size_t i = 0; i < 3; ++i) {
        // The two lists are checked separately, so a gift without an effect still falls and pays;
        // it just shows no reward picture.
        if (i < gifts.size()) {
            g.gifts[i] = gifts[i];
            bindIndexed(gifts[i].get(), g, &FallingGifts::ClickedOnGift, static_cast<int>(i));
        }
        if (i < effects.size()) g.effects[i] = effects[i];
    }
    g.isChristmas = p.flag("isChristmas");
    g.isEaster = p.flag("isEaster");
    g.isHalloween = p.flag("isHalloween");
    g.isThanksgiving = p.flag("isThanksgiving");
    g.isSpring = p.flag("isSpring");
    g.isInfinity = p.flag("isInfinity");
    // When this is set, onStart replaces the six flags above with the mode of the running level.
    g.fromLevel = p.flag("fromLevel");
}

}  // namespace

void registerQuizGiftComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("QuizPop", addQuiz);
    registry.registerComponent("FallingGifts", addGifts);
}

}  // namespace game
