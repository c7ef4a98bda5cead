#pragma once

#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/render/Aabb.h"
#include "engine/render/ComponentList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ParticleBlend { Additive, Alpha };
enum class ParticleSpace { World, Local };
enum class ParticleShape { Point, Sphere, Box };

// Particles: a fixed-capacity pool of small camera-facing sprites emitted from this object —
// at a steady rate, in bursts, or both — each living a while, moving with a velocity pulled by
// gravity and slowed by drag, and changing size and colour over its life. Fire, embers, smoke,
// dust, a portal's motes; later blood sprays. One draw call per system.
//
// Additive systems add their light to the scene (HDR: Intensity above 1 glows and blooms);
// alpha systems cover what lies behind (smoke, blood), the oldest drawn first. World space
// leaves the particles where they were born when the object moves (a torch's trail); local
// space carries them with it.
//
// Particles are a picture only: they are simulated in the frame's render step, and only where
// something draws them (a GPU renderer); headless they do not exist. Time is the scaled frame
// time, so a paused game freezes them.
class ParticleSystem final : public Component {
    MM_COMPONENT(ParticleSystem, Component)

public:
    ParticleSystem() = default;
    ~ParticleSystem() override;

    int Capacity = 64;              // particles alive at most, 1..4096; a full pool emits nothing
    float Rate = 10.0f;             // particles per second while playing, >= 0
    int BurstCount = 0;             // particles emitted at once every BurstInterval seconds (0: none)
    float BurstInterval = 1.0f;     // seconds between bursts, > 0
    bool PlayOnAwake = true;        // emits from the start
    float LifetimeMin = 1.0f;       // seconds a particle lives, drawn between the two (> 0)
    float LifetimeMax = 1.5f;
    ParticleShape Shape = ParticleShape::Point;
    Vec3 ShapeSize{0.1f};           // metres: the sphere's radius (x) or the box's size, local
    Vec3 Direction{0.0f, 1.0f, 0.0f}; // local direction of the starting velocity
    float Spread = 15.0f;           // degrees: half-angle of the cone around Direction (0..180)
    float SpeedMin = 0.5f;          // metres per second at birth
    float SpeedMax = 1.0f;
    Vec3 Gravity{0.0f};             // metres per second squared, world (fire rises: +Y)
    float Drag = 0.0f;              // 1/s: how fast the velocity dies away
    float SizeStart = 0.1f;         // metres, the sprite's width at birth
    float SizeEnd = 0.1f;           // ... and at death (linear over life)
    float SizeJitter = 0.25f;       // 0..1: each particle's size varies by up to this share
    ::engine::Color ColorStart = ::engine::Color::white; // at birth (alpha: coverage)
    ::engine::Color ColorMid = ::engine::Color::white;   // at half life
    ::engine::Color ColorEnd{1.0f, 1.0f, 1.0f, 0.0f};    // at death
    float Intensity = 1.0f;         // multiplies the colour in linear light (additive glows > 1)
    float Spin = 0.0f;              // degrees per second each sprite turns (its sign is random)
    ParticleBlend Blend = ParticleBlend::Additive;
    ParticleSpace Space = ParticleSpace::World;
    std::string Texture = "particle"; // an effect texture (EffectTextures) or a procedural one
    int Seed = 0;                   // varies the stream of particles between identical systems

    // One living particle, in the system's space (world or the object's local space).
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float life = 1.0f;
        float size = 1.0f;   // multiplier of the size curve
        float angle = 0.0f;  // radians
        float spin = 0.0f;   // radians per second
    };

    void Play();
    void Stop();                 // no more emission; the living particles die out
    void Emit(int count);        // emits at once (a spray), whether playing or not
    void Clear();                // kills every particle
    bool playing() const { return playing_; }

    // Advances by `dt` seconds: ages, moves and kills particles, then emits.
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t aliveCount() const { return particles_.size(); }
    // World-space box around the living particles (empty when there are none).
    Aabb bounds() const;
    // Colour (linear light, times Intensity, with alpha) and size of a particle now.
    Vec4 colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    // A particle's position in the world.
    Vec3 worldPosition(const Particle& p) const;

    // Every enabled system of every scene; the renderer advances and draws those of its scene.
    static const std::vector<ParticleSystem*>& enabledSystems() { return list().items(); }
    // Advances every enabled system of `scene` by `dt` (the render step calls this once a frame).
    static void simulateAll(const Scene& scene, float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onValidate() override;

private:
    static ComponentList<ParticleSystem>& list();
    void emitOne();
    float random01();

    std::size_t slot_ = ComponentList<ParticleSystem>::kNone;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitDebt_ = 0.0f;   // fractional particles owed by the rate
    float burstTimer_ = 0.0f;
    std::uint32_t state_ = 1; // the system's own random stream
};

} // namespace engine

MM_ENUM_NAMES(engine::ParticleBlend, "Additive", "Alpha")
MM_ENUM_NAMES(engine::ParticleSpace, "World", "Local")
MM_ENUM_NAMES(engine::ParticleShape, "Point", "Sphere", "Box")
