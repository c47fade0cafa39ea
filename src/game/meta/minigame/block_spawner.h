// The mini game board on the scene: one object per piece under a holder, touches passed to the board's
// rules, what a touch cleared played out and freed by identity, the settle as a routine, and the round
// told of each whole touch.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/meta/minigame/board.h"

namespace game {

class DevoDezer;
class BlockSpawner;

// The touch part of a piece.
class Bomb : public engine::Component {
  public:
    enum class Type { Bomb = 0, HMissile = 1, VMissile = 2, NormalBrick = 3 };
    Type type = Type::NormalBrick;
    engine::Ref<BlockSpawner> blockSpawner;
    minigame::PieceId id = 0;

    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerDown; }
    void onPointerDown(const engine::PointerEvent&) override;
    [[nodiscard]] const char* typeName() const override { return "Bomb"; }
};

// The brick part of a piece: the goal colour it counts for and the cell it stands in.
class BombAndBrick : public engine::Component {
  public:
    enum class Type { None = 0, Blue = 1, Green = 2, Red = 3, Yellow = 4 };
    static constexpr const char* Destroy1 = "destroy";
    static constexpr const char* kClicked = "clicked";
    static constexpr const char* kRest = "Rest";

    Type type = Type::None;
    int x = minigame::Undefined, y = minigame::Undefined;
    engine::Ref<BlockSpawner> blockSpawner;
    std::string explosion;  // effect template spawned where it is cleared; empty for none

    // Back at rest in a cell, as a piece taken from the pool must be.
    void settle(minigame::Point cell);
    void Clicked();
    // Plays the clearing and returns the piece to the pool when it has played; it no longer takes touches.
    void Trigger();

    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "BombAndBrick"; }
};

class BlockSpawner : public engine::Component {
  public:
    // ---- Scene values ----
    // Pool templates by index: 0 to 3 the colour bricks (blue, green, red, yellow), 4 the bomb, 5 the row
    // missile, 6 the column missile, 7 the corrupted brick.
    std::vector<std::string> blocks;
    engine::Ref<engine::Object> bricksHolder;  // its position is the centre of cell (0, 0)
    std::string explosionFromBooster;          // effect on each cell a blast clears; empty for none
    engine::Ref<DevoDezer> devoDezer;
    float BrickWidth = 100, BrickHeight = 100;  // between neighbouring cell centres
    // A picture under each cell, named "Cell_x_y" below tilesHolder (both may be absent).
    engine::Ref<engine::Object> tilesHolder;
    std::string tile;

    // ---- Working values ----
    int _score = 0;
    bool _crRunning = false;
    bool gameOver = false;

    static constexpr float kFallWait = 0.01f;
    static constexpr int kTemplateCount = 8;

    // Fills the board once, when the scene opens (or earlier, when the round asks first).
    void StartBoard();
    // A touch on a piece; nothing while the round has ended.
    void Touch(const Bomb& piece);
    // Turns colour bricks into corrupted bricks.
    void Corrupt(int count);
    // Puts a new piece in a cell in place of the one there (a prepared board, a booster).
    void Place(minigame::Point cell, minigame::PieceKind kind,
               minigame::BrickColor color = minigame::BrickColor::None);

    [[nodiscard]] const minigame::Board& board() const noexcept { return board_; }
    // The object of a piece on the board; null for a piece that left it.
    [[nodiscard]] engine::Object* pieceObject(minigame::PieceId id) const;
    [[nodiscard]] int pieceObjectCount() const noexcept { return static_cast<int>(pieces_.size()); }
    [[nodiscard]] engine::Vec3 cellPosition(minigame::Point cell) const noexcept;

    void onStart() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "BlockSpawner"; }

  private:
    engine::Routine FallElementsDown();
    void showPiece(const minigame::Piece& piece, minigame::Point cell);
    // Takes a piece's object off the board's list, so nothing can reach it through its old cell.
    engine::Object* release(minigame::PieceId id);
    void playOut(const minigame::TouchResult& result);
    void burst(minigame::Point cell);
    void buildTiles();

    minigame::Board board_;
    std::unordered_map<minigame::PieceId, engine::Ref<engine::Object>> pieces_;
    bool started_ = false;
};

}  // namespace game
