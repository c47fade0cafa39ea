// Particle effect: a small deterministic emitter; the window draws its particles as sprites.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class ParticleEffect : public Component {
  public:
    struct Particle {
        Vec2 position;  // local units of the effect's object
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float size = 1;
    };

    std::string sprite;  // empty: plain squares
    Color color;
    bool playOnShow = true;
    bool loop = true;
    float duration = 1;  // seconds of emission when not looping
    float rate = 30;     // particles per second
    float lifetime = 0.6f;
    float speed = 250;  // units per second
    float size = 18;
    float gravity = -400;
    std::size_t maxParticles = 256;

    void play();
    // Stops emitting; clear also removes the particles in flight.
    void stop(bool clear = false);
    [[nodiscard]] bool isPlaying() const noexcept { return playing_; }
    [[nodiscard]] bool isAlive() const noexcept { return playing_ || !particles_.empty(); }
    [[nodiscard]] const std::vector<Particle>& particles() const noexcept { return particles_; }

    void onShow() override;
    void onHide() override { stop(true); }
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "ParticleEffect"; }

  private:
    float next();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitted_ = 0;
    float clock_ = 0;
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace engine
