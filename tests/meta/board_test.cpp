// The mini game board without a scene: groups by edge neighbours only, the specials a group leaves,
// blast sizes and points, chains that clear each piece once, the settle with its refill, and the move check.
#include "game/meta/minigame/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "meta/board_art.h"

namespace {

using game::minigame::Board;
using game::minigame::BrickColor;
using game::minigame::Piece;
using game::minigame::PieceId;
using game::minigame::PieceKind;
using game::minigame::Point;
using game::minigame::Refusal;
using game::minigame::TouchResult;

// Plays the mini game board without a scene, on boards drawn as text or built from a pattern
// without moves; the first text row is y = 8. A touch clears a group or sets off a special and
// returns what left the board, the points and the moves. The tests then run the settle in its
// order: startSettle(), settlePass() until done, then checkAfterSettle(), which decides whether
// the game is over. Random choices come from a generator passed in with a fixed seed, and pieces
// are followed by id rather than by cell.
Board drawn(std::vector<std::string> rows) {
    Board board;
    minigame_test::drawBoard(
        std::move(rows), [&](Point p, PieceKind kind, BrickColor color) { board.place(p, kind, color); },
        [&](Point p) { board.clear(p); });
    return board;
}

// Colour bricks in which no two edge neighbours match: nothing to touch.
Board noMoves() {
    Board board;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            board.place({x, y}, PieceKind::Brick, static_cast<BrickColor>((x + 2 * y) % 4 + 1));
    return board;
}

std::vector<PieceId> idsOnBoard(const Board& board) {
    std::vector<PieceId> ids;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (const Piece* p = board.at({x, y})) ids.push_back(p->id);
    return ids;
}

// Every cleared piece is off the board and was cleared once, and the board lost exactly those pieces.
void expectClearedOnce(const Board& board, const TouchResult& r, const std::vector<PieceId>& before) {
    std::set<PieceId> cleared;
    for (const auto& c : r.cleared) {
        EXPECT_TRUE(cleared.insert(c.piece.id).second) << "piece " << c.piece.id << " cleared twice";
        EXPECT_FALSE(board.cellOf(c.piece.id)) << "piece " << c.piece.id << " still on the board";
        EXPECT_EQ(board.at(c.cell), nullptr) << c.cell.x << "," << c.cell.y;
    }
    const std::vector<PieceId> after = idsOnBoard(board);
    const std::size_t replaced = r.replaced ? 1 : 0, created = r.created ? 1 : 0;
    // Pieces on both sides balance. Five greens on a full board: 81 before, 4 cleared, 1 replaced
    // by the new missile, so 77 + 4 + 1 = 81 + 1.
    EXPECT_EQ(after.size() + cleared.size() + replaced, before.size() + created);
}

// A fixed seed makes each run draw the same numbers, so a failure can be repeated.
engine::Random random7() {
    return engine::Random(7);
}

TEST(Board, GroupsJoinByEdgesOnlyAndStartAtTheTouchedCell) {
    Board board = drawn({
        "bx",
        "xb",
        "rr",
        "xrr",
    });
    // (0,8) and (1,7) touch only at a corner.
    EXPECT_EQ(board.group({0, 8}).size(), 1u);
    const auto group = board.group({2, 5});
    // The order counts too: the touched cell comes first, then the chain outwards from it, across
    // (1,5) and up to (0,6).
    EXPECT_EQ(group, (std::vector<Point>{{2, 5}, {1, 5}, {1, 6}, {0, 6}}));
    EXPECT_TRUE(board.group({4, 4}).empty()) << "a corrupted brick has no group";
}

TEST(Board, ALoneBrickClicksAndSpendsNothing) {
    Board board = drawn({"bx", "xb"});
    auto random = random7();
    const auto r = board.touch({0, 8}, random);
    // The touch is both answered with a click and refused, so a caller cannot take clicked as a
    // sign that something was cleared.
    EXPECT_TRUE(r.clicked);
    EXPECT_EQ(r.refused, Refusal::Alone);
    EXPECT_EQ(r.moves, 0);
    EXPECT_EQ(r.points, 0);
    EXPECT_TRUE(r.cleared.empty());
    EXPECT_NE(board.at({0, 8}), nullptr);
}

TEST(Board, GroupSizeGivesPointsAndTheSpecialLeftInTheTouchedCell) {
    struct Case {
        std::string row;
        int points;
        std::vector<PieceKind> leaves;  // none, or the kinds it may leave
    };
    // Points are the square of the group's size. Up to four bricks leave nothing, five or six
    // leave a missile of either direction, and seven or more leave a bomb.
    const std::vector<Case> cases = {
        {"gg", 4, {}},
        {"gggg", 16, {}},
        {"ggggg", 25, {PieceKind::RowMissile, PieceKind::ColumnMissile}},
        {"gggggg", 36, {PieceKind::RowMissile, PieceKind::ColumnMissile}},
        {"ggggggg", 49, {PieceKind::Bomb}},
        {"ggggggggg", 81, {PieceKind::Bomb}},
    };
    std::set<PieceKind> missiles;
    // The direction of the missile is drawn at random, so several seeds are needed before both
    // kinds have turned up.
    for (std::uint64_t seed = 1; seed <= 8; ++seed)
        for (const Case& c : cases) {
            Board board = drawn({c.row});
            const auto before = idsOnBoard(board);
            // Taken before the touch, because the touched brick is replaced and its id leaves the
            // board.
            const PieceId touched = board.at({0, 8})->id;
            engine::Random random(seed);
            const auto r = board.touch({0, 8}, random);
            const int size = static_cast<int>(c.row.size());
            SCOPED_TRACE(c.row);
            EXPECT_EQ(r.points, c.points);
            EXPECT_EQ(r.score, c.points);
            EXPECT_EQ(r.moves, 1);
            // The touched brick counts here although it is not in the cleared list: five greens
            // give 5 in the count and only 4 cleared pieces.
            EXPECT_EQ(r.bricks[static_cast<std::size_t>(BrickColor::Green)], size)
                << "every brick counts once";
            expectClearedOnce(board, r, before);
            if (c.leaves.empty()) {
                EXPECT_FALSE(r.created);
                EXPECT_EQ(board.at({0, 8}), nullptr);
                EXPECT_EQ(static_cast<int>(r.cleared.size()), size);
                continue;
            }
            // Both values are optional, and the lines below read through them, so the test has to
            // stop here if either is missing.
            ASSERT_TRUE(r.created && r.replaced);
            EXPECT_EQ(r.replaced->id, touched);
            EXPECT_EQ(static_cast<int>(r.cleared.size()), size - 1);
            const Piece* left = board.at({0, 8});
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(*left, *r.created);
            EXPECT_NE(std::find(c.leaves.begin(), c.leaves.end(), left->kind), c.leaves.end());
            EXPECT_EQ(left->color, BrickColor::None);
            if (size <= 6) missiles.insert(left->kind);
        }
    EXPECT_EQ(missiles.size(), 2u) << "both missiles turn up";
}

TEST(Board, BlastsClearTheirLineOrSquareForTheSquareOfTheirSize) {
    struct Case {
        PieceKind kind;
        Point at;
        int cells;
    };
    // A bomb takes the three by three square around it, cut off at the border: 9 cells inside, 6
    // at an edge, 4 in a corner. A missile takes its whole line of 9 wherever it stands in it.
    for (const Case c : {Case{PieceKind::Bomb, {4, 4}, 9}, Case{PieceKind::Bomb, {0, 4}, 6},
                         Case{PieceKind::Bomb, {4, 8}, 6}, Case{PieceKind::Bomb, {8, 0}, 4},
                         Case{PieceKind::Bomb, {0, 8}, 4}, Case{PieceKind::RowMissile, {3, 2}, 9},
                         Case{PieceKind::ColumnMissile, {8, 8}, 9}}) {
        Board board = noMoves();
        board.place(c.at, c.kind);
        // Read after the special has taken the place of a pattern brick, otherwise the balance of
        // pieces would be off by one.
        const auto before = idsOnBoard(board);
        auto random = random7();
        const auto r = board.touch(c.at, random);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " at " << c.at.x << "," << c.at.y);
        EXPECT_EQ(r.points, c.cells * c.cells);
        EXPECT_EQ(static_cast<int>(r.cleared.size()), c.cells);
        EXPECT_EQ(r.moves, 1);
        ASSERT_EQ(r.blasts.size(), 1u);
        EXPECT_EQ(r.blasts[0].cells, c.cells);
        EXPECT_FALSE(r.clicked);
        // Blasts mark their pieces apart from those cleared as part of a colour group.
        EXPECT_TRUE(std::all_of(r.cleared.begin(), r.cleared.end(), [](const auto& x) { return x.byBlast; }));
        expectClearedOnce(board, r, before);
    }
}

TEST(Board, BlastsTakeCorruptedBricksAndCountEachColourOnce) {
    // The row reads blue, missile, green, corrupted, empty, red, and the three cells left out are
    // corrupted. That makes eight pieces and 8 * 8 = 64 points.
    Board board = drawn({"b-gx_r"});
    auto random = random7();
    const auto r = board.touch({1, 8}, random);
    EXPECT_EQ(r.blasts[0].cells, 8) << "the empty cell counts nothing";
    EXPECT_EQ(r.points, 64);
    EXPECT_EQ(r.bricks[1], 1);
    EXPECT_EQ(r.bricks[2], 1);
    EXPECT_EQ(r.bricks[3], 1);
    EXPECT_EQ(r.bricks[0], 5) << "the missile and four corrupted bricks count for no colour";
}

// A bomb sets off a column missile in its square, which sets off a row missile in its column: each
// blast runs whole before the one that set it off clears, and a piece in two areas goes with the first.
TEST(Board, AChainGoesOffInnermostFirstAndClearsEveryPieceOnce) {
    // The column missile stands in the corner of the bomb's square, and the row missile outside
    // that square but in column 5, so the touch reaches it only through the column missile.
    Board board = noMoves();
    const Piece bomb = board.place({4, 4}, PieceKind::Bomb);
    const Piece column = board.place({5, 5}, PieceKind::ColumnMissile);
    const Piece row = board.place({5, 7}, PieceKind::RowMissile);
    const auto before = idsOnBoard(board);
    auto random = random7();
    const auto r = board.touch({4, 4}, random);

    ASSERT_EQ(r.blasts.size(), 3u);
    EXPECT_EQ(r.blasts[0].special, row);
    EXPECT_EQ(r.blasts[1].special, column);
    EXPECT_EQ(r.blasts[2].special, bomb);
    EXPECT_EQ(r.blasts[0].cells, 9);  // the whole row 7
    // Column 5 has nine cells. (5,7) has gone with the row, and (5,3) and (5,4) go with the bomb
    // although its blast is listed last, which leaves six.
    EXPECT_EQ(r.blasts[1].cells, 6);  // column 5 less the bomb's two cells above and the row's
    EXPECT_EQ(r.blasts[2].cells, 8);  // the square less the column missile
    // Each blast is squared by itself, 181 in all; squaring the 23 cells together would give 529.
    EXPECT_EQ(r.points, 81 + 36 + 64);
    // Each blast that goes off costs a move, not only the one that was touched.
    EXPECT_EQ(r.moves, 3);
    EXPECT_EQ(r.cleared.size(), 23u) << "the union of the three areas";
    expectClearedOnce(board, r, before);
    // The row's clearings come first, the bomb's last.
    EXPECT_EQ(r.cleared.front().piece, row);
    EXPECT_EQ(r.cleared.back().cell, (Point{5, 4}));
    int colours = 0;
    for (std::size_t c = 1; c < r.bricks.size(); ++c) colours += r.bricks[c];
    // The 23 cleared pieces less the three specials, which have no colour.
    EXPECT_EQ(colours, 20);
}

TEST(Board, TwoSpecialsInEachOthersBlastGoOffOnce) {
    Board board = noMoves();
    board.place({2, 2}, PieceKind::RowMissile);
    board.place({6, 2}, PieceKind::RowMissile);
    const auto before = idsOnBoard(board);
    auto random = random7();
    const auto r = board.touch({2, 2}, random);
    ASSERT_EQ(r.blasts.size(), 2u);
    // The two missiles share one row, so they have nine cells between them, not nine each. How
    // they split the row is left open here.
    EXPECT_EQ(r.blasts[0].cells + r.blasts[1].cells, 9);
    EXPECT_EQ(r.moves, 2);
    expectClearedOnce(board, r, before);
}

TEST(Board, ATouchedPieceIsFoundByIdentity) {
    Board board = drawn({"gg"});
    // The id is kept because the cell alone cannot tell the old brick from a later one.
    const PieceId id = board.at({1, 8})->id;
    auto random = random7();
    EXPECT_EQ(board.touchPiece(id, random).moves, 1);
    // The same piece again, after it left: nothing, and no other piece in its old cell is hit.
    board.place({1, 8}, PieceKind::Brick, BrickColor::Green);
    // Two new greens now stand where the old group stood. A touch by cell would clear them, so a
    // refusal shows that the id was looked up.
    board.place({0, 8}, PieceKind::Brick, BrickColor::Green);
    const auto again = board.touchPiece(id, random);
    EXPECT_EQ(again.refused, Refusal::NotOnBoard);
    EXPECT_EQ(again.moves, 0);
    EXPECT_NE(board.at({1, 8}), nullptr);
}

// Two bricks cleared low in column 4: what stood above falls a row a pass, then two new bricks enter
// the top cell one after the other.
TEST(Board, SettleDropsAColumnAPassAndRefillsItFromTheTop) {
    Board board = noMoves();
    // Cell (4,2) is blue in the pattern as well. With (4,3) turned blue, and the blue above it
    // covered by a corrupted brick, the group is exactly two.
    board.place({4, 2}, PieceKind::Brick, BrickColor::Blue);
    board.place({4, 3}, PieceKind::Brick, BrickColor::Blue);
    board.place({4, 4}, PieceKind::Corrupted);  // the blue brick of the pattern above them
    // The five pieces in rows 4 to 8, lowest first, to check later that they kept their order
    // while falling.
    std::vector<PieceId> above;
    for (int y = 4; y < 9; ++y) above.push_back(board.at({4, y})->id);
    auto random = random7();
    ASSERT_EQ(board.touch({4, 2}, random).moves, 1);
    ASSERT_TRUE(board.startSettle());
    EXPECT_TRUE(board.settling());

    struct Pass {
        std::size_t moved, entered;
        bool done;
    };
    // Two passes drop the five pieces by two rows, which leaves (4,7) and (4,8) empty. The third
    // lets a brick in at the top, the fourth moves it down one row, and the fifth lets in the
    // second and reports done at once, without an extra empty pass.
    const std::vector<Pass> expected = {
        {5, 0, false}, {5, 0, false}, {0, 1, false}, {1, 0, false}, {0, 1, true}};
    std::vector<PieceId> entered;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto pass = board.settlePass(random);
        SCOPED_TRACE(i);
        EXPECT_EQ(pass.moved.size(), expected[i].moved);
        EXPECT_EQ(pass.entered.size(), expected[i].entered);
        EXPECT_EQ(pass.done, expected[i].done);
        for (const auto& [piece, cell] : pass.entered) {
            EXPECT_EQ(cell, (Point{4, 8}));
            EXPECT_EQ(piece.kind, PieceKind::Brick);
            entered.push_back(piece.id);
        }
    }
    EXPECT_FALSE(board.settling());
    EXPECT_EQ(board.emptyCells(), 0);
    // Each piece ends two rows lower, so the one from row 4 is now in row 2.
    for (int y = 2; y < 7; ++y) EXPECT_EQ(board.at({4, y})->id, above[static_cast<std::size_t>(y - 2)]) << y;
    EXPECT_EQ(board.at({4, 7})->id, entered[0]);
    EXPECT_EQ(board.at({4, 8})->id, entered[1]);
}

TEST(Board, TouchesAreRefusedWhileSettlingAndSpendNoMove) {
    Board board = drawn({"ggB", "bb"});
    auto random = random7();
    ASSERT_EQ(board.touch({0, 8}, random).moves, 1);
    ASSERT_TRUE(board.startSettle());
    // A pair of blue bricks and a bomb: both would be valid touches at rest, so only the running
    // settle can be the reason for the refusal.
    for (const Point p : {Point{0, 7}, Point{2, 8}}) {
        const auto r = board.touch(p, random);
        EXPECT_EQ(r.refused, Refusal::Settling);
        EXPECT_EQ(r.moves, 0);
        EXPECT_FALSE(r.clicked);
        EXPECT_NE(board.at(p), nullptr);
    }
}

TEST(Board, AfterASettleABoardWithoutAMoveRefusesEveryTouch) {
    struct Case {
        const char* what;
        void (*edit)(Board&);
        bool over;
    };
    // Each case edits the board without moves; the last value says whether the game is then over.
    // A special alone is a move, and two corrupted neighbours are none.
    const Case cases[] = {
        {"nothing to touch", [](Board&) {}, true},
        {"a special",
         [](Board& b) {
             b.place({8, 8}, PieceKind::Bomb);
         },
         false},
        {"two neighbours",
         [](Board& b) {
             b.place({8, 8}, PieceKind::Brick, BrickColor::Blue);
             b.place({8, 7}, PieceKind::Brick, BrickColor::Blue);
         },
         false},
        {"two corrupted neighbours",
         [](Board& b) {
             b.place({8, 8}, PieceKind::Corrupted);
             b.place({8, 7}, PieceKind::Corrupted);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board = noMoves();
        c.edit(board);
        // Without a finished settle the check does not run, even on a board where nothing can be
        // touched.
        EXPECT_FALSE(board.checkAfterSettle()) << "nothing has settled yet";
        // The top left corner refills with a random brick that has no colour beside it.
        board.place({1, 8}, PieceKind::Corrupted);
        board.place({0, 7}, PieceKind::Corrupted);
        // The one empty cell gives the settle something to do. Its neighbours are corrupted, so
        // whatever colour enters cannot form a group and change the case under test.
        board.clear({0, 8});
        ASSERT_TRUE(board.startSettle());
        engine::Random random(3);
        // The gap is in the top row, so a single pass fills it and nothing has to fall.
        EXPECT_TRUE(board.settlePass(random).done);
        EXPECT_TRUE(board.checkAfterSettle());
        EXPECT_EQ(board.gameOver(), c.over);
        const auto r = board.touch({8, 8}, random);
        // On a finished game the reason is NoMoveLeft even for a lone brick, which would otherwise
        // be refused as Alone.
        EXPECT_EQ(r.refused == Refusal::NoMoveLeft, c.over);
        EXPECT_EQ(r.moves, c.over ? 0 : 1);
        EXPECT_FALSE(board.checkAfterSettle()) << "once per settle";
    }
}

TEST(Board, CorruptionTurnsColourBricksAndStopsWhenNoneAreLeft) {
    Board board = drawn({"bgry"});
    auto random = random7();
    // Six are asked for, but the board has only four colour bricks. The call has to return those
    // four and not go on looking for more.
    const auto turned = board.corrupt(6, random);
    EXPECT_EQ(turned.size(), 4u);
    for (const auto& [old, now] : turned) {
        EXPECT_EQ(old.kind, PieceKind::Brick);
        EXPECT_EQ(now.kind, PieceKind::Corrupted);
        EXPECT_TRUE(board.cellOf(now.id));
        // A corrupted brick is a new piece with its own id, so whoever holds the old id no longer
        // finds it on the board.
        EXPECT_FALSE(board.cellOf(old.id));
    }
    // Corruption can end the game by itself, with no settle and no checkAfterSettle() in between.
    EXPECT_TRUE(board.gameOver());
    EXPECT_EQ(board.touch({0, 8}, random).refused, Refusal::NoMoveLeft);
}

TEST(Board, AFilledBoardHoldsEightyOneColourBricksWithTheirOwnNumbers) {
    Board board;
    auto random = random7();
    board.fill(random);
    std::set<PieceId> ids;
    std::set<BrickColor> colours;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            const Piece* p = board.at({x, y});
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->kind, PieceKind::Brick);
            ids.insert(p->id);
            colours.insert(p->color);
        }
    EXPECT_EQ(ids.size(), 81u);
    // All four colours are expected among the 81 random bricks; the fixed seed keeps this from
    // failing by chance.
    EXPECT_EQ(colours.size(), 4u);
    // A full board has nothing to drop or refill, so no settle starts, and filling it scores no
    // points.
    EXPECT_FALSE(board.startSettle());
    EXPECT_EQ(board.score(), 0);
}

}  // namespace
