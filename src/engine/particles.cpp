// Particle emission and motion on game time; its own random numbers, so effects never shift the game's.
#include "engine/particles.h"

#include <cmath>
#include <numbers>

#include "engine/world.h"

namespace engine {

// Each frame ages and moves the living particles, removes the expired ones and then, while
// playing, emits new ones. The random numbers come from a private xorshift state with a fixed
// start, so equal settings, calls and frame times give equal particles. play() restarts the clock
// but neither that state nor the particles in flight.
float ParticleEffect::next() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The low 24 bits divided by 2^24 give a value from 0 to just below 1.
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleEffect::play() {
    playing_ = true;
    clock_ = 0;
    emitted_ = 0;
}

void ParticleEffect::stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleEffect::onShow() {
    if (playOnShow) play();
}

void ParticleEffect::onFrame() {
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    clock_ += dt;
    if (!loop && clock_ >= duration) {
        playing_ = false;
        return;
    }
    // Fractions carry over: rate 30 with a 0.05 s frame adds 1.5, so one particle leaves now and
    // 0.5 waits.
    emitted_ += rate * dt;
    while (emitted_ >= 1) {
        emitted_ -= 1;
        // Skips the particle but still uses up its share, so no burst follows once there is room.
        if (particles_.size() >= maxParticles) continue;
        const float angle = next() * 2 * std::numbers::pi_v<float>;
        const float v = speed * (0.5f + next() * 0.5f);
        particles_.push_back({{},
                              {std::cos(angle) * v, std::sin(angle) * v},
                              0,
                              lifetime * (0.7f + 0.3f * next()),
                              size * (0.6f + 0.4f * next())});
    }
}

std::string ParticleEffect::describe() const {
    return std::string("particles ") + (playing_ ? "playing" : "stopped");
}

}  // namespace engine
