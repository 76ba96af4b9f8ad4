#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/terrain/Terrain.h"
#include "tests/support/WorldTestBase.h"

namespace gw::test {

// Writes the contact callbacks it receives into one shared log as "<object>.enter:<other>",
// "<object>.exit:<other>" and "<object>.collide:<other>", keeping the last Collision it saw.
class ContactRecorder : public Component {
  public:
    static inline std::vector<std::string> log;
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override { Record("enter", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }
    void OnCollisionEnter(Collision& collision) override {
        lastCollision = collision;
        Record("collide", *collision.collider);
    }

  private:
    void Record(const char* what, const Collider& other) const {
        log.push_back(gameObject()->name + "." + what + ":" + other.gameObject()->name);
    }
};

// A world and its physics world built in code, one fixed step per frame.
class PhysicsScene : public WorldTestBase {
  protected:
    // Frames as long as one fixed step, so every frame runs exactly one physics step.
    PhysicsScene() {
        frameSeconds = Time::fixedDeltaTime;
        ContactRecorder::log.clear();
    }
    // The bodies leave while their physics world is still there.
    ~PhysicsScene() override { world.DestroyAll(); }

    void Step(int frames = 1) { StepFrames(frames); }
    void Simulate(float seconds) { StepSeconds(seconds); }

    // A box collider on a new object that records its contacts.
    GameObject* Box(std::string name, Vector3 position, Vector3 size = Vector3::one(), bool trigger = false) {
        GameObject* o = world.CreateGameObject(std::move(name));
        o->transform()->set_position(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<ContactRecorder>();
        return o;
    }

    Rigidbody* AddBody(GameObject* o, bool kinematic = false, bool gravity = true) {
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }

    // A terrain of `resolution` samples over `size`, its corner at `corner`, flat at `height01`.
    GameObject* Ground(int resolution, Vector3 size, Vector3 corner, float height01) {
        GameObject* o = world.CreateGameObject("Ground");
        o->transform()->set_position(corner);
        auto* terrain = o->AddComponent<Terrain>();
        terrain->terrainData = std::make_shared<TerrainData>(resolution, size);
        FloatArray2D flat(resolution, resolution, height01);
        terrain->terrainData->SetHeights(0, 0, flat);
        o->AddComponent<TerrainCollider>();
        o->AddComponent<ContactRecorder>();
        return o;
    }

    static long Count(std::string_view entry) {
        return std::count(ContactRecorder::log.begin(), ContactRecorder::log.end(), entry);
    }

    PhysicsWorld physics{world};
};

} // namespace gw::test
