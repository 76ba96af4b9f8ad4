#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace gw {

// Base of the operating rigs: a rig object that follows a target, with a pivot child that tilts
// and the camera below the pivot. Derived rigs implement FollowTarget; this base decides when it
// runs and keeps the target filled in.
//
// Layout the scene provides: rig -> pivot -> camera (the first Camera found below the rig; its
// parent becomes the pivot).
class PivotBasedCameraRig : public Component {
  public:
    enum class UpdateType { FixedUpdate = 0, LateUpdate = 1, ManualUpdate = 2 };

    Ref<Transform> target;
    bool autoTargetPlayer = true;
    UpdateType updateType = UpdateType::FixedUpdate;

    // Derived rigs that add their own creation work call this first.
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // For rigs driven by their owner's own schedule (update type ManualUpdate).
    void ManualUpdate();

    void FindAndTargetPlayer();
    virtual void SetTarget(Transform* newTarget) { target = newTarget; }
    Transform* Target() const { return target.get(); }

    Transform* cam() const { return cam_.get(); }
    Transform* pivot() const { return pivot_.get(); }

  protected:
    // One follow step of `deltaTime` seconds.
    virtual void FollowTarget(float deltaTime) = 0;

  private:
    void Step(UpdateType due);

    Ref<Transform> cam_;
    Ref<Transform> pivot_;
};

} // namespace gw
