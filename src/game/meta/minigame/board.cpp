// The board's rules.
#include "game/meta/minigame/board.h"

#include <algorithm>
#include <utility>

#include "game/state/counters.h"

namespace game::minigame {

// A grid of pieces is changed in two stages: a touch clears a group or sets off a special and
// writes all it did into one TouchResult, then a settle drops the pieces and refills the columns.
// The caller drives the order: touch, startSettle, settlePass until it reports done, then
// checkAfterSettle, which decides whether the game is over. While settling_ is set, touches are
// refused, so a cascade is never disturbed by a new clearing. Throughout, a cell is empty exactly
// when its piece has id 0.
Board::Board() = default;

Piece Board::make(PieceKind kind, BrickColor color) noexcept {
    return Piece{nextId_++, kind, color};
}

Piece Board::randomBrick(engine::Random& random) noexcept {
    // The upper bound is exclusive, so the draw is 1 to 4, Blue to Yellow, and never None.
    return make(PieceKind::Brick, static_cast<BrickColor>(random.range(1, NumberOfColoredBricks + 1)));
}

// nextId_ is not reset here, so an id kept from the previous board finds no cell instead of naming
// a new brick.
void Board::fill(engine::Random& random) {
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y) grid_[static_cast<std::size_t>(index({x, y}))] = randomBrick(random);
    score_ = 0;
    settling_ = changeHappen_ = gameOver_ = false;
    toFill_.fill(0);
}

// A cell outside the grid changes nothing and gives back a piece with id 0.
Piece Board::place(Point cell, PieceKind kind, BrickColor color) {
    if (!cell.inside()) return {};
    // Only colour bricks count for a goal colour.
    if (kind != PieceKind::Brick) color = BrickColor::None;
    return grid_[static_cast<std::size_t>(index(cell))] = make(kind, color);
}

void Board::clear(Point cell) {
    if (cell.inside()) grid_[static_cast<std::size_t>(index(cell))] = {};
}

// The pointer leads into the grid itself, so it shows whatever the slot holds later; copy the
// piece before changing its cell. Null covers both an outside cell and an empty one, which lets
// callers probe neighbours without checking the edges first.
const Piece* Board::at(Point cell) const noexcept {
    if (!cell.inside()) return nullptr;
    const Piece& p = grid_[static_cast<std::size_t>(index(cell))];
    return p.id ? &p : nullptr;
}

std::optional<Point> Board::cellOf(PieceId id) const noexcept {
    // Empty cells carry id 0, so without this test a search for 0 would return the first gap.
    if (id == 0) return std::nullopt;
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y)
            if (grid_[static_cast<std::size_t>(index({x, y}))].id == id) return Point{x, y};
    return std::nullopt;
}

int Board::emptyCells() const noexcept {
    return static_cast<int>(
        std::count_if(grid_.begin(), grid_.end(), [](const Piece& p) { return p.id == 0; }));
}

// There is no bounds check, unlike at and clear: the caller must already know that the cell is
// inside.
Piece Board::take(Point cell) noexcept {
    Piece& slot = grid_[static_cast<std::size_t>(index(cell))];
    return std::exchange(slot, Piece{});
}

std::vector<Point> Board::group(Point cell) const {
    std::vector<Point> found;
    const Piece* first = at(cell);
    // Specials and corrupted pieces have no group, so the list stays empty; a lone brick gives a
    // list of one.
    if (!first || first->kind != PieceKind::Brick) return found;
    // Breadth first, the touched cell first; the result list doubles as the queue.
    std::array<bool, Width * Height> listed{};
    found.reserve(Width * Height);
    found.push_back(cell);
    listed[static_cast<std::size_t>(index(cell))] = true;
    for (std::size_t next = 0; next < found.size(); ++next) {
        const Point p = found[next];
        for (const Point n :
             {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y + 1}, Point{p.x, p.y - 1}}) {
            const Piece* q = at(n);
            // This test must come before the listed lookup: at returns null for a cell outside the
            // board, whose index could fall outside the array.
            if (!q || q->kind != PieceKind::Brick || q->color != first->color) continue;
            if (std::exchange(listed[static_cast<std::size_t>(index(n))], true)) continue;
            found.push_back(n);
        }
    }
    return found;
}

// Points grow with the square of the count, so one group of 6 gives 36 while two groups of 3 give
// 18. The sums saturate instead of overflowing.
void Board::addPoints(int count, TouchResult& out) noexcept {
    const int points = count * count;
    out.points = state::saturatingAdd(out.points, points);
    score_ = state::saturatingAdd(score_, points);
    out.score = score_;
}

TouchResult Board::touchPiece(PieceId id, engine::Random& random) {
    if (const auto cell = cellOf(id)) return touch(*cell, random);
    TouchResult out;
    out.refused = Refusal::NotOnBoard;
    out.score = score_;
    return out;
}

TouchResult Board::touch(Point cell, engine::Random& random) {
    TouchResult out;
    out.score = score_;
    const Piece* piece = at(cell);
    // The order decides which reason is reported: a touch on an empty cell during a settle is
    // refused as Settling, not as NotOnBoard.
    if (settling_) {
        out.refused = Refusal::Settling;
    } else if (gameOver_) {
        out.refused = Refusal::NoMoveLeft;
    } else if (!piece) {
        out.refused = Refusal::NotOnBoard;
    } else if (piece->kind == PieceKind::Corrupted) {
        out.refused = Refusal::Untouchable;
    } else if (piece->kind == PieceKind::Brick) {
        touchGroup(cell, out, random);
    } else {
        goOff(cell, out);
    }
    return out;
}

void Board::touchGroup(Point cell, TouchResult& out, engine::Random& random) {
    out.clicked = true;
    const std::vector<Point> found = group(cell);
    // A lone brick is refused, yet clicked stays true so its animation can play; no move is spent
    // and the brick stays.
    if (found.size() < 2) {
        out.refused = Refusal::Alone;
        return;
    }
    const int size = static_cast<int>(found.size());
    addPoints(size, out);
    std::size_t first = 0;
    // A group of 5 or 6 leaves a missile and 7 or more a bomb. With 5, the touch earns 25 points,
    // counts 5 bricks for the colour, lists 4 in cleared and puts the fifth in replaced.
    if (size > CreateMissile) {
        // The touched brick counts for its colour once and gives its cell to the special.
        const Piece brick = take(cell);
        ++out.bricks[static_cast<std::size_t>(brick.color)];
        out.replaced = brick;
        const PieceKind kind = size > CreateBomb         ? PieceKind::Bomb
                               : random.range(0, 2) == 0 ? PieceKind::RowMissile
                                                         : PieceKind::ColumnMissile;
        out.created = place(cell, kind);
        out.createdAt = cell;
        // group puts the touched cell first, so skipping entry 0 keeps the loop from taking the
        // special just placed.
        first = 1;
    }
    for (std::size_t i = first; i < found.size(); ++i) {
        const Piece p = take(found[i]);
        ++out.bricks[static_cast<std::size_t>(p.color)];
        out.cleared.push_back({p, found[i], false});
    }
    out.moves = state::saturatingAdd(out.moves, 1);
}

// The special leaves the grid first, so nothing in a chain can set it off or clear it again. A special
// met inside the blast goes off at once, whole, before this blast clears what it collected.
void Board::goOff(Point cell, TouchResult& out) {
    // Each call removes one special before looking further, so the recursion ends even when blasts
    // overlap.
    const Piece special = take(cell);
    std::vector<TouchResult::Cleared> list{{special, cell, true}};
    auto collect = [&](Point p) {
        const Piece* q = at(p);
        if (!q) return;
        if (q->special()) {
            goOff(p, out);
            return;
        }
        list.push_back({take(p), p, true});
    };
    if (special.kind == PieceKind::Bomb) {
        for (int x = cell.x - 1; x <= cell.x + 1; ++x)
            for (int y = cell.y - 1; y <= cell.y + 1; ++y) collect({x, y});
    } else if (special.kind == PieceKind::RowMissile) {
        for (int x = 0; x < Width; ++x) collect({x, cell.y});
    } else {
        for (int y = 0; y < Height; ++y) collect({cell.x, y});
    }
    // Specials and corrupted pieces have colour None and land in bricks[0], apart from the goal
    // colours.
    for (const auto& c : list) ++out.bricks[static_cast<std::size_t>(c.piece.color)];
    out.cleared.insert(out.cleared.end(), list.begin(), list.end());
    out.blasts.push_back({special, cell, static_cast<int>(list.size())});
    // Each blast is squared on its own. On a full board, a bomb at (4, 4) that meets a row missile
    // at (3, 3) lets the missile clear 9 pieces for 81; the bomb is left with 6 for 36, so the
    // touch gives 117 points and spends 2 moves.
    addPoints(static_cast<int>(list.size()), out);
    out.moves = state::saturatingAdd(out.moves, 1);
}

bool Board::startSettle() {
    // A running settle keeps its counts; counting again midway would include gaps that are already
    // being filled.
    if (settling_) return true;
    bool any = false;
    for (int x = 0; x < Width; ++x) {
        int empty = 0;
        for (int y = 0; y < Height; ++y) empty += at({x, y}) ? 0 : 1;
        toFill_[static_cast<std::size_t>(x)] = empty;
        any = any || empty > 0;
    }
    if (!any) return false;
    settling_ = true;
    changeHappen_ = true;
    return true;
}

SettlePass Board::settlePass(engine::Random& random) {
    SettlePass pass;
    if (!settling_) {
        pass.done = true;
        return pass;
    }
    // A fall pass: above each empty cell met, everything moves down one row.
    for (int x = 0; x < Width; ++x)
        for (int j = 0; j < Height - 1; ++j) {
            // A piece can be listed more than once in a pass. With rows 0 and 2 empty, the piece
            // from row 3 moves to 2 and then to 1, so moved has to be applied in order.
            if (at({x, j})) continue;
            for (int k = j; k < Height - 1; ++k) {
                Piece& above = grid_[static_cast<std::size_t>(index({x, k + 1}))];
                if (!above.id) continue;
                grid_[static_cast<std::size_t>(index({x, k}))] = std::exchange(above, Piece{});
                pass.moved.push_back({grid_[static_cast<std::size_t>(index({x, k}))].id, {x, k}});
            }
        }
    // Bricks enter only when every column is packed, so a column short of 3 gets one brick, lets
    // it fall to the lowest gap, and then gets the next.
    if (pass.moved.empty()) {
        // Nothing fell: one new brick enters the top cell of each column still short.
        for (int x = 0; x < Width; ++x) {
            int& short_ = toFill_[static_cast<std::size_t>(x)];
            const Point top{x, Height - 1};
            if (short_ == 0 || at(top)) continue;
            --short_;
            const Piece brick = randomBrick(random);
            grid_[static_cast<std::size_t>(index(top))] = brick;
            pass.entered.emplace_back(brick, top);
        }
        // A column whose count cannot be met (its top is held) is not waited for.
        if (pass.entered.empty()) toFill_.fill(0);
    }
    const bool shortLeft = std::any_of(toFill_.begin(), toFill_.end(), [](int n) { return n > 0; });
    // The pass that brings in the last bricks can also be the one that ends the settle, so a
    // caller must handle entered before acting on done.
    if (pass.moved.empty() && !shortLeft) {
        settling_ = false;
        pass.done = true;
    }
    return pass;
}

bool Board::checkAfterSettle() {
    // changeHappen_ is set by startSettle and dropped here, so a second call after the same settle
    // returns false and leaves gameOver_ alone.
    if (!changeHappen_ || settling_) return false;
    changeHappen_ = false;
    gameOver_ = !hasMove();
    return true;
}

bool Board::hasMove() const noexcept {
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y) {
            const Piece* p = at({x, y});
            if (!p) continue;
            if (p->special()) return true;
            if (p->kind != PieceKind::Brick) continue;
            // A group of two or more is a brick with a same-colour edge neighbour.
            for (const Point n : {Point{x + 1, y}, Point{x, y + 1}}) {
                const Piece* q = at(n);
                if (q && q->kind == PieceKind::Brick && q->color == p->color) return true;
            }
        }
    return false;
}

std::vector<std::pair<Piece, Piece>> Board::corrupt(int count, engine::Random& random) {
    std::vector<std::pair<Piece, Piece>> turned;
    std::vector<Point> bricks;
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y)
            if (const Piece* p = at({x, y}); p && p->kind == PieceKind::Brick) bricks.push_back({x, y});
    for (int i = 0; i < count; ++i) {
        // Running out of bricks before count is met ends the game; turning exactly the last brick
        // does not set the flag here.
        if (bricks.empty()) {
            gameOver_ = true;
            break;
        }
        const auto pick = static_cast<std::size_t>(random.range(0, static_cast<int>(bricks.size())));
        const Point cell = bricks[pick];
        bricks.erase(bricks.begin() + static_cast<std::ptrdiff_t>(pick));
        // This has to be a copy, because place overwrites the slot that at points to.
        const Piece old = *at(cell);
        turned.emplace_back(old, place(cell, PieceKind::Corrupted));
    }
    return turned;
}

}  // namespace game::minigame
