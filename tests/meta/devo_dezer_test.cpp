// The mini game on a scene: the shipped layout and its levels, a touch played out with its pieces freed
// by identity, one end popup and one prize 1.2 s after the deciding touch, the replay only after a
// loss, and the way back to the map.
#include "game/meta/minigame/devo_dezer.h"

#include <set>

#include "engine/image.h"
#include "game/meta/minigame/block_spawner.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "meta/board_art.h"
#include "meta/minigame_fixture.h"

namespace minigame_test {
namespace {

using game::BlockSpawner;
using game::Bomb;
using game::BombAndBrick;
using game::DevoDezer;
using game::GameConstan;
using game::minigame::Point;

// A piece of JSON without outer braces or a closing comma. roundScene puts it first among the
// board's params and adds the comma itself.
constexpr const char* kPieces =
    R"("blocks": ["DevoDezer/Blue", "DevoDezer/Green", "DevoDezer/Red", "DevoDezer/Yellow", "DevoDezer/Bomb",
                  "DevoDezer/RowMissile", "DevoDezer/ColumnMissile", "DevoDezer/Corrupted"])";

// A round of one level record with its counters, board and popups.
std::string roundScene(const std::string& record) {
    // The record becomes the only level. Its first number is the moves and its second the blue
    // goal; the last three are 0 in every test here. Names starting with @ link to objects by
    // path, so they must match the names further down. Both popups start hidden, which lets the
    // tests see when one opens.
    return R"({"name": "Round", "components": [{"type": "DevoDezer", "params": {"blastData": [")" + record +
           R"("],
      "scoreVar": ["@Round/Points", "@Round/Blue/Count", "@Round/Green/Count", "@Round/Red/Count", "@Round/Yellow/Count"],
      "moveVar": "@Round/Moves", "wonPopup": "@Won", "lostPopup": "@Lost", "blockSpawner": "@Board",
      "prizesIcons": ["P/Gems", "P/Cupcakes", "P/NoBurn", "P/Double", "P/Fast"],
      "wonPrizeIco": "@Won/Prize", "wonPrizeNr": "@Won/Prize/Amount",
      "retryButton": "@Lost/Retry", "backButtons": ["@Won/Back", "@Lost/Back"]}}],
     "children": [{"name": "Points", "text": {"text": "0"}}, {"name": "Moves", "text": {"text": ""}},
       {"name": "Blue", "children": [{"name": "Count", "text": {"text": ""}}]},
       {"name": "Green", "children": [{"name": "Count", "text": {"text": ""}}]},
       {"name": "Red", "children": [{"name": "Count", "text": {"text": ""}}]},
       {"name": "Yellow", "children": [{"name": "Count", "text": {"text": ""}}]}]},
    {"name": "Board", "components": [{"type": "BlockSpawner", "params": {)" +
           std::string(kPieces) + R"(, "bricksHolder": "@Board/Bricks", "devoDezer": "@Round",
      "explosionFromBooster": "DevoDezer/Explosion"}}], "children": [{"name": "Bricks"}]},
    {"name": "Won", "shown": false, "children": [{"name": "Prize", "image": {"sprite": "P/None"},
       "children": [{"name": "Amount", "text": {"text": ""}}]},
       {"name": "Back", "components": [{"type": "Button"}]}]},
    {"name": "Lost", "shown": false, "children": [{"name": "Retry", "components": [{"type": "Button"}]},
       {"name": "Back", "components": [{"type": "Button"}]}]})";
}

// Helpers for scenes built by roundScene. They find the round and the board by path at each call,
// so they need such a scene loaded; the shipped scene has other paths and its test looks its parts
// up itself.
class DevoDezerScene : public MiniGameTest {
  protected:
    DevoDezer& round() { return part<DevoDezer>("Root/Round"); }
    BlockSpawner& board() { return part<BlockSpawner>("Root/Board"); }
    // Places the drawn pieces through the board's own Place. The first row is the top one, y = 8,
    // so the string at index 4 fills y = 4.
    void draw(std::vector<std::string> rows) {
        drawBoard(
            std::move(rows), [&](Point p, auto kind, auto color) { board().Place(p, kind, color); },
            [&](Point) {});
    }
    // A finger on the piece in a cell.
    void tap(Point cell) {
        // Goes from the cell to the piece, and by the piece's id to its object, then calls the
        // touch handler directly. That skips the hit test, so raycastTarget is checked first. A
        // failed ASSERT leaves only this helper, and the test goes on.
        const auto* piece = board().board().at(cell);
        ASSERT_NE(piece, nullptr) << cell.x << "," << cell.y;
        engine::Object* o = board().pieceObject(piece->id);
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->raycastTarget);
        o->get<Bomb>()->onPointerDown({});
    }
    // Every piece object under the holder stands for the piece in its cell, and there is one per cell.
    void expectOneObjectPerCell() {
        engine::Object& holder = find("Root/Board/Bricks");
        int shownPieces = 0;
        std::set<game::minigame::PieceId> seen;
        for (const auto& child : holder.children()) {
            // Objects waiting in the pool stay under the holder but are inactive, and they stand
            // for no cell.
            if (!child->activeSelf()) continue;
            ++shownPieces;
            const auto* brick = child->get<BombAndBrick>();
            ASSERT_NE(brick, nullptr);
            const auto* piece = board().board().at({brick->x, brick->y});
            ASSERT_NE(piece, nullptr) << child->name() << " stands for no piece";
            // Checks the link in both directions: the object's x and y lead to a piece, and the
            // piece's id leads back to the same object. The set of ids then catches two objects
            // claiming one piece.
            EXPECT_EQ(board().pieceObject(piece->id), child.get());
            EXPECT_TRUE(seen.insert(piece->id).second);
        }
        // The board is 9 by 9, so a settled board has 81 shown objects, and the spawner's own
        // count must agree.
        EXPECT_EQ(shownPieces, 81);
        EXPECT_EQ(board().pieceObjectCount(), 81);
    }
};

TEST_F(DevoDezerScene, TheShippedSceneBindsItsPartsAndPlaysTheStoredLevel) {
    constexpr int kShipped = 4;
    world->scenes().add(kShipped, "DevoDezer", game::layout::layoutScene("minigame.json", registry));
    struct Case {
        int stored;  // -100: no key
        // Levels are stored from 1, while levelId is an index from 0, hence the + 1 in the check.
        int level;
        std::vector<bool> goals;  // blue, green, red, yellow panels
        int corrupted;
    };
    // A missing key and a stored 0 both give level 1. A stored 9 is past the five shipped levels
    // and gives the last one.
    for (const Case& c :
         {Case{-100, 1, {true, true, false, false}, 0}, Case{1, 1, {true, true, false, false}, 0},
          Case{4, 4, {false, false, true, true}, 3}, Case{5, 5, {true, true, true, true}, 6},
          Case{0, 1, {true, true, false, false}, 0}, Case{9, 5, {true, true, true, true}, 6}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored == -100)
            store->deleteKey(game::keys::kDevoDezerLvl);
        else
            store->setInt(game::keys::kDevoDezerLvl, c.stored);
        // Loads the scene afresh for each case, after the key is set, because the level is chosen
        // when the scene starts. The one frame lets that happen.
        ASSERT_TRUE(world->loadSceneNow(kShipped));
        world->frames(1);
        auto& shipped = part<DevoDezer>("DevoDezer");
        EXPECT_EQ(shipped.levelId + 1, c.level);
        // Later checks use these links, so a missing one ends the test here.
        ASSERT_TRUE(shipped.blockSpawner && shipped.wonPopup && shipped.lostPopup && shipped.retryButton);
        EXPECT_EQ(shipped.backButtons.size(), 3u);
        EXPECT_EQ(shipped.blastData.size(), 5u);
        EXPECT_EQ(textOf("DevoDezer/Side/Moves/Value"),
                  std::to_string(shipped.blastData[shipped.levelId].movesMax));
        const char* panels[] = {"Blue", "Green", "Red", "Yellow"};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(shown(std::string("DevoDezer/Side/Goals/") + panels[i]), c.goals[i]) << panels[i];
        auto& spawner = part<BlockSpawner>("DevoDezer/Board");
        EXPECT_TRUE(spawner.devoDezer);
        EXPECT_EQ(spawner.pieceObjectCount(), 81);
        // Counts in the board's own data, so the result does not depend on how the pieces are
        // drawn.
        int corrupted = 0;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                corrupted += spawner.board().at({x, y})->kind == game::minigame::PieceKind::Corrupted;
        EXPECT_EQ(corrupted, c.corrupted);
        EXPECT_EQ(world->failureCount(), 0);
    }
}

TEST_F(DevoDezerScene, ATouchIsCountedWholeAndItsPiecesLeaveAndAreFreed) {
    load(roundScene("10,5,0,0,0"));
    // Three blue pieces and a bomb on the top row. Touching the first clears the three, so the
    // goal goes from 5 to 2 and the bomb at (3, 8) stays for the second touch.
    draw({"bbbB", "x"});
    world->frames(1);
    const auto* first = board().board().at({0, 8});
    // The id and the object are kept before the touch, because afterwards the board no longer
    // leads from one to the other.
    const game::minigame::PieceId gone = first->id;
    engine::Object* leaving = board().pieceObject(gone);
    tap({0, 8});
    EXPECT_EQ(textOf("Root/Round/Moves"), "9");
    EXPECT_EQ(textOf("Root/Round/Blue/Count"), "2");
    EXPECT_EQ(textOf("Root/Round/Points"), "9");
    // The cleared piece is off the board at once: no cell leads to it, and it takes no touch.
    EXPECT_EQ(board().pieceObject(gone), nullptr);
    EXPECT_FALSE(leaving->raycastTarget);
    // The leaving object gives up its cell at once, so it cannot be taken for the piece that fills
    // the cell next.
    EXPECT_EQ(leaving->get<BombAndBrick>()->x, game::minigame::Undefined);

    // The bomb, touched while the board settles, does nothing and spends nothing.
    world->frames(1);
    // Makes sure the next touch really falls in the settling time; otherwise the unchanged move
    // count would prove nothing.
    ASSERT_TRUE(board().board().settling());
    tap({3, 8});
    EXPECT_EQ(textOf("Root/Round/Moves"), "9");

    world->advance(0.6);
    EXPECT_FALSE(board().board().settling());
    EXPECT_FALSE(leaving->activeSelf()) << "back in the pool once its clearing played";
    expectOneObjectPerCell();
    EXPECT_EQ(world->failureCount(), 0);
}

// One move left and a bomb that sets off a missile: two moves spent and the blue goal met by the same
// touch. The round is won, once.
TEST_F(DevoDezerScene, AChainThatSpendsTheLastMoveAndMeetsTheGoalsWinsOnceWithOnePrize) {
    // Picks the prize by its index from 0, so 3 is P/Double in the icon list and adds one double
    // coin.
    GameConstan::devoDezerPrizeNr = 3;
    load(roundScene("1,4,0,0,0"));
    // The bomb at (3, 4) takes the blue pieces at (2, 3) and (3, 3) and sets off the missile at
    // (4, 5). That one clears its row, with blue pieces at both ends: 2 + 2 = 4, the whole goal.
    draw({"", "", "", "bxxx-xxxb", "xxxB", "xxbb", "", "", "bb"});
    world->frames(1);
    tap({3, 4});
    // The round stops with the touch itself, although the popup comes later. The chain costs two
    // moves with only one left, and the count must stop at 0.
    EXPECT_TRUE(round().gamePaused);
    EXPECT_EQ(round().movesNr(), 0);
    EXPECT_EQ(textOf("Root/Round/Blue/Count"), "0");
    // 1.1 s is just before the popup is due and the 0.2 s below takes it just past, so both an
    // early and a late popup would fail.
    world->advance(1.1);
    EXPECT_FALSE(shown("Root/Won"));
    EXPECT_FALSE(shown("Root/Lost"));
    // Touches after the end change nothing.
    tap({0, 0});
    EXPECT_EQ(round().movesNr(), 0);
    world->advance(0.2);
    EXPECT_TRUE(shown("Root/Won"));
    EXPECT_FALSE(shown("Root/Lost"));
    EXPECT_EQ(round().prizesGranted(), 1);
    EXPECT_EQ(GameConstan::GetNumberDoubleCoin(), 1);
    EXPECT_EQ(part<engine::Image>("Root/Won/Prize").sprite, "P/Double");
    EXPECT_EQ(textOf("Root/Won/Prize/Amount"), "1");
    // Leaves time for a second ending to appear, if the spent moves had also counted as a loss.
    world->advance(3);
    EXPECT_EQ(round().prizesGranted(), 1);
    EXPECT_EQ(GameConstan::GetNumberDoubleCoin(), 1);
    EXPECT_FALSE(shown("Root/Lost"));
    // No replay of a won round.
    round().Retry();
    world->advance(1);
    EXPECT_EQ(world->activeSceneNumber(), kTestScene);
}

TEST_F(DevoDezerScene, ALastMoveThatLeavesAGoalLosesAndTheReplayKeepsLevelAndRound) {
    // Both keys are set before loading, so that the checks after the replay can show it left them
    // alone.
    store->setInt(game::keys::kDevoDezerLvl, 1);
    store->setInt(game::keys::kDevoDezerUsed, 1);
    load(roundScene("1,9,0,0,0"));
    // Two blue pieces against a goal of 9 leave 7 to go, and the only move is spent.
    draw({"bb"});
    world->frames(1);
    const int gems = GameConstan::GetGem();
    tap({0, 8});
    world->advance(1.1);
    EXPECT_FALSE(shown("Root/Lost"));
    world->advance(0.2);
    EXPECT_TRUE(shown("Root/Lost"));
    EXPECT_FALSE(shown("Root/Won"));
    EXPECT_EQ(round().prizesGranted(), 0);
    EXPECT_EQ(GameConstan::GetGem(), gems);
    // A second press during the change of scene must do no harm: the mini game still becomes the
    // active scene.
    press("Root/Lost/Retry");
    press("Root/Lost/Retry");
    world->advance(1);
    EXPECT_EQ(world->activeSceneNumber(), game::scenes::kMiniGame);
    EXPECT_EQ(store->getInt(game::keys::kDevoDezerLvl), 1);
    EXPECT_EQ(store->getInt(game::keys::kDevoDezerUsed), 1);
}

TEST_F(DevoDezerScene, BackToTheMapSaysWhereThePlayerComesFrom) {
    load(roundScene("10,5,0,0,0"));
    // No round is played: the back button is pressed while its popup is still hidden.
    press("Root/Won/Back");
    // The origin is set at the press, before the scene changes, so it is ready when the map
    // starts.
    EXPECT_EQ(GameConstan::comingToMapFrom, "DevoDezer");
    // The change is not immediate: after half a second the old scene is still active, and after a
    // full second the map is.
    world->advance(0.5);
    EXPECT_EQ(world->activeSceneNumber(), kTestScene);
    world->advance(0.5);
    EXPECT_EQ(world->activeSceneNumber(), game::scenes::currentWorldMap());
}

}  // namespace
}  // namespace minigame_test
