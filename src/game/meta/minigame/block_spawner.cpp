// The board on the scene.
#include "game/meta/minigame/block_spawner.h"

#include <cstdio>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/meta/minigame/devo_dezer.h"
#include "game/state/sound.h"

namespace game {
namespace {

using minigame::Piece;
using minigame::PieceKind;
using minigame::Point;

// The template index of a piece, as the scene lists them.
std::size_t templateOf(const Piece& p) noexcept {
    // Brick colours 1 to 4 map to templates 0 to 3, and the special kinds follow. A brick of
    // colour 0 would wrap round to a huge index, which showPiece turns away by its range check.
    switch (p.kind) {
        case PieceKind::Brick:
            return static_cast<std::size_t>(p.color) - 1;
        case PieceKind::Bomb:
            return 4;
        case PieceKind::RowMissile:
            return 5;
        case PieceKind::ColumnMissile:
            return 6;
        case PieceKind::Corrupted:
            return 7;
    }
    // Reached only by a value outside the enum, which is drawn as a corrupted piece.
    return 7;
}

Bomb::Type touchTypeOf(PieceKind kind) noexcept {
    switch (kind) {
        case PieceKind::Bomb:
            return Bomb::Type::Bomb;
        case PieceKind::RowMissile:
            return Bomb::Type::HMissile;
        case PieceKind::ColumnMissile:
            return Bomb::Type::VMissile;
        default:
            return Bomb::Type::NormalBrick;
    }
}

SoundManager* sound() {
    return SoundManager::instance();
}

}  // namespace

void Bomb::onPointerDown(const engine::PointerEvent&) {
    if (BlockSpawner* board = blockSpawner.get()) board->Touch(*this);
}

// Puts a pooled piece back into use by undoing what Trigger left behind: touches off, cell
// undefined, a pending timer and set triggers. Without cancelInvokes an old "free" could despawn
// the piece in its new cell.
void BombAndBrick::settle(Point cell) {
    x = cell.x;
    y = cell.y;
    object().raycastTarget = true;
    cancelInvokes();
    if (auto* anim = object().get<engine::Animator>()) {
        anim->resetTrigger(kClicked);
        anim->resetTrigger(Destroy1);
        anim->play(kRest);
    }
}

void BombAndBrick::Clicked() {
    auto* anim = object().get<engine::Animator>();
    if (!anim) return;
    anim->setTrigger(kClicked);
    const float length = std::max(anim->clipLength(kClicked), 0.0f);
    // One fixed step longer than the clip, so the clip has ended when this runs.
    invoke("rest", length + engine::World::kFixedStep, [self = engine::Ref<BombAndBrick>(this)] {
        BombAndBrick* b = self.get();
        auto* a = b ? b->object().get<engine::Animator>() : nullptr;
        // Only if the click animation is still the current state; a removal started meanwhile must
        // not be cut short.
        if (a && a->state() == kClicked) a->play(kRest);
    });
}

// Plays the piece out and returns it to the pool by itself, so the caller must not despawn it as
// well. Touches go off first, so a fading piece can't be pressed.
void BombAndBrick::Trigger() {
    engine::Object& o = object();
    o.raycastTarget = false;
    // Behind the pieces that fall into its cell while it fades.
    o.setAsFirstSibling();
    cancelInvoke("rest");
    // Stays 0 without an animator, and the piece then goes after a single fixed step.
    float length = 0;
    if (auto* anim = o.get<engine::Animator>()) {
        anim->setTrigger(Destroy1);
        length = std::max(anim->clipLength(Destroy1), 0.0f);
    }
    if (!explosion.empty() && o.parent()) (void)world().pool().spawn(explosion, o.parent(), o.position());
    // Marks the piece as belonging to no cell, which describe reports as leaving.
    x = y = minigame::Undefined;
    invoke("free", length + engine::World::kFixedStep, [piece = engine::Ref<engine::Object>(o)] {
        if (engine::Object* p = piece.get()) p->world().pool().despawn(*p);
    });
}

std::string BombAndBrick::describe() const {
    static constexpr const char* kColours[] = {"none", "blue", "green", "red", "yellow"};
    // The colour's number indexes the list above, so the two must keep the same order; anything
    // past the end prints "?".
    const auto c = static_cast<std::size_t>(type);
    const std::string colour = c < std::size(kColours) ? kColours[c] : "?";
    if (x == minigame::Undefined) return colour + " leaving";
    return colour + " " + std::to_string(x) + "," + std::to_string(y);
}

// Cell 0,0 lies at the holder's origin, and cell 2,3 two brick widths and three brick heights from
// it.
engine::Vec3 BlockSpawner::cellPosition(Point cell) const noexcept {
    return {BrickWidth * static_cast<float>(cell.x), BrickHeight * static_cast<float>(cell.y), 0};
}

engine::Object* BlockSpawner::pieceObject(minigame::PieceId id) const {
    const auto it = pieces_.find(id);
    return it == pieces_.end() ? nullptr : it->second.get();
}

void BlockSpawner::onStart() {
    StartBoard();
}

void BlockSpawner::StartBoard() {
    // Runs once whoever comes first: Corrupt and Place call it too, and may do so before onStart.
    if (started_) return;
    started_ = true;
    if (blocks.size() < kTemplateCount)
        engine::log::warn("board ", object().path(), " names ", blocks.size(), " of its ", kTemplateCount,
                          " piece templates; the others show nothing");
    buildTiles();
    // Filled before the loop below, which dereferences the piece of each cell without a check.
    board_.fill(world().random());
    for (int x = 0; x < minigame::Width; ++x)
        for (int y = 0; y < minigame::Height; ++y) showPiece(*board_.at({x, y}), {x, y});
    _score = 0;
    if (SoundManager* s = sound()) s->Sound_Combo(1);
}

void BlockSpawner::buildTiles() {
    engine::Object* holder = tilesHolder.get();
    if (!holder || tile.empty()) return;
    for (int x = 0; x < minigame::Width; ++x)
        for (int y = 0; y < minigame::Height; ++y) {
            char name[16];
            std::snprintf(name, sizeof name, "Cell_%d_%d", x, y);
            // A tile that already exists under this name is kept, so scene tiles aren't doubled.
            if (holder->findChild(name)) continue;
            engine::Object& t = holder->createChild(name);
            t.localPosition = cellPosition({x, y});
            t.size = {BrickWidth * 0.98f, BrickHeight * 0.98f};
            // Alternate shades so the cells read as a grid.
            const float shade = (x + y) % 2 ? 0.9f : 1.0f;
            t.add<engine::Image>(tile, engine::Color{shade, shade, shade, 1});
        }
}

// Gives a board piece its object and records it under the piece's id. If there is no template or
// the pool gives nothing, the piece stays on the board unseen; lookups then return null, which the
// callers allow for.
void BlockSpawner::showPiece(const Piece& piece, Point cell) {
    engine::Object* holder = bricksHolder ? bricksHolder.get() : &object();
    const std::size_t index = templateOf(piece);
    if (index >= blocks.size()) return;
    engine::Object* o = world().pool().spawn(blocks[index], holder);
    if (!o) return;
    // Named by the piece's own number, which no other piece ever gets.
    o->setName(std::to_string(piece.id));
    o->localPosition = cellPosition(cell);
    o->size = {BrickWidth * 0.92f, BrickHeight * 0.92f};
    if (auto* brick = o->get<BombAndBrick>()) {
        brick->type = static_cast<BombAndBrick::Type>(piece.color);
        brick->blockSpawner = engine::Ref<BlockSpawner>(this);
        brick->settle(cell);
    }
    if (auto* touch = o->get<Bomb>()) {
        touch->type = touchTypeOf(piece.kind);
        touch->blockSpawner = engine::Ref<BlockSpawner>(this);
        touch->id = piece.id;
    }
    pieces_[piece.id] = engine::Ref<engine::Object>(o);
}

// Forgets the object before it leaves, so later falls can't move it while it fades. Getting rid of
// the object is left to the caller.
engine::Object* BlockSpawner::release(minigame::PieceId id) {
    const auto it = pieces_.find(id);
    if (it == pieces_.end()) return nullptr;
    engine::Object* o = it->second.get();
    pieces_.erase(it);
    return o;
}

// The board settles the whole outcome first, and sounds and objects then follow the result. The
// round is told last, when the score is up to date.
void BlockSpawner::Touch(const Bomb& piece) {
    if (DevoDezer* round = devoDezer.get(); round && round->gamePaused) return;
    const minigame::PieceId id = piece.id;
    const minigame::TouchResult result = board_.touchPiece(id, world().random());
    if (SoundManager* s = sound()) {
        s->SoundButtonClick();
        for (const auto& blast : result.blasts) {
            if (blast.special.kind == PieceKind::Bomb)
                s->Sound_Bomb();
            else
                s->Sound_Missile();
        }
    }
    // Before playOut, which may release this piece's object from the map.
    if (result.clicked)
        if (engine::Object* o = pieceObject(id))
            if (auto* brick = o->get<BombAndBrick>()) brick->Clicked();
    playOut(result);
    _score = board_.score();
    if (DevoDezer* round = devoDezer.get()) round->TakeTouch(result);
}

// The replaced piece goes at once, without a fade, because the created one appears in its place.
// Cleared pieces fade through Trigger, or are despawned directly if they have no BombAndBrick.
void BlockSpawner::playOut(const minigame::TouchResult& result) {
    if (result.replaced)
        if (engine::Object* o = release(result.replaced->id)) world().pool().despawn(*o);
    if (result.created) showPiece(*result.created, result.createdAt);
    for (const auto& c : result.cleared) {
        // Placed by cell, so the effect shows even when the piece has no object.
        if (c.byBlast) burst(c.cell);
        engine::Object* o = release(c.piece.id);
        if (!o) continue;
        if (auto* brick = o->get<BombAndBrick>())
            brick->Trigger();
        else
            world().pool().despawn(*o);
    }
}

void BlockSpawner::burst(Point cell) {
    if (explosionFromBooster.empty()) return;
    engine::Object* holder = bricksHolder ? bricksHolder.get() : &object();
    engine::Object* fx = world().pool().spawn(explosionFromBooster, holder);
    if (fx) fx->localPosition = cellPosition(cell);
}

void BlockSpawner::Corrupt(int count) {
    StartBoard();
    for (const auto& [old, now] : board_.corrupt(count, world().random())) {
        // Looked up by the new id, since the old piece has already been replaced on the board.
        const auto cell = board_.cellOf(now.id);
        if (engine::Object* o = release(old.id)) world().pool().despawn(*o);
        if (cell) showPiece(now, *cell);
    }
    gameOver = board_.gameOver();
}

void BlockSpawner::Place(Point cell, PieceKind kind, minigame::BrickColor color) {
    // Before placing, or the later fill would replace the placed piece.
    StartBoard();
    if (!cell.inside()) return;
    // The old id is read before place puts another piece in the cell.
    if (const Piece* old = board_.at(cell))
        if (engine::Object* o = release(old->id)) world().pool().despawn(*o);
    showPiece(board_.place(cell, kind, color), cell);
}

void BlockSpawner::onFrame() {
    // While the board is settling, FallElementsDown drives it, and a second routine must not
    // start.
    if (!started_ || board_.settling()) return;
    if (board_.startSettle()) {
        _crRunning = true;
        // Started only when the board has something to settle; otherwise the check after settling
        // gets its turn and may end the game.
        startRoutine(FallElementsDown());
    } else if (board_.checkAfterSettle()) {
        gameOver = board_.gameOver();
    }
}

// Each round waits, lets the board make one pass, and copies the result to the objects. Pieces
// jump to their new cells, so kFallWait sets the pace of the fall.
engine::Routine BlockSpawner::FallElementsDown() {
    while (true) {
        co_await engine::waitSeconds(kFallWait);
        const minigame::SettlePass pass = board_.settlePass(world().random());
        for (const auto& move : pass.moved)
            if (engine::Object* o = pieceObject(move.id)) {
                o->localPosition = cellPosition(move.to);
                if (auto* brick = o->get<BombAndBrick>()) {
                    brick->x = move.to.x;
                    brick->y = move.to.y;
                }
            }
        for (const auto& [piece, cell] : pass.entered) showPiece(piece, cell);
        // Tested after the pass is shown, so the moves of the last one aren't lost.
        if (pass.done) break;
    }
    // Used by describe; onFrame goes by board_.settling() and not by this flag.
    _crRunning = false;
}

std::string BlockSpawner::describe() const {
    return "score=" + std::to_string(_score) + (_crRunning ? " settling" : "") +
           (gameOver ? " no-move-left" : "");
}

}  // namespace game
