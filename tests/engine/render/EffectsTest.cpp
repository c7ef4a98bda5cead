/*
 * Checks effect components without a GPU by reading the data they produce: particle lists, decal
 * meshes, material names and generated images. Particle tests mostly call simulate by hand with
 * fixed steps, while the decal and glow tests let the engine's own step run the components.
 * Whether decals project is a static switch, which the decal fixture turns on and puts back off
 * around each test. Particle ranges are collapsed to single values wherever an exact outcome is
 * expected.
 */
#include "engine/render/Decal.h"
#include "engine/render/EffectTextures.h"
#include "engine/render/LightGlow.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "RenderSceneBuilder.h"
#include "support/EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>

// The effect pieces of the renderer that run on the CPU: particle simulation, decal projection
// and the effect textures. Drawing them is GlEffectsTest's.
namespace engine {
namespace {

using test::addRenderer;

class ParticleSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        emptyScene();
    }
    // Adds a new quiet emitter on each call: it does not start by itself, emits nothing until a
    // test sets a rate, a burst or calls Emit, and its particles live exactly one second.
    ParticleSystem& system(Vec3 at = Vec3(0.0f)) {
        GameObject* o = scene().createObject("Fire");
        o->transform().setPosition(at);
        auto* p = o->addComponent<ParticleSystem>();
        p->PlayOnAwake = false;
        p->LifetimeMin = p->LifetimeMax = 1.0f;
        p->Rate = 0.0f;
        return *p;
    }
};

TEST_F(ParticleSystemTest, RateBurstsAndCapacitySetHowManyLive) {
    struct Case {
        const char* what;
        float rate;
        int burst, capacity;
        float seconds;
        std::size_t alive;
    };
    // Expected counts are rate times the shorter of elapsed time and lifetime, cut at the
    // capacity. Ten a second for 0.5 s gives 5; for 3 s it settles at 10 because each particle
    // lives 1 s; 1000 a second would give 500 but the pool holds 20.
    const Case cases[] = {
        {"10 a second for half a second", 10.0f, 0, 64, 0.5f, 5},
        {"a burst at once, lifetime 1 s", 0.0f, 12, 64, 0.2f, 12},
        {"the pool is full", 1000.0f, 0, 20, 0.5f, 20},
        {"particles die at their lifetime", 10.0f, 0, 64, 3.0f, 10},
    };
    for (const Case& c : cases) {
        ParticleSystem& p = system();
        p.Rate = c.rate;
        p.BurstCount = c.burst;
        // Longer than the longest case of 3 seconds, so a second burst cannot add to the count.
        p.BurstInterval = 10.0f;
        p.Capacity = c.capacity;
        p.Play();
        // The small margin keeps rounding in the accumulated t from adding a step: half a second
        // is 25 steps of 0.02, not 26.
        for (float t = 0.0f; t < c.seconds - 1e-4f; t += 0.02f) p.simulate(0.02f);
        // One particle of slack covers a birth or death falling on a step boundary. The counts are
        // unsigned, so they are converted before being subtracted.
        EXPECT_NEAR(double(p.aliveCount()), double(c.alive), 1.0) << c.what;
        p.gameObject().setActive(false);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveWithSpeedAndGravityAndChangeOverTheirLife) {
    ParticleSystem& p = system({2, 0, 0});
    p.SpeedMin = p.SpeedMax = 1.0f;
    // With no spread the particle leaves straight up, which leaves y as the one axis that speed
    // and gravity act on.
    p.Spread = 0.0f;
    p.Gravity = Vec3(0, 2, 0);
    p.SizeStart = 0.2f;
    p.SizeEnd = 0.0f;
    p.SizeJitter = 0.0f;
    p.ColorStart = Color{1, 0.5f, 0, 1};
    p.ColorEnd = Color{1, 0.5f, 0, 0};
    p.Emit(1);
    ASSERT_EQ(p.aliveCount(), 1u);
    EXPECT_FLOAT_EQ(p.sizeOf(p.particles()[0]), 0.2f);
    for (int i = 0; i < 25; ++i) p.simulate(0.02f); // half a second
    // Stepping instead of integrating exactly shifts y by about g * t * dt / 2 = 2 * 0.5 * 0.02 /
    // 2 = 0.01, inside the 0.03 allowed below.
    const auto& q = p.particles()[0];
    // y = v t + g t^2 / 2, stepped: close to 0.5 + 0.25
    EXPECT_NEAR(q.position.y, 0.75f, 0.03f);
    EXPECT_NEAR(q.position.x, 2.0f, 1e-4f);
    // Half of the one second life has passed, so the size is halfway from 0.2 to 0. Alpha runs
    // from 1 to 0 over the same life and must be strictly between.
    EXPECT_NEAR(p.sizeOf(q), 0.1f, 0.005f);
    EXPECT_GT(p.colorOf(q).a, 0.0f);
    EXPECT_LT(p.colorOf(q).a, 1.0f);
    EXPECT_FALSE(p.bounds().empty());
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterLocalOnesMoveWithIt) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        ParticleSystem& p = system();
        p.Space = space;
        p.SpeedMin = p.SpeedMax = 0.0f;
        p.Emit(1);
        // The emitter moves after the particle is born. With zero speed, x can differ only through
        // the space setting: the world particle stays at 0 and the local one follows to 5.
        p.transform().setPosition({5, 0, 0});
        p.simulate(0.02f);
        const float x = p.worldPosition(p.particles()[0]).x;
        EXPECT_NEAR(x, space == ParticleSpace::World ? 0.0f : 5.0f, 1e-4f);
        p.gameObject().setActive(false);
    }
}

TEST_F(ParticleSystemTest, HeadlessNothingIsSimulated) {
    NullRenderer2D renderer;
    engine_->addModule(std::make_unique<RenderModule>(renderer, [] { return Vec2(640, 360); }));
    test::addCamera(scene(), {0, 0, -3});
    ParticleSystem& p = system();
    // At this rate thirty steps would leave particles alive if the module ran the simulation; with
    // the null renderer behind it the count stays at zero.
    p.Rate = 50.0f;
    p.Play();
    step(30);
    EXPECT_EQ(p.aliveCount(), 0u) << "particles exist only where something draws them";
}

class DecalTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The decals and boxes name the "plaster" material, so the library needs its folder before
        // the scene is built.
        MaterialLibrary::setFolder(std::filesystem::path(MARROWMERE_CONTENT_DIR) / "materials");
        emptyScene();
        Decal::setProjectionEnabled(true);
    }
    void TearDown() override {
        Decal::setProjectionEnabled(false);
        EngineFixture::TearDown();
    }
    // The object's scale is the size of the projection box, centred on its position. Mesh vertices
    // are in the box's own space, where each side runs from -0.5 to 0.5.
    Decal& decal(Vec3 at, Vec3 size) {
        GameObject* o = scene().createObject("Circle");
        o->transform().setPosition(at);
        o->transform().setLocalScale(size);
        auto* d = o->addComponent<Decal>();
        d->Material = "plaster";
        return *d;
    }
};

TEST_F(DecalTest, ProjectsOntoTheFacesUnderItAndNothingElse) {
    addRenderer(scene(), "Floor", {0, -0.5f, 0}, "plaster", {10, 1, 10});
    addRenderer(scene(), "Stool", {0.4f, 0.25f, 0}, "plaster", {0.3f, 0.5f, 0.3f});
    addRenderer(scene(), "Far Box", {4, 0.5f, 4}, "plaster");
    // The box spans 1 unit either way in x and z and 0.6 in y. The floor's top at y = 0 and the
    // stool's top at 0.25 + 0.25 = 0.5 both fall inside; the far box is 4 units off in x and z.
    Decal& d = decal({0, 0, 0}, {2, 1.2f, 2});
    step();
    ASSERT_GT(d.triangleCount(), 0u);
    const auto mesh = d.gameObject().getComponent<MeshRenderer>()->mesh();
    ASSERT_TRUE(mesh);
    bool onStoolTop = false;
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3& p = mesh->positions[i];
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(p[axis]), 0.5001f) << "inside the box";
        EXPECT_GT(mesh->normals[i].y, 0.5f) << "only faces turned up; the stool's sides are left out";
        // The picture is laid flat over the box's x and z: an edge at -0.5 maps to 0 and the one
        // at 0.5 maps to 1, whatever the height of the face it lands on.
        EXPECT_NEAR(mesh->uvs[i].x, p.x + 0.5f, 1e-5f);
        EXPECT_NEAR(mesh->uvs[i].y, p.z + 0.5f, 1e-5f);
        // Multiplying by the box height turns local y into world height: the stool's top sits at
        // about 0.4167 locally, and 0.4167 * 1.2 = 0.5.
        onStoolTop |= std::abs(p.y * 1.2f - 0.5f) < 0.01f;
    }
    EXPECT_TRUE(onStoolTop) << "the stool's top under the box is painted too";
    EXPECT_LT(d.triangleCount(), 40u) << "the floor's one face clipped, the stool's top: a handful";
}

TEST_F(DecalTest, HeadlessItIsNotProjected) {
    Decal::setProjectionEnabled(false);
    addRenderer(scene(), "Floor", {0, -0.5f, 0}, "plaster", {10, 1, 10});
    Decal& d = decal({0, 0, 0}, {2, 1, 2});
    step();
    EXPECT_EQ(d.triangleCount(), 0u);
}

TEST_F(ParticleSystemTest, ABulbGlowsExactlyWhileItsLightShines) {
    MeshRenderer* bulb = addRenderer(scene(), "Bulb", {0, 2, 0}, "dark", Vec3(0.1f), "sphere");
    Light* light = test::addLight(scene(), LightType::Point, {0, 1.9f, 0});
    auto* glow = bulb->gameObject().addComponent<LightGlow>();
    glow->Light = light;
    glow->GlowMaterial = "glow";
    glow->DarkMaterial = "dark";
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* material;
    };
    // The cases run in order on the same light, and each one starts from the state the last one
    // left.
    const Case cases[] = {
        {"on", [] {}, "glow"},
        {"switched off (the switch disables the light)", [&] { light->setEnabled(false); }, "dark"},
        {"on again", [&] { light->setEnabled(true); }, "glow"},
        {"faded to nothing", [&] { light->Intensity = 0.0f; }, "dark"},
        {"its object hidden", [&] { light->Intensity = 1.0f; light->gameObject().setActive(false); }, "dark"},
    };
    for (const Case& c : cases) {
        c.set();
        step();
        EXPECT_EQ(bulb->Material, c.material) << c.what;
    }
}

TEST(EffectTexturesTest, EverySpriteHasCoverageThatFadesToItsEdge) {
    for (std::string_view name : EffectTextures::names()) {
        const auto image = EffectTextures::generate(name);
        ASSERT_TRUE(image && image->valid()) << name;
        EXPECT_EQ(image->width, image->height) << name;
        // Alpha above 64 of 255 counts as visible, and above 8 already counts as a corner that
        // would show the sprite's square outline.
        int covered = 0, opaqueCorners = 0;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) covered += image->pixel(x, y)[3] > 64;
        for (auto [x, y] : {std::pair{0, 0}, {image->width - 1, 0}, {0, image->height - 1}})
            opaqueCorners += image->pixel(x, y)[3] > 8;
        // At least half a percent of the picture must be visible; a 64x64 image needs more than 20
        // such pixels.
        EXPECT_GT(covered, image->width * image->height / 200) << name << ": something to see";
        EXPECT_EQ(opaqueCorners, 0) << name << ": clear at the corners, so sprites have no edges";
        EXPECT_EQ(EffectTextures::generate(name)->rgba, image->rgba) << name << ": the same every time";
    }
    // An unknown name yields an empty result rather than a placeholder picture.
    EXPECT_FALSE(EffectTextures::generate("wallpaper"));
}

} // namespace
} // namespace engine
