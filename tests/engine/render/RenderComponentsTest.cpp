/*
 * Exercises the render components through their public fields and static lookups, without drawing
 * a picture. Two tests load scene files and compare the resulting components with the expected
 * values, log lines and error text. The others start from an empty scene, add objects with the
 * scene builder and check which material or mesh a renderer resolves to, what an animated property
 * writes, and which settings object is current. Material and mesh checks mostly compare pointers,
 * because sharing or not sharing an object is the point.
 */
#include "engine/animation/AnimatedProperty.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderAnimation.h"
#include "RenderSceneBuilder.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

// The render components as designers and game code meet them: scene files, run-time materials
// and meshes, animated properties and the scene's settings.
namespace engine {
namespace {

class RenderComponentsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MaterialLibrary::setFolder(std::filesystem::path(MARROWMERE_CONTENT_DIR) / "materials");
    }
    // Gives null both when the path finds no object and when the object lacks the component, so a
    // test asserts the result before reading fields where a missing one is a real possibility.
    template <class T> T* component(const char* path) {
        GameObject* o = scene().findByPath(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // A member rather than a local, so it is already listening when SetUp and the scene loads run.
    LogCapture log;
};

TEST_F(RenderComponentsTest, SceneFilesSetEveryDesignerField) {
    std::string error;
    ASSERT_TRUE(SceneManager::loadSceneNow("RenderRoom", &error)) << error;

    auto* settings = component<RenderSettings>("Settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(RenderSettings::current(), settings);
    EXPECT_TRUE(settings->Fog);
    EXPECT_EQ(settings->FogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(settings->FogStartDistance, 2.0f);
    EXPECT_FLOAT_EQ(settings->FogEndDistance, 20.0f);

    auto* camera = component<Camera>("Player");
    ASSERT_TRUE(camera);
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 70.0f);
    EXPECT_FLOAT_EQ(camera->NearClip, 0.1f);
    EXPECT_FLOAT_EQ(camera->FarClip, 40.0f);
    EXPECT_EQ(camera->Depth, 2);
    EXPECT_EQ(camera->ClearFlags, CameraClearFlags::Depth);
    // Five is binary 101, so bits 0 and 2 are set: layers 0 and 2 are drawn and layer 1 is not, as
    // the next three lines check.
    EXPECT_EQ(camera->CullingMask, 5);
    EXPECT_TRUE(camera->drawsLayer(0));
    EXPECT_FALSE(camera->drawsLayer(1));
    EXPECT_TRUE(camera->drawsLayer(2));

    auto* lantern = component<Light>("Player/Lantern");
    ASSERT_TRUE(lantern);
    EXPECT_EQ(lantern->Type, LightType::Spot);
    EXPECT_FLOAT_EQ(lantern->Intensity, 1.5f);
    EXPECT_FLOAT_EQ(lantern->Range, 8.0f);
    EXPECT_FLOAT_EQ(lantern->SpotAngle, 50.0f);
    EXPECT_EQ(component<Light>("Lamp")->Type, LightType::Point);
    EXPECT_EQ(Light::enabledLights().size(), 2u);

    auto* floor = component<MeshRenderer>("Floor");
    ASSERT_TRUE(floor);
    EXPECT_TRUE(floor->WorldUV);
    EXPECT_EQ(floor->sharedMaterial(), MaterialLibrary::get("wood-floor"));
    EXPECT_NEAR(floor->bounds().size().x, 6.0f, 1e-4f);
    EXPECT_NEAR(floor->bounds().size().y, 0.1f, 1e-4f);
    auto* stairs = component<MeshRenderer>("Stairs");
    // Compares pointers. The same name and number give the same shared mesh, so the renderer must
    // have asked for exactly this pair and not built a mesh of its own.
    EXPECT_EQ(stairs->mesh(), MeshPrimitives::shared("stairs", 6));
    EXPECT_FALSE(component<MeshRenderer>("Ghost")->Visible);
    // Good values leave no message about the component. The next test shows that odd ones do.
    EXPECT_FALSE(log.contains("MeshRenderer"));
}

TEST_F(RenderComponentsTest, OddDesignerValuesAreLoggedAndDrawnSafely) {
    std::string error;
    // Odd values do not fail the load. They are logged with the object's name and replaced: the
    // unknown mesh by a box, the unknown material by the library's fallback.
    ASSERT_TRUE(SceneManager::loadSceneNow("RenderOddValues", &error)) << error;
    EXPECT_TRUE(log.contains("Thing: Mesh 'teapot'"));
    EXPECT_TRUE(log.contains("no-such"));
    EXPECT_TRUE(log.contains("Eye: FieldOfView"));
    auto* thing = component<MeshRenderer>("Thing");
    EXPECT_EQ(thing->mesh(), MeshPrimitives::shared("box"));
    EXPECT_EQ(thing->sharedMaterial(), MaterialLibrary::fallback());
    // This entry of a perspective matrix comes from the field of view, so an unusable angle passed
    // straight through would show up here as infinite or not a number.
    EXPECT_TRUE(std::isfinite(component<Camera>("Eye")->projectionMatrix()[0][0]));

    // A value that is not one of an enum's names fails the load, naming the field.
    EXPECT_FALSE(SceneManager::loadSceneNow("RenderBadEnum", &error));
    EXPECT_NE(error.find("Laser"), std::string::npos) << error;
    EXPECT_NE(error.find("Type"), std::string::npos) << error;
}

TEST_F(RenderComponentsTest, OwnMaterialCopiesReachNoOtherRenderer) {
    Scene& s = emptyScene();
    MeshRenderer* a = test::addRenderer(s, "A", {0, 0, 0}, "brick");
    MeshRenderer* b = test::addRenderer(s, "B", {1, 0, 0}, "brick");
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_FALSE(a->hasOwnMaterial());

    // The first call to material() makes a copy for this renderer alone, and later calls return
    // that same copy. From then on drawnMaterial() gives the copy, while sharedMaterial() still
    // gives the one from the library.
    auto own = a->material();
    own->setColor("_EmissionColor", Color::red);
    EXPECT_EQ(a->material(), own); // made once
    EXPECT_EQ(a->drawnMaterial(), own);
    // The colour went into the copy only, so B and the library's brick both keep their black
    // emission.
    EXPECT_EQ(b->drawnMaterial()->emissionColor(), Color::black);
    EXPECT_EQ(a->sharedMaterial()->emissionColor(), Color::black);

    // Naming another material drops the copy of the old one.
    a->Material = "stone";
    EXPECT_EQ(a->sharedMaterial(), MaterialLibrary::get("stone"));
    EXPECT_EQ(a->drawnMaterial(), a->sharedMaterial());

    auto custom = std::make_shared<Material>("code");
    b->setSharedMaterial(custom);
    EXPECT_EQ(b->drawnMaterial(), custom);
    // Null takes away the material set from code, and the name in the Material field, still brick,
    // decides again.
    b->setSharedMaterial(nullptr);
    EXPECT_EQ(b->sharedMaterial(), MaterialLibrary::get("brick"));
}

TEST_F(RenderComponentsTest, CodeMeshesReplaceThePrimitiveAndGiveTheBounds) {
    Scene& s = emptyScene();
    MeshRenderer* r = test::addRenderer(s, "R", {10, 0, 0}, "default", {2, 2, 2}, "sphere");
    EXPECT_NEAR(r->bounds().size().x, 2.0f, 1e-3f);
    // A mesh from create() may be edited. Scaling the one from shared() would change every
    // renderer that uses the shared box.
    auto mesh = MeshPrimitives::create("box");
    for (Vec3& p : mesh->positions) p *= 3.0f;
    // The positions were written directly, so the mesh has to be told. Call this after the last
    // edit and before the mesh is used.
    mesh->markChanged();
    r->setMesh(mesh);
    EXPECT_EQ(r->mesh(), mesh);
    // The box was one unit wide, is three after the edit, and the object's scale of 2 makes it 6.
    // The bounds therefore include both the mesh and the transform.
    EXPECT_NEAR(r->bounds().size().x, 6.0f, 1e-4f);
    EXPECT_NEAR(r->bounds().center().x, 10.0f, 1e-4f);
    r->Mesh = "cone"; // the designer's field changes again: the primitive wins
    EXPECT_EQ(r->mesh(), MeshPrimitives::shared("cone"));
    // The code mesh was already dropped when the name changed, so null has nothing to remove and
    // the cone stays.
    r->setMesh(nullptr);
    EXPECT_EQ(r->mesh(), MeshPrimitives::shared("cone"));
}

TEST_F(RenderComponentsTest, ClipsDriveLightsAndMaterials) {
    // Comes first because the property names applied below are looked up among the registered
    // ones.
    registerRenderAnimatedProperties();
    Scene& s = emptyScene();
    Light* lamp = test::addLight(s, LightType::Point, {0, 2, 0});
    MeshRenderer* shade = test::addRenderer(s, "Shade", {0, 2, 0}, "lamp-shade");
    MeshRenderer* other = test::addRenderer(s, "Other", {1, 2, 0}, "lamp-shade");

    GameObject& lampObject = lamp->gameObject();
    EXPECT_TRUE(AnimatedProperty::apply(lampObject, "light.intensity", 3.5f));
    EXPECT_TRUE(AnimatedProperty::apply(lampObject, "light.range", 4.0f));
    EXPECT_TRUE(AnimatedProperty::apply(lampObject, "light.color.g", 0.25f));
    EXPECT_FLOAT_EQ(lamp->Intensity, 3.5f);
    EXPECT_FLOAT_EQ(lamp->Range, 4.0f);
    EXPECT_FLOAT_EQ(lamp->Color.g, 0.25f);
    EXPECT_TRUE(AnimatedProperty::known("light.spotAngle"));

    GameObject& shadeObject = shade->gameObject();
    // Writing a material property goes through the renderer's own copy, made on demand. The other
    // lamp shade uses the same library material and must keep its _Fade of 0.
    EXPECT_TRUE(AnimatedProperty::apply(shadeObject, "material._Fade", 0.5f));
    EXPECT_TRUE(AnimatedProperty::apply(shadeObject, "material._EmissionColor.r", 0.9f));
    EXPECT_TRUE(shade->hasOwnMaterial());
    EXPECT_FLOAT_EQ(shade->drawnMaterial()->getFloat("_Fade"), 0.5f);
    EXPECT_FLOAT_EQ(shade->drawnMaterial()->emissionColor().r, 0.9f);
    EXPECT_FALSE(other->hasOwnMaterial());
    EXPECT_FLOAT_EQ(other->drawnMaterial()->getFloat("_Fade"), 0.0f);

    // Objects without the component are left alone.
    EXPECT_TRUE(AnimatedProperty::apply(shadeObject, "light.intensity", 9.0f));
    EXPECT_FLOAT_EQ(lamp->Intensity, 3.5f);
}

TEST_F(RenderComponentsTest, FogSwitchNeedsTheScenesSettings) {
    Scene& s = emptyScene();
    EXPECT_EQ(RenderSettings::current(), nullptr);
    // With no settings object there is nothing to switch, so the call reports false and fog reads
    // as off.
    EXPECT_FALSE(RenderSettings::setFogEnabled(true));
    EXPECT_FALSE(RenderSettings::fogEnabled());
    auto* settings = s.createObject("Env")->addComponent<RenderSettings>();
    EXPECT_TRUE(RenderSettings::setFogEnabled(true));
    EXPECT_TRUE(settings->Fog);
    // An inactive object does not count as the current settings, even though it still exists and
    // its Fog is still true.
    settings->gameObject().setActive(false);
    EXPECT_EQ(RenderSettings::current(), nullptr);

    // The bindable class-level operations do the same.
    settings->gameObject().setActive(true);
    const TypeInfo* type = TypeRegistry::find("RenderSettings");
    ASSERT_TRUE(type);
    ASSERT_TRUE(type->findStaticOp("FogOff"));
    // The operation takes no arguments and no instance, so it must find the current settings
    // itself. Fog was left on above, so the false below comes from this call.
    type->findStaticOp("FogOff")->call({});
    EXPECT_FALSE(settings->Fog);
}

} // namespace
} // namespace engine
