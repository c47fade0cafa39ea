// The mini game's 9 x 9 board as a plain model: pieces by identity in a grid, touched groups, missiles and
// bombs with their chained blasts, points, the settle that drops pieces and refills the columns, and the
// check for a move left. No scene: the board component shows what it reports.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/random.h"

namespace game::minigame {

inline constexpr int Width = 9;
inline constexpr int Height = 9;
inline constexpr int Undefined = -1;
// A touched group larger than this leaves a missile, larger than CreateBomb a bomb.
inline constexpr int CreateMissile = 4;
inline constexpr int CreateBomb = 6;
inline constexpr int NumberOfColoredBricks = 4;

// The goal colour a piece counts for, numbered as the round's goals are.
enum class BrickColor : std::uint8_t { None = 0, Blue = 1, Green = 2, Red = 3, Yellow = 4 };
// A row missile clears its row, a column missile its column; a corrupted brick only goes in blasts.
enum class PieceKind : std::uint8_t { Brick, Bomb, RowMissile, ColumnMissile, Corrupted };

// 0 is no piece; every piece the board makes gets the next number, so a number names one piece for ever.
using PieceId = std::uint32_t;

struct Piece {
    PieceId id = 0;
    PieceKind kind = PieceKind::Brick;
    BrickColor color = BrickColor::None;
    [[nodiscard]] bool special() const noexcept {
        return kind == PieceKind::Bomb || kind == PieceKind::RowMissile || kind == PieceKind::ColumnMissile;
    }
    bool operator==(const Piece&) const = default;
};

// A cell: column x, row y, row 0 at the bottom.
struct Point {
    int x = Undefined, y = Undefined;
    [[nodiscard]] int GetX() const noexcept { return x; }
    [[nodiscard]] int GetY() const noexcept { return y; }
    [[nodiscard]] bool inside() const noexcept { return x >= 0 && x < Width && y >= 0 && y < Height; }
    bool operator==(const Point&) const = default;
};

// Why a touch changed nothing.
enum class Refusal : std::uint8_t { None, Settling, NoMoveLeft, NotOnBoard, Untouchable, Alone };

// Everything one touch did, chains included, in the order it happened. A piece appears in `cleared` at
// most once: it left the grid the moment its group or a blast took it.
struct TouchResult {
    struct Cleared {
        Piece piece;
        Point cell;
        bool byBlast = false;
    };
    struct Blast {
        Piece special;
        Point cell;
        int cells = 0;  // pieces it cleared, itself included; its points are the square
    };
    Refusal refused = Refusal::None;
    bool clicked = false;  // a colour brick was touched (its "clicked" animation plays)
    std::vector<Cleared> cleared;
    std::vector<Blast> blasts;  // in the order they went off
    // A group of 5 or more: the touched brick, removed without a clearing, and the special in its place.
    std::optional<Piece> replaced;
    std::optional<Piece> created;
    Point createdAt;
    int points = 0;                                       // gained by this touch
    int moves = 0;                                        // spent: one per group or special that went off
    int score = 0;                                        // the board's total afterwards
    std::array<int, NumberOfColoredBricks + 1> bricks{};  // cleared bricks by BrickColor

    [[nodiscard]] bool taken() const noexcept { return moves > 0; }
};

// One step of a settle: pieces that moved down one row, or new bricks that entered a top cell.
struct SettlePass {
    struct Move {
        PieceId id;
        Point to;
    };
    std::vector<Move> moved;
    std::vector<std::pair<Piece, Point>> entered;
    bool done = false;  // the columns are full again
};

class Board {
  public:
    Board();

    // Every cell a random colour brick; the score back to 0.
    void fill(engine::Random& random);
    // Puts a piece in a cell (a test or a corruption); the cell's piece is dropped. Returns the new piece.
    Piece place(Point cell, PieceKind kind, BrickColor color = BrickColor::None);
    void clear(Point cell);

    [[nodiscard]] const Piece* at(Point cell) const noexcept;
    [[nodiscard]] std::optional<Point> cellOf(PieceId id) const noexcept;
    [[nodiscard]] int score() const noexcept { return score_; }
    [[nodiscard]] int emptyCells() const noexcept;
    [[nodiscard]] bool settling() const noexcept { return settling_; }
    // No move was left after the last settle; every touch is refused from then on.
    [[nodiscard]] bool gameOver() const noexcept { return gameOver_; }

    // A touch on the piece in a cell or on a piece by identity, resolved whole.
    TouchResult touch(Point cell, engine::Random& random);
    TouchResult touchPiece(PieceId id, engine::Random& random);

    // The same-colour group of the brick in a cell, by flood fill over edge neighbours, the cell first.
    [[nodiscard]] std::vector<Point> group(Point cell) const;

    // Starts a settle when a cell is empty; counts each column's empty cells.
    bool startSettle();
    // One pass of a running settle: a fall pass, or when nothing fell a new brick into each column
    // still short of pieces.
    SettlePass settlePass(engine::Random& random);
    // After a settle has ended: decides once whether a move is left. True when it ran.
    bool checkAfterSettle();
    [[nodiscard]] bool hasMove() const noexcept;

    // Turns `count` random colour bricks into corrupted bricks; what it turned, old and new pieces.
    std::vector<std::pair<Piece, Piece>> corrupt(int count, engine::Random& random);

  private:
    [[nodiscard]] static int index(Point p) noexcept { return p.x * Height + p.y; }
    [[nodiscard]] Piece make(PieceKind kind, BrickColor color) noexcept;
    [[nodiscard]] Piece randomBrick(engine::Random& random) noexcept;
    Piece take(Point cell) noexcept;
    void touchGroup(Point cell, TouchResult& out, engine::Random& random);
    void goOff(Point cell, TouchResult& out);
    void addPoints(int count, TouchResult& out) noexcept;

    std::array<Piece, Width * Height> grid_{};
    std::array<int, Width> toFill_{};
    PieceId nextId_ = 1;
    int score_ = 0;
    bool settling_ = false;
    bool changeHappen_ = false;
    bool gameOver_ = false;
};

}  // namespace game::minigame
