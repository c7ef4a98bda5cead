/*
 * Runs a pool of particles on the CPU. simulateAll() picks the active systems of one scene and
 * calls simulate(), which first ages, moves and removes the living particles and then works out
 * how many new ones are owed by the rate and the burst timer; Emit() adds them through emitOne()
 * until the pool is full. Positions and velocities are stored in the space chosen by Space, so
 * worldPosition() and bounds() convert when asked. awake() must seed the random stream before the
 * first particle is born.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/EffectTextures.h"
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {

MM_REGISTER_TYPE(ParticleSystem)
void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
    t.field("Capacity", &ParticleSystem::Capacity)
        .field("Rate", &ParticleSystem::Rate)
        .field("BurstCount", &ParticleSystem::BurstCount)
        .field("BurstInterval", &ParticleSystem::BurstInterval)
        .field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
        .field("LifetimeMin", &ParticleSystem::LifetimeMin)
        .field("LifetimeMax", &ParticleSystem::LifetimeMax)
        .field("Shape", &ParticleSystem::Shape)
        .field("ShapeSize", &ParticleSystem::ShapeSize)
        .field("Direction", &ParticleSystem::Direction)
        .field("Spread", &ParticleSystem::Spread)
        .field("SpeedMin", &ParticleSystem::SpeedMin)
        .field("SpeedMax", &ParticleSystem::SpeedMax)
        .field("Gravity", &ParticleSystem::Gravity)
        .field("Drag", &ParticleSystem::Drag)
        .field("SizeStart", &ParticleSystem::SizeStart)
        .field("SizeEnd", &ParticleSystem::SizeEnd)
        .field("SizeJitter", &ParticleSystem::SizeJitter)
        .field("ColorStart", &ParticleSystem::ColorStart)
        .field("ColorMid", &ParticleSystem::ColorMid)
        .field("ColorEnd", &ParticleSystem::ColorEnd)
        .field("Intensity", &ParticleSystem::Intensity)
        .field("Spin", &ParticleSystem::Spin)
        .field("Blend", &ParticleSystem::Blend)
        .field("Space", &ParticleSystem::Space)
        .field("Texture", &ParticleSystem::Texture)
        .field("Seed", &ParticleSystem::Seed)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("Emit", &ParticleSystem::Emit)
        .op("Clear", &ParticleSystem::Clear);
}

ComponentList<ParticleSystem>& ParticleSystem::list() {
    static ComponentList<ParticleSystem> systems;
    return systems;
}

ParticleSystem::~ParticleSystem() { list().remove(slot_); }

void ParticleSystem::awake() {
    // Seed and instance id are both mixed in, so two systems with the same Seed still differ.
    state_ = 0x9E3779B9u ^ (std::uint32_t(Seed) * 2654435761u) ^ std::uint32_t(instanceId() * 40503u);
    // Xorshift maps 0 to 0, so a zero state would give the same number for ever.
    if (state_ == 0) state_ = 1;
    playing_ = PlayOnAwake;
}

void ParticleSystem::onEnable() { list().add(this, slot_); }

void ParticleSystem::onDisable() {
    list().remove(slot_);
    // Enabling the system again starts with an empty pool, while playing_ and the timers carry on
    // from where they were.
    particles_.clear();
}

void ParticleSystem::onValidate() {
    const std::string where = "ParticleSystem on " + gameObject().path() + ": ";
    auto fix = [&](auto& v, auto lo, auto hi, const char* name) {
        if (v >= lo && v <= hi) return;
        Log::warning(where + name + " is out of range; clamped");
        v = std::clamp(v, lo, hi);
    };
    fix(Capacity, 1, 4096, "Capacity");
    fix(Rate, 0.0f, 10000.0f, "Rate");
    fix(BurstCount, 0, 4096, "BurstCount");
    fix(BurstInterval, 0.01f, 3600.0f, "BurstInterval");
    fix(LifetimeMin, 0.01f, 600.0f, "LifetimeMin");
    // LifetimeMin must be fixed first because it is the lower bound here: with 2 and 1 the maximum
    // is raised to 2.
    fix(LifetimeMax, LifetimeMin, 600.0f, "LifetimeMax");
    fix(Spread, 0.0f, 180.0f, "Spread");
    fix(SpeedMax, SpeedMin, 1000.0f, "SpeedMax");
    fix(SizeJitter, 0.0f, 1.0f, "SizeJitter");
    fix(Drag, 0.0f, 100.0f, "Drag");
    if (!ProceduralTextures::known(Texture) && !EffectTextures::known(Texture))
        Log::warning(where + "Texture '" + Texture + "' is not an effect or procedural texture; drawing white");
}

void ParticleSystem::Play() {
    playing_ = true;
    // A zero timer makes the first burst fire on the next simulate() step instead of after a whole
    // interval.
    burstTimer_ = 0.0f;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // What does not fit in the pool is dropped, not saved for later. A count of 0 or less emits
    // nothing.
    for (int i = 0; i < count && int(particles_.size()) < std::max(1, Capacity); ++i) emitOne();
}

float ParticleSystem::random01() {
    // xorshift32: each system has its own stream, so effects do not draw from the game's random.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in 0..1 and never reaches 1.
    return float(state_ >> 8) / float(1u << 24);
}

void ParticleSystem::emitOne() {
    Particle p;
    const auto range = [this](float a, float b) { return a + (b - a) * random01(); };
    // Where on the shape, in the object's own space.
    Vec3 at(0.0f);
    if (Shape == ParticleShape::Sphere) {
        Vec3 d;
        // Points of the cube outside the unit ball are drawn again, which fills the ball evenly;
        // about half of the tries succeed.
        do d = Vec3(range(-1, 1), range(-1, 1), range(-1, 1));
        while (glm::dot(d, d) > 1.0f);
        at = d * ShapeSize.x;
    } else if (Shape == ParticleShape::Box) {
        at = Vec3(range(-0.5f, 0.5f), range(-0.5f, 0.5f), range(-0.5f, 0.5f)) * ShapeSize;
    }
    // A direction inside the cone of Spread degrees around Direction.
    const Vec3 axis = glm::length(Direction) > 1e-6f ? glm::normalize(Direction) : Vec3(0, 1, 0);
    // The cross product with Y vanishes as the axis nears vertical, so X stands in there to avoid
    // normalising a zero vector.
    const Vec3 side = std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
    const Vec3 up = glm::cross(side, axis);
    const float cosMax = std::cos(std::clamp(Spread, 0.0f, 180.0f) * mathf::Deg2Rad);
    // Drawing the cosine, not the angle, spreads directions evenly over the cone instead of
    // crowding its middle. Spread 180 gives cosMax = -1, the whole sphere; Spread 0 gives the axis
    // alone.
    const float cosT = range(cosMax, 1.0f);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = range(0.0f, 6.2831853f);
    const Vec3 dir = axis * cosT + (side * std::cos(phi) + up * std::sin(phi)) * sinT;
    Vec3 velocity = dir * range(SpeedMin, SpeedMax);
    if (Space == ParticleSpace::World) {
        const Transform& t = transform();
        p.position = Vec3(t.localToWorldMatrix() * Vec4(at, 1.0f));
        // Only the rotation is applied, so the object's scale moves the birth place but does not
        // change the speed.
        velocity = t.rotation() * velocity;
    } else {
        p.position = at;
    }
    p.velocity = velocity;
    p.life = range(LifetimeMin, std::max(LifetimeMin, LifetimeMax));
    // With SizeJitter 0.25 the multiplier lies between 0.75 and 1.25.
    p.size = 1.0f + SizeJitter * range(-1.0f, 1.0f);
    p.angle = range(0.0f, 6.2831853f);
    // Half of the sprites turn each way, at 50 to 100 percent of Spin.
    p.spin = Spin * mathf::Deg2Rad * (random01() < 0.5f ? -1.0f : 1.0f) * range(0.5f, 1.0f);
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    // Written as a negated test so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Gravity is given in world axes, so for local particles it is turned into the object's axes.
    const Vec3 gravity = Space == ParticleSpace::World ? Gravity : glm::inverse(transform().rotation()) * Gravity;
    // The exponential makes drag independent of the step length: with Drag 2, one step of 0.5 s
    // and two of 0.25 s both keep about 37 percent.
    const float keep = Drag > 0.0f ? std::exp(-Drag * dt) : 1.0f;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // Order does not matter for additive sprites; alpha ones are drawn oldest first anyway.
            p = particles_.back();
            particles_.pop_back();
            // The last particle now sits at index i and has not been advanced yet, so i must not
            // move on.
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        ++i;
    }
    if (!playing_) return;
    // The fraction is carried between steps: Rate 10 at 60 steps a second adds about 0.17 each
    // time, so a particle is born roughly every sixth step.
    emitDebt_ += std::max(0.0f, Rate) * dt;
    int owed = int(emitDebt_);
    emitDebt_ -= float(owed);
    if (BurstCount > 0) {
        burstTimer_ -= dt;
        if (burstTimer_ <= 0.0f) {
            owed += BurstCount;
            // Adding the interval keeps the overshoot: a timer at -0.004 with interval 1 becomes
            // 0.996, so bursts do not drift. At most one burst fires per step.
            burstTimer_ += std::max(0.01f, BurstInterval);
        }
    }
    Emit(owed);
}

void ParticleSystem::simulateAll(const Scene& scene, float dt) {
    for (ParticleSystem* s : enabledSystems())
        if (s->scene() == &scene && s->isActiveAndEnabled()) s->simulate(dt);
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    if (Space == ParticleSpace::World) return p.position;
    return Vec3(transform().localToWorldMatrix() * Vec4(p.position, 1.0f));
}

Aabb ParticleSystem::bounds() const {
    Aabb box;
    float largest = 0.0f;
    for (const Particle& p : particles_) {
        box.add(worldPosition(p));
        largest = std::max(largest, sizeOf(p));
    }
    if (box.empty()) return box;
    // The box holds sprite centres only, so it grows by half the widest sprite.
    return Aabb::fromMinMax(box.min - Vec3(largest * 0.5f), box.max + Vec3(largest * 0.5f));
}

Vec4 ParticleSystem::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / std::max(p.life, 1e-4f), 0.0f, 1.0f);
    // Each half of life has its own blend: t = 0.25 is halfway from start to mid, and t = 0.75
    // halfway from mid to end.
    const Color c = t < 0.5f ? Color::lerp(ColorStart, ColorMid, t * 2.0f) : Color::lerp(ColorMid, ColorEnd, t * 2.0f - 1.0f);
    // Intensity scales the colour but not the alpha, which stays a coverage in 0..1.
    return Vec4(srgbToLinear(c) * std::max(0.0f, Intensity), std::clamp(c.a, 0.0f, 1.0f));
}

float ParticleSystem::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / std::max(p.life, 1e-4f), 0.0f, 1.0f);
    // Sizes 0.1 to 0.3 at half life with a multiplier of 1.2 give 0.2 * 1.2 = 0.24.
    return std::max(0.0f, (SizeStart + (SizeEnd - SizeStart) * t) * p.size);
}

} // namespace engine
