// The engine-backed and the scripted integer sources of the dish generators.
#include "game/customers/generators_random.h"

#include "engine/random.h"

namespace game {

int EngineIntSource::range(int min, int max) {
    return random_.range(min, max);
}

int ScriptedInts::range(int min, int max) {
    asked_.emplace_back(min, max);
    if (next_ >= values_.size()) {
        ++misuses_;
        return min;
    }
    const int value = values_[next_++];
    if (value < min || value >= max) {
        ++misuses_;
        return min;
    }
    return value;
}

}  // namespace game
