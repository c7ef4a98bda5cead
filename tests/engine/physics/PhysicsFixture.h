/*
 * Gives each test an engine with physics and small builders that work in layers: object() places a
 * named object, box() and sphere() give it a collider, and body() and probe() add movement and
 * event recording where a test wants them. New objects go into the current scene(), so build them
 * after any scene change.
 */
#pragma once

#include <memory>

#include "PhysicsProbe.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

// The real engine with the physics module and an empty live scene; helpers build the usual
// bodies. One frame is one physics step (0.02 s).
class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        // Events is static and outlives each test; without this, counts would include callbacks
        // from earlier ones.
        PhysicsProbe::Events.clear();
    }

    engine::GameObject* object(const char* name, engine::Vec3 position, engine::Transform* parent = nullptr) {
        engine::GameObject* o = scene().createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    engine::GameObject* box(const char* name, engine::Vec3 position, engine::Vec3 size,
                            bool trigger = false) {
        engine::GameObject* o = object(name, position);
        auto* c = o->addComponent<engine::BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return o;
    }
    engine::GameObject* sphere(const char* name, engine::Vec3 position, float radius, bool trigger = false) {
        engine::GameObject* o = object(name, position);
        auto* c = o->addComponent<engine::SphereCollider>();
        c->setRadius(radius);
        c->setTrigger(trigger);
        return o;
    }
    // box() and sphere() add no Rigidbody, so an object that should fall or be pushed has to pass
    // through here.
    engine::Rigidbody* body(engine::GameObject* o, bool gravity = true) {
        auto* b = o->addComponent<engine::Rigidbody>();
        b->setUseGravity(gravity);
        return b;
    }
    // A 20 × 1 × 20 floor whose top is at y = 0.
    engine::GameObject* floor(const char* name = "Floor") { return box(name, {0, -0.5f, 0}, {20, 1, 20}); }
    // The probe is returned so that a test can set OnEnter before the next step.
    PhysicsProbe* probe(engine::GameObject* o) { return o->addComponent<PhysicsProbe>(); }
};
