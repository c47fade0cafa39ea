// Boards drawn as text for the mini game tests, top row first: b g r y bricks, B bomb, - row missile,
// | column missile, x corrupted, _ empty. Rows left out and the rest of short rows are corrupted, which
// never groups.
#pragma once

#include <string>
#include <vector>

#include "game/meta/minigame/board.h"

namespace minigame_test {

// Calls put(cell, kind, colour) for every cell but the empty ones, and clear(cell) for those.
template <class Put, class Clear>
void drawBoard(std::vector<std::string> rows, Put put, Clear clear) {
    using game::minigame::BrickColor;
    using game::minigame::PieceKind;
    rows.resize(9);
    for (int y = 0; y < 9; ++y) {
        const std::string& row = rows[static_cast<std::size_t>(8 - y)];
        for (int x = 0; x < 9; ++x) {
            const char c = static_cast<std::size_t>(x) < row.size() ? row[static_cast<std::size_t>(x)] : 'x';
            const game::minigame::Point p{x, y};
            switch (c) {
                case 'b':
                    put(p, PieceKind::Brick, BrickColor::Blue);
                    break;
                case 'g':
                    put(p, PieceKind::Brick, BrickColor::Green);
                    break;
                case 'r':
                    put(p, PieceKind::Brick, BrickColor::Red);
                    break;
                case 'y':
                    put(p, PieceKind::Brick, BrickColor::Yellow);
                    break;
                case 'B':
                    put(p, PieceKind::Bomb, BrickColor::None);
                    break;
                case '-':
                    put(p, PieceKind::RowMissile, BrickColor::None);
                    break;
                case '|':
                    put(p, PieceKind::ColumnMissile, BrickColor::None);
                    break;
                case '_':
                    clear(p);
                    break;
                default:
                    put(p, PieceKind::Corrupted, BrickColor::None);
                    break;
            }
        }
    }
}

}  // namespace minigame_test
