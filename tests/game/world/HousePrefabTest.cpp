// The house prefab (content/prefabs/House.json, written by tools/house/build_house.py) as the
// game's behaviours will find it: the named markers, doors that swing into the rooms their names
// promise, drawers inside carcasses, spawn targets resting on something, stairs a walker can
// climb, and fall protectors round the outside. The geometry is probed with the physics world,
// so a wall or a step that is missing or misplaced fails here, not in a playthrough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAnimation.h"
#include "engine/render/RenderSettings.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/SpawnTargetConnection.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::QueryTriggers;
using engine::Vec3;

class HousePrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
        engine::EngineConfig config;
        config.fixedFrameTime = 0.02;
        engine_ = std::make_unique<engine::Engine>(config);
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        // The house's clips animate lights, as they do in the game (the render module registers them).
        engine::registerRenderAnimatedProperties();
        scene_ = &engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("House Test"));
        std::string error;
        house_ = engine::SceneLoader::instantiate(*scene_, "House", nullptr, error);
        ASSERT_NE(house_, nullptr) << error;
        // where the builder put everything: the first frame lets spawn targets move drawers
        scene_->forEachObject([&](GameObject& o) { builtParent_[&o] = o.parent(); });
        engine_->frame(); // colliders into the physics world
    }
    void TearDown() override { engine_.reset(); }

    GameObject* find(const std::string& path) const { return scene_->findByPath("House/" + path); }

    std::vector<GameObject*> all(bool (*keep)(const GameObject&)) const {
        std::vector<GameObject*> out;
        scene_->forEachObject([&](GameObject& o) {
            if (keep(o)) out.push_back(&o);
        });
        return out;
    }

    static bool isAncestor(const GameObject& ancestor, const GameObject& o) {
        for (GameObject* p = o.parent(); p; p = p->parent())
            if (p == &ancestor) return true;
        return false;
    }

    // The room a floor point belongs to: the room object above the first solid thing a
    // downward ray meets, doors skipped; null when that is furniture, not a floor.
    GameObject* roomBelow(Vec3 from) const {
        auto hits = Physics::raycastAll(from, {0, -1, 0}, 3.5f);
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
        for (const auto& h : hits) {
            bool door = false;
            for (GameObject* p = h.gameObject; p && !door; p = p->parent()) door = p->name() == "Doors";
            if (door) continue;
            for (GameObject* p = h.gameObject; p; p = p->parent())
                if (p->name() == "Geometry") return p->parent();
            return nullptr; // furniture or a rug first: not a floor
        }
        return nullptr;
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
    GameObject* house_ = nullptr;
    std::map<const GameObject*, GameObject*> builtParent_;
};

TEST_F(HousePrefabTest, MarkersStandWhereTheGameLooksForThem) {
    struct Case {
        const char* name;
        const char* room;
    };
    for (const Case& c : {Case{"Player Start", "Hall"}, Case{"Enemy Spawn", "Enemy Room"},
                          Case{"Gate Spot", "Gate Room"}, Case{"Book Spot", "Library"}}) {
        SCOPED_TRACE(c.name);
        GameObject* marker = scene_->findByName(c.name, true);
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->components().empty());
        GameObject* room = scene_->findByName(c.room, true);
        ASSERT_NE(room, nullptr);
        const Vec3 p = marker->transform().position();
        // the floor under the marker is the room's own
        GameObject* below = roomBelow(p + Vec3(0, 0.5f, 0));
        if (std::string(c.name) == "Book Spot") {
            EXPECT_TRUE(isAncestor(*room, *marker)); // it lies on the lectern, not on the floor
        } else {
            EXPECT_EQ(below, room) << (below ? below->path() : "nothing");
        }
    }
    // the player starts on the ground floor looking into the house (+Z), not at the front door
    GameObject* start = scene_->findByName("Player Start", true);
    EXPECT_NEAR(start->transform().position().y, 0.0f, 0.01f);
    const Vec3 forward = start->transform().rotation() * Vec3(0, 0, 1);
    EXPECT_GT(forward.z, 0.99f);
    // the Gate Room sits behind the red door
    GameObject* red = scene_->findByName("Red Door", true);
    ASSERT_NE(red, nullptr);
    auto* leaf = red->transform().find("Door Pivot/Door Leaf");
    ASSERT_NE(leaf, nullptr);
    auto* panel = leaf->find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().getComponent<engine::MeshRenderer>()->Material, "house-red-door");
}

TEST_F(HousePrefabTest, EveryDoorHingesOnAPivotAndOpensIntoTheRoomItNames) {
    // "Door A-B" swings into B; the special doors into their rooms.
    const std::map<std::string, std::string> special = {{"Front Door", "Hall"},
                                                        {"Starter Door", "Enemy Room"},
                                                        {"Normal Door", "Enemy Room"},
                                                        {"Red Door", "Gate Room"}};
    // the usable door waits hidden in the starter door's frame until the enemies are let out
    ASSERT_NE(scene_->findByName("Normal Door", true), nullptr);
    EXPECT_FALSE(scene_->findByName("Normal Door", true)->activeSelf());
    EXPECT_TRUE(scene_->findByName("Starter Door", true)->activeSelf());

    auto doors = all([](const GameObject& o) { return o.parent() && o.parent()->name() == "Doors"; });
    ASSERT_GE(doors.size(), 15u);
    std::set<std::string> names;
    for (GameObject* door : doors) {
        SCOPED_TRACE(door->name());
        names.insert(door->name());
        std::string into;
        if (auto it = special.find(door->name()); it != special.end()) {
            into = it->second;
        } else {
            ASSERT_EQ(door->name().rfind("Door ", 0), 0u);
            const auto dash = door->name().find('-');
            ASSERT_NE(dash, std::string::npos);
            into = door->name().substr(dash + 1);
        }
        engine::Transform* pivot = door->transform().find("Door Pivot");
        ASSERT_NE(pivot, nullptr);
        engine::Transform* leaf = pivot->find("Door Leaf");
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->gameObject().tag(), "Door");
        auto* col = leaf->gameObject().getComponent<engine::BoxCollider>();
        ASSERT_NE(col, nullptr);
        EXPECT_FALSE(col->isTrigger());
        // the pivot is on the hinge edge: the leaf reaches from it across the doorway
        EXPECT_NEAR(glm::length(leaf->localPosition() * Vec3(1, 0, 1)), col->size().x / 2, 0.01f);

        // Open it as its Door_Interaction would and see which room's floor lies under the
        // leaf's middle.
        auto* hinge = pivot->gameObject().getComponent<game::Door_Interaction>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(hinge->doorMovementType, game::Door_Interaction::doorType::RotatingDoor);
        EXPECT_EQ(hinge->rotateAxis, game::Door_Interaction::axis::Y);
        EXPECT_FLOAT_EQ(hinge->rotateAngle, 90.0f);
        EXPECT_GT(hinge->speed, 0.5f);
        EXPECT_FALSE(hinge->open);
        const bool blocks = door->name() == "Starter Door" || door->name() == "Red Door";
        EXPECT_EQ(hinge->locked, blocks) << "only the starter and red doors start locked";
        door->setActive(true);
        engine_->frame(); // the hidden normal door starts now
        pivot->setRotation(hinge->openRotation);
        engine_->frame();
        const Vec3 middle = leaf->position();
        const float floorY = door->transform().position().y;
        GameObject* room = roomBelow(Vec3(middle.x, floorY + 2.5f, middle.z));
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->name(), into);
    }
    for (const char* name : {"Front Door", "Starter Door", "Normal Door", "Red Door"}) EXPECT_TRUE(names.count(name));
}

TEST_F(HousePrefabTest, DrawersSlideInsideTheirCarcassesAndFurnitureIsTaggedForTheAimRay) {
    auto drawers = all([](const GameObject& o) { return o.name().rfind("Drawer ", 0) == 0; });
    ASSERT_GE(drawers.size(), 10u);
    for (GameObject* d : drawers) {
        SCOPED_TRACE(d->path());
        EXPECT_EQ(d->tag(), "Door");
        for (const char* part : {"Front", "Bottom", "Side Left", "Side Right"})
            EXPECT_NE(d->transform().find(part), nullptr) << part;
        // Its colliders are its panels (front first), so that it is hollow: open, the aim ray
        // reaches what lies inside. Together they span the drawer's box.
        const auto panels = d->getComponents<engine::BoxCollider>();
        ASSERT_GE(panels.size(), 4u);
        Vec3 lo(1e9f), hi(-1e9f);
        for (auto* p : panels) {
            lo = glm::min(lo, p->center() - p->size() / 2.0f);
            hi = glm::max(hi, p->center() + p->size() / 2.0f);
        }
        EXPECT_GT(panels.front()->center().z, hi.z - 0.05f) << "the front comes first";
        const Vec3 middle((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
        for (auto* p : panels)
            EXPECT_FALSE(glm::all(glm::lessThan(glm::abs(middle - p->center()), p->size() / 2.0f)))
                << "a panel fills the drawer's middle";
        // the builder's parent is the carcass: solid panels round the drawer
        GameObject* carcass = builtParent_.at(d);
        ASSERT_NE(carcass, nullptr);
        int carcassPanels = 0;
        for (engine::Transform* c : carcass->transform().children())
            if (&c->gameObject() != d && c->gameObject().getComponent<engine::BoxCollider>() &&
                c->gameObject().name().rfind("Drawer ", 0) != 0)
                ++carcassPanels;
        EXPECT_GE(carcassPanels, 3);
        // the aim ray, coming at the closed drawer from the room, meets the drawer itself
        const Vec3 out = d->transform().rotation() * Vec3(0, 0, 1);
        const Vec3 centre = d->transform().position();
        auto aim = Physics::raycast(centre + out * 1.2f + Vec3(0, 0.02f, 0), -out, 1.5f);
        ASSERT_TRUE(aim.has_value());
        EXPECT_EQ(aim->gameObject, d) << "the aim ray meets " << aim->gameObject->path();
        // it slides out along the carcass's +Z by its depth less a few centimetres
        auto* slide = d->getComponent<game::Door_Interaction>();
        ASSERT_NE(slide, nullptr);
        EXPECT_EQ(slide->doorMovementType, game::Door_Interaction::doorType::SlidingDoor);
        const engine::Transform* space = d->transform().parent();
        const Vec3 travel = space->transformPoint(slide->endingPosition) - space->transformPoint(slide->startingPosition);
        const Vec3 front = carcass->transform().transformDirection({0, 0, 1});
        EXPECT_NEAR(glm::dot(travel, front), hi.z - lo.z - 0.06f, 0.02f);
        EXPECT_LT(glm::length(travel - front * glm::dot(travel, front)), 1e-3f);
        EXPECT_LT(glm::distance(d->transform().localPosition(), slide->startingPosition), 1e-4f) << "starts shut";
        // its spawn targets ride inside it
        bool holds = false;
        for (engine::Transform* c : d->transform().children())
            if (c->gameObject().tag() == "Object Spawn Target") {
                const Vec3 local = c->localPosition();
                EXPECT_TRUE(glm::all(glm::greaterThan(local, lo)) && glm::all(glm::lessThan(local, hi)));
                holds = true;
            }
        EXPECT_EQ(slide->HideObjectsInside, holds) << "drawers with something inside hide it";
    }
    auto wardrobes = all([](const GameObject& o) { return o.tag() == "Wardrobe"; });
    ASSERT_GE(wardrobes.size(), 2u);
    for (GameObject* w : wardrobes) {
        SCOPED_TRACE(w->path());
        EXPECT_NE(w->getComponent<engine::BoxCollider>(), nullptr);
        for (const char* pivot : {"Door Pivot Left/Door Leaf", "Door Pivot Right/Door Leaf"})
            EXPECT_NE(w->transform().find(pivot), nullptr) << pivot;
    }
    // Every furniture door (wardrobes, cupboards, the pantry) opens outwards, to the front.
    int furnitureDoors = 0;
    for (GameObject* piv : all([](const GameObject& o) {
             return o.name().rfind("Door Pivot", 0) == 0 && o.parent() && o.parent()->parent() &&
                    o.parent()->parent()->name() == "Furniture";
         })) {
        SCOPED_TRACE(piv->path());
        ++furnitureDoors;
        auto* hinge = piv->getComponent<game::Door_Interaction>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_FLOAT_EQ(hinge->rotateAngle, piv->name() == "Door Pivot Left" ? -90.0f : 90.0f);
        engine::Transform* leaf = piv->transform().find("Door Leaf");
        ASSERT_NE(leaf, nullptr);
        const engine::Transform& body = piv->parent()->transform();
        const float shut = body.inverseTransformPoint(leaf->position()).z;
        piv->transform().setRotation(hinge->openRotation);
        EXPECT_GT(body.inverseTransformPoint(leaf->position()).z - shut, 0.1f);
        piv->transform().setRotation(hinge->originRotation);
    }
    EXPECT_GE(furnitureDoors, 7);
    for (const char* tag : {"Bed", "Curtain", "Light Switch"}) {
        auto tagged = scene_->findAllWithTag(tag);
        EXPECT_GE(tagged.size(), 3u) << tag;
        // at least one object of each kind can be hit by the aim ray
        EXPECT_TRUE(std::any_of(tagged.begin(), tagged.end(), [](GameObject* o) {
            auto* c = o->getComponent<engine::BoxCollider>();
            return c && !c->isTrigger();
        })) << tag;
    }
}

TEST_F(HousePrefabTest, SpawnTargetsRestOnSomethingOrRideInADrawer) {
    GameObject* root = find("All Object Spawn Targets");
    ASSERT_NE(root, nullptr);
    auto targets = all([](const GameObject& o) { return o.tag() == "Object Spawn Target"; });
    EXPECT_GE(targets.size(), 40u);
    std::set<std::string> names;
    int inDrawers = 0;
    for (GameObject* t : targets) {
        SCOPED_TRACE(t->path());
        EXPECT_EQ(t->name().rfind("Spawn Target ", 0), 0u);
        EXPECT_TRUE(names.insert(t->name()).second) << "duplicate name";
        // an empty marker, or one with a small trigger volume that ties it to its furniture
        auto* link = t->getComponent<game::SpawnTargetConnection>();
        if (link) {
            EXPECT_EQ(t->components().size(), 2u); // the trigger and the connection
            auto* volume = t->getComponent<engine::BoxCollider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->isTrigger());
            EXPECT_EQ(link->AllSpawnTargetsParent.get(), root);
            EXPECT_NE(link->DoorTarget.get(), nullptr) << "found its furniture on the first frame";
        } else {
            EXPECT_TRUE(t->components().empty());
        }
        EXPECT_EQ(builtParent_.at(t), root) << "the builder puts every target under the common parent";
        if (t->parent()->name().rfind("Drawer ", 0) == 0) {
            ++inDrawers;
            EXPECT_NE(link, nullptr);
            EXPECT_EQ(t->parent()->parent(), root) << "its drawer moved under the common parent";
            EXPECT_FALSE(t->activeSelf()) << "hidden in the shut drawer";
            continue;
        }
        EXPECT_EQ(t->parent(), root);
        auto hit = Physics::raycast(t->transform().position() + Vec3(0, 0.05f, 0), {0, -1, 0}, 0.3f);
        EXPECT_TRUE(hit.has_value()) << "floats in the air";
    }
    EXPECT_GE(inDrawers, 5);
}

// Walks a flight along its centre line in 10 cm steps, sampling the walkable height with a
// downward ray: no rise between samples above what a walker steps up (0.3), headroom for a
// standing player all the way, and the walk ends on the floor above.
void expectClimbable(const char* flight, GameObject* stairs, float rise) {
    SCOPED_TRACE(flight);
    ASSERT_NE(stairs, nullptr);
    const Vec3 start = stairs->transform().position();
    float y = start.y;
    float highest = y;
    for (float dz = -0.3f; dz <= 5.0f; dz += 0.1f) {
        const Vec3 probe(start.x, y + 1.0f, start.z + dz);
        auto down = Physics::raycast(probe, {0, -1, 0}, 2.0f);
        ASSERT_TRUE(down.has_value()) << "no ground at dz " << dz;
        EXPECT_LE(std::abs(down->point.y - y), 0.3f) << "at dz " << dz;
        y = down->point.y;
        highest = std::max(highest, y);
        auto up = Physics::raycast(down->point + Vec3(0, 0.05f, 0), {0, 1, 0}, 2.0f);
        EXPECT_FALSE(up.has_value()) << "head hits " << up->gameObject->path() << " at dz " << dz;
    }
    EXPECT_NEAR(highest, start.y + rise, 0.02f);
    EXPECT_NEAR(y, start.y + rise, 0.02f) << "the flight must end on the floor above";
}

TEST_F(HousePrefabTest, StairsConnectTheFloors) {
    expectClimbable("main stairs", scene_->findByName("Main Stairs", true), 3.0f);
    expectClimbable("attic stairs", scene_->findByName("Attic Stairs", true), 3.0f);
    // where each flight ends there is a room's floor, on the floor above
    GameObject* top = roomBelow(scene_->findByName("Main Stairs", true)->transform().position() + Vec3(0, 4.0f, 5.5f));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->parent()->name(), "Upper Floor");
}

TEST_F(HousePrefabTest, FallProtectorsAreTriggersBelowAndAroundTheHouse) {
    auto protectors = all([](const GameObject& o) { return o.name().rfind("Fall Protector ", 0) == 0; });
    ASSERT_GE(protectors.size(), 5u);
    for (GameObject* p : protectors) {
        auto* c = p->getComponent<engine::BoxCollider>();
        ASSERT_NE(c, nullptr) << p->path();
        EXPECT_TRUE(c->isTrigger()) << p->path();
    }
    // Rays from the middle of the hall that pass every wall still meet a protector: below the
    // ground floor and out of each side of the house.
    const Vec3 from = scene_->findByName("Player Start", true)->transform().position() + Vec3(0, 1.0f, 0);
    for (const Vec3& dir : {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
        auto hits = Physics::raycastAll(from, dir, 60.0f, Physics::kAllLayers, QueryTriggers::Collide);
        EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](const auto& h) {
            return h.gameObject->name().rfind("Fall Protector ", 0) == 0;
        })) << "direction " << dir.x << " " << dir.y << " " << dir.z;
    }
}

TEST_F(HousePrefabTest, OneDarkFoggyRenderSettingsMaterialsLoadAndTheDrawBudgetHolds) {
    const auto settings = scene_->findObjectsOfType<engine::RenderSettings>(true);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_TRUE(settings[0]->Fog);
    const auto& ambient = settings[0]->AmbientColor;
    // A dark house: light adds up in linear space, where the picked sky colour is a fifth of
    // itself; alone it leaves the dark wallpaper and floors near black (tools/look measures it).
    EXPECT_LT(engine::srgbToLinear(std::max({ambient.r, ambient.g, ambient.b})), 0.25f);
    EXPECT_GE(ambient.b, ambient.r); // cold, not warm

    int meshes = 0;
    std::set<std::string> materials;
    scene_->forEachObject([&](GameObject& o) {
        if (auto* r = o.getComponent<engine::MeshRenderer>()) {
            ++meshes;
            materials.insert(r->Material);
        }
    });
    for (const auto& m : materials) {
        std::string error;
        EXPECT_NE(engine::MaterialLibrary::load(m, &error), nullptr) << m << ": " << error;
    }
    const auto lights = scene_->findObjectsOfType<engine::Light>(true);
    // The loose things on the floors are drawn one by one (they move); the static rest batches. The
    // windows' openings take six pieces more each.
    EXPECT_LE(meshes, 1700);
    // Each picture (the Ouija board, the television's face) and the fire's embers and the bath's
    // water need a material of their own; everything else shares the house's few.
    EXPECT_LE(materials.size(), 28u);
    EXPECT_LE(lights.size(), 40u);
    EXPECT_GE(lights.size(), 10u);
}

} // namespace
