#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/shell/GlobalScripts.h"
#include "tests/support/WorldTestBase.h"

namespace gw::test {

// The bucket and truck flags at the values a fresh game starts with.
inline void ResetBucketFlags() {
    GlobalScripts::CurrLevelIndex = 43;
    GlobalScripts::RequiredAngleFill = GlobalScripts::RequiredAngleEmpty = false;
    GlobalScripts::bucketfilled = false;
    GlobalScripts::bucketEmpty = true;
    GlobalScripts::bucketMoved = GlobalScripts::bucketinGround = GlobalScripts::bucketinTruck = false;
    GlobalScripts::LoaderbucketinGround = false;
    GlobalScripts::TruckisFull = false;
    GlobalScripts::TruckisEmpty = true;
}

// A world built in code, without physics: the tests hand trigger contacts to the components
// themselves, so each case controls exactly which contact happens when.
class BucketFlagsFixture : public WorldTestBase {
  protected:
    void SetUp() override { ResetBucketFlags(); }
    void TearDown() override {
        world.DestroyAll();
        ResetBucketFlags();
    }

    void Frames(int n) { StepFrames(n); }

    // Something the bucket can touch: an object with a collider, a tag and a name.
    Collider& Touchable(const std::string& name, const std::string& tag = "Untagged",
                        Transform* parent = nullptr) {
        GameObject* o = world.CreateGameObject(name, parent);
        o->tag = tag;
        return *o->AddComponent<BoxCollider>();
    }
};

} // namespace gw::test
