// The win screen's quiz and the falling gift: quiz membership and the shipped texts' agreement with the
// answer table, one gem for a right answer and a single answer per quiz, the gift's chances, delays and
// bag per kind of level from a seeded source, and its rewards.
#include "game/meta/seasonal/quiz_gifts.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/random.h"
#include "game/level/game_manage.h"
#include "game/map/level_start.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "map/shell_fixture.h"
#include "platform/csv.h"
#include "services/ads_fixture.h"

namespace ads_test {
namespace {

using game::FallingGifts;
using game::GameConstan;
using game::Mode;

// Every record of a shipped table, its header first, split as the game splits tables.
std::vector<std::vector<std::string>> records(const std::string& file) {
    std::ifstream in(std::string(KITCHORA_DATA_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    // The whole text is held here while the tokenizer runs, and each cell is copied into a string
    // of its own, so the result outlives this buffer.
    const std::string all = text.str();
    platform::CsvTokenizer csv(all);
    std::vector<std::vector<std::string>> out;
    for (std::vector<platform::CsvCell> cells; csv.next(cells);) {
        auto& record = out.emplace_back();
        for (const platform::CsvCell& c : cells) record.emplace_back(c.text);
    }
    // The loop simply stops when next() returns false; this check tells a malformed table from one
    // read to its end. A file that can't be opened gives no records, which the callers check for.
    EXPECT_FALSE(csv.failed()) << file << ": " << csv.error();
    return out;
}

TEST(Quiz, LevelsAndTheShippedTextsAgreeWithTheAnswerTable) {
    EXPECT_TRUE(GameConstan::isTriviaLevel(99));
    EXPECT_TRUE(GameConstan::isTriviaLevel(1027));
    EXPECT_FALSE(GameConstan::isTriviaLevel(1023));
    // Level number to customers and three-star goal.
    std::map<int, std::pair<std::string, std::string>> levels;
    const auto table = records("tables/gameplay.csv");
    ASSERT_FALSE(table.empty());
    // Row 0 is the header. Rows with fewer than six fields are passed over, because field 5 is
    // read. The values stay text, so they are later compared character for character with the
    // answers.
    for (std::size_t r = 1; r < table.size(); ++r) {
        const auto& f = table[r];
        if (f.size() > 5) levels[std::stoi(f[0])] = {f[2], f[5]};
    }
    std::map<std::string, std::vector<std::string>> texts;
    const auto trivia = records("localization/trivia.csv");
    ASSERT_FALSE(trivia.empty());
    ASSERT_EQ(trivia[0].size(), 19u);
    for (std::size_t r = 1; r < trivia.size(); ++r)
        if (!trivia[r].empty()) texts[trivia[r][0]] = trivia[r];
    for (int level : GameConstan::triviaEndingRewardLevels) {
        SCOPED_TRACE(level);
        const std::string key = "Q.L" + std::to_string(level);
        ASSERT_TRUE(texts.count(key + ".Description"));
        const std::string& question = texts[key + ".Description"][1];
        // The wording of the question decides which table column holds the truth: a question that
        // mentions customers is checked against field 2, the others against field 5.
        const std::string right =
            question.find("customers") != std::string::npos ? levels[level].first : levels[level].second;
        const int answer = GameConstan::triviaAnswer(level);
        for (int n = 1; n <= 4; ++n) {
            const auto& row = texts[key + ".A" + std::to_string(n)];
            ASSERT_EQ(row.size(), 19u);
            // Checks both directions: the answer named by the table must equal the level's value,
            // and the other three must differ from it. Two answers with the same right text would
            // fail too.
            EXPECT_EQ(row[1] == right, n == answer) << "answer " << n;
        }
    }
}

class QuizAndGifts : public AdsTest {
  protected:
    // The gift bag is static and outlives each test, so slots left by an earlier one are thrown
    // away first.
    void SetUp() override {
        AdsTest::SetUp();
        FallingGifts::options.clear();
    }
    // The level number is set before the panel is switched on, because the panel chooses its
    // question by it. The frame lets the panel fill in its texts.
    void openQuiz(int level) {
        game::GameSetting::Num_Levels = level;
        load(R"({"include": "shared/seasonal_level.json"})");
        find(kQuiz).setActive(true);
        world->frames(1);
    }
    // The name of the picture on an answer button, which shows how that answer was marked.
    [[nodiscard]] std::string mark(int n) const {
        return part<engine::Image>(kQuiz + "/Panel/A" + std::to_string(n)).sprite;
    }
    const std::string kQuiz = "Root/Seasonal/QuizPanel";
};

TEST_F(QuizAndGifts, ARightAnswerPaysOneGemAndEveryQuizTakesOneAnswer) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        openQuiz(99);
        const int answer = GameConstan::triviaAnswer(99);
        // Picks the next answer and wraps after the fourth: 3 gives 4, and 4 gives 1. The result
        // stays within 1 to 4 and is never the right one.
        const int tapped = right ? answer : answer % 4 + 1;
        EXPECT_EQ(textOf(kQuiz + "/Panel/Question"), engine::Text::localized("Q.L99.Description"));
        EXPECT_EQ(textOf(kQuiz + "/Panel/A1/Text"), engine::Text::localized("Q.L99.A1"));
        const int gems = GameConstan::GetGem();
        press(kQuiz + "/Panel/A" + std::to_string(tapped));
        // A single tap must switch off all four buttons, which is what keeps a player from trying
        // the other answers for the gem.
        for (int n = 1; n <= 4; ++n)
            EXPECT_FALSE(part<engine::Button>(kQuiz + "/Panel/A" + std::to_string(n)).interactable) << n;
        EXPECT_EQ(GameConstan::GetGem(), gems + (right ? 1 : 0));
        // Expected in both passes: after a wrong tap the right answer is revealed as well.
        EXPECT_EQ(mark(answer), "Quiz/Correct");
        if (!right) {
            EXPECT_EQ(mark(tapped), "Quiz/Wrong");
        }
        EXPECT_EQ(shown(kQuiz + "/Panel/Correct"), right);
        EXPECT_EQ(shown(kQuiz + "/Panel/Wrong"), !right);
        // 1.4 seconds and then 0.2 more bracket the moment the panel closes by itself, between 1.4
        // and 1.6 seconds after the answer.
        world->advance(1.4);
        EXPECT_TRUE(shown(kQuiz));
        world->advance(0.2);
        EXPECT_FALSE(shown(kQuiz));
    }
}

TEST(FallingGift, ChancesDelaysAndTheBagFollowTheKindOfLevelFromASeededSource) {
    // This test has no fixture, so it binds a store of its own and must unbind it at the end.
    auto store = platform::makeMemoryStore();
    game::StateServices services;
    services.store = store.get();
    game::state::bind(services);
    struct Case {
        Mode kind;
        int infinityLevel;
        int divisor;
        std::size_t bagPerLevel;
    };
    // A divisor of n means one fall in n levels on average, and 1 means a certain fall. In the
    // endless mode levels 1 and 2 are certain, while 0 and 3 fall one time in four.
    const Case cases[] = {{Mode::Main, 0, 2, 3},         {Mode::Christmas, 0, 2, 3},
                          {Mode::Easter, 0, 2, 3},       {Mode::Halloween, 0, 3, 3},
                          {Mode::Thanksgiving, 0, 3, 3}, {Mode::Spring, 0, 3, 3},
                          {Mode::Infinity, 0, 4, 1},     {Mode::Infinity, 2, 1, 1},
                          {Mode::Infinity, 1, 1, 1},     {Mode::Infinity, 3, 4, 1}};
    // Past the first level, because the world map gives no gift before that; the end of this test
    // covers that case.
    store->setInt(game::keys::kLevels, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << game::modeName(c.kind) << " endless level " << c.infinityLevel);
        store->setInt(game::keys::kInfinityModeLvl, c.infinityLevel);
        EXPECT_EQ(FallingGifts::chanceDivisor(c.kind, c.infinityLevel), c.divisor);
        engine::Random random;
        // Each case starts from the same seed, so its numbers repeat on every run and do not
        // depend on the order of the cases.
        random.seed(7);
        FallingGifts::options.clear();
        constexpr int kLevels = 3000;
        int falls = 0, lowest = 99, highest = -1;
        for (int i = 0; i < kLevels; ++i) {
            // An empty result means no gift falls in this level; otherwise the value is the delay
            // before the fall.
            if (const auto delay = FallingGifts::decide(c.kind, random)) {
                ++falls;
                lowest = std::min(lowest, *delay);
                highest = std::max(highest, *delay);
            }
        }
        // For a divisor of 2 the share of 3000 draws has a standard error of about 0.009, so 0.03
        // leaves room for chance but would still tell 1/3 from 1/4.
        EXPECT_NEAR(static_cast<double>(falls) / kLevels, 1.0 / c.divisor, 0.03);
        // Even at one fall in four there are about 750 delays over 50 values, enough to meet both
        // 0 and 49.
        EXPECT_EQ(lowest, 0);
        EXPECT_EQ(highest, 49);
        // The bag grows with every level decided, whether or not a gift falls: 9000 slots for the
        // world map and 3000 for the endless mode.
        EXPECT_EQ(FallingGifts::options.size(), c.bagPerLevel * kLevels);
        for (int slot : FallingGifts::options) EXPECT_TRUE(slot >= 0 && slot <= 2);
    }
    // No gift on the world map before the first level is won; the events and the endless mode do not wait.
    store->setInt(game::keys::kLevels, 1);
    FallingGifts::options.clear();
    engine::Random random;
    random.seed(7);
    // With an even chance per level, 50 refusals in a row could hardly be luck. The bag must stay
    // empty as well, so the level is checked before any slot is added.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(FallingGifts::decide(Mode::Main, random));
    EXPECT_TRUE(FallingGifts::options.empty());
    // Endless level 2 has a divisor of 1, so a single call is enough to prove that a gift falls
    // despite the low world map level.
    store->setInt(game::keys::kInfinityModeLvl, 2);
    EXPECT_TRUE(FallingGifts::decide(Mode::Infinity, random));
    // The store is destroyed when the test returns, so the game state must let go of its pointer
    // first.
    game::state::bind({});
}

TEST_F(QuizAndGifts, AFallenGiftPaysItsRewardByTheKindOfLevel) {
    // The same index means a different reward for each kind of level: index 1 is 10 coins on the
    // world map, 250 coins at Halloween and a fast cook in the endless mode.
    EXPECT_EQ(FallingGifts::reward(Mode::Main, 1).coins, 10);
    EXPECT_EQ(FallingGifts::reward(Mode::Halloween, 1).coins, 250);
    EXPECT_EQ(FallingGifts::reward(Mode::Christmas, 0).gems, 2);
    EXPECT_EQ(FallingGifts::reward(Mode::Infinity, 1).fastCook, 1);
    EXPECT_EQ(FallingGifts::reward(Mode::Infinity, 0).doubleCoins, 1);

    store->setInt(game::keys::kLevels, 5);
    load(R"({"include": "shared/seasonal_level.json"})");
    auto& gifts = part<FallingGifts>("Root/Seasonal/Gifts");
    // A bag with one slot leaves no choice, so it must be Gift1 that falls.
    FallingGifts::options = {1};
    gifts.StartDelay(2);
    // 1.9 and then 2.1 seconds bracket the delay of 2; by then the slot has been taken out of the
    // bag.
    world->advance(1.9);
    EXPECT_FALSE(shown("Root/Seasonal/Gifts/Gift1"));
    world->advance(0.2);
    ASSERT_TRUE(shown("Root/Seasonal/Gifts/Gift1"));
    EXPECT_TRUE(FallingGifts::options.empty());
    // Both balances are noted before the tap, since the tap itself pays.
    const int coins = GameConstan::GetCoin(), gems = GameConstan::GetGem();
    press("Root/Seasonal/Gifts/Gift1");
    EXPECT_FALSE(shown("Root/Seasonal/Gifts/Gift1"));
    EXPECT_TRUE(shown("Root/Seasonal/Gifts/Effect1"));
    int pictures = 0, r = -1;
    // The reward is drawn at random, so the test counts the pictures shown and keeps the index of
    // the last one. Exactly one may show, and its index gives the amounts to expect below.
    for (int i = 0; i < 6; ++i)
        if (shown("Root/Seasonal/Gifts/Effect1/Rewards/Reward" + std::to_string(i))) ++pictures, r = i;
    ASSERT_EQ(pictures, 1);
    const game::GiftReward g = FallingGifts::reward(Mode::Main, r);
    EXPECT_EQ(GameConstan::GetCoin(), coins + g.coins);
    EXPECT_EQ(GameConstan::GetGem(), gems + g.gems);
    // The reward shows a moment, then leaves the counter free for the rest of the level.
    world->advance(FallingGifts::kRewardShown + 0.1);
    EXPECT_FALSE(shown("Root/Seasonal/Gifts/Effect1"));
}

}  // namespace
}  // namespace ads_test

namespace shipped {
namespace {

using game::GameConstan;
using game::Mode;

// Runs the quiz inside a shipped level with its real win screen, where the tests above load only
// the seasonal fragment.
class ShippedQuiz : public shell_test::Shell {};

// The quiz on the win screen of a shipped level: offered after a quiz level, its question in the
// player's language, one gem for the right answer.
TEST_F(ShippedQuiz, AWonQuizLevelOffersTheQuizWithItsQuestion) {
    store.setInt(game::keys::kLevels, 3);
    ASSERT_TRUE(game::openLevel(w, Mode::Main, 3));
    w.frames(2);
    game::GameManage* gm = game::GameManage::instance.get();
    ASSERT_NE(gm, nullptr);
    game::GameSetting::Current_Coins = 500;
    // Called directly, so the level is won without being played; the coins are set beforehand
    // because the popup follows at once.
    gm->ShowWinPopup();
    run(1.5);
    ASSERT_NE(w.findShown("Restaurant1/Popups/WinScreen"), nullptr);
    EXPECT_EQ(game::GameSetting::Num_Levels, 3);
    engine::Object* ending = w.findShown("Restaurant1/Popups/Seasonal/QuizEnding");
    // The second lookup also finds inactive objects, so the message tells an ending that stayed
    // hidden from one absent from the scene.
    ASSERT_NE(ending, nullptr) << (w.find("Restaurant1/Popups/Seasonal/QuizEnding") ? "hidden" : "missing");
    press("Restaurant1/Popups/Seasonal/QuizEnding/Quiz");
    run(0.5);
    ASSERT_NE(w.findShown("Restaurant1/Popups/Seasonal/QuizPanel"), nullptr);
    EXPECT_EQ(w.findShown("Restaurant1/Popups/Seasonal/QuizPanel/Panel/Question")->get<engine::Text>()->text,
              "How many customers come to level 3?");
    const int gems = GameConstan::GetGem();
    // The button number comes from the answer table, which the first test of this file checks
    // against the shipped texts.
    press("Restaurant1/Popups/Seasonal/QuizPanel/Panel/A" + std::to_string(GameConstan::triviaAnswer(3)));
    EXPECT_EQ(GameConstan::GetGem(), gems + 1);
}

}  // namespace
}  // namespace shipped
