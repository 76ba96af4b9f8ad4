#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw {

enum class Space { World, Self };

// Position, rotation and scale relative to the parent, with ordered children (a child's index
// means something to the game). World values are derived on request.
class Transform : public Component {
  public:
    Transform() = default;
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 v) {
        localPosition_ = v;
        Touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 v) {
        localScale_ = v;
        Touch();
    }
    // Returns the angles last set, when the rotation has not changed since, as the engine does.
    Vector3 localEulerAngles() const;
    void set_localEulerAngles(Vector3 euler);

    Vector3 position() const;
    void set_position(Vector3 world);
    Quaternion rotation() const;
    void set_rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 euler) { set_rotation(Quaternion::Euler(euler)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        set_position(p);
        set_rotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A '/'-separated path of child names below this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& other) const;
    const std::vector<Transform*>& children() const { return children_; }

    // Change stamps, so a reader can skip what has not moved: every change of a local value or
    // of the parent takes the next tick of one clock. ChangedSince tells whether this transform
    // or any parent up to (not including) `above` changed after `tick` was read from Clock().
    static std::uint64_t Clock() { return clock_; }
    bool ChangedSince(std::uint64_t tick, const Transform* above = nullptr) const {
        for (const Transform* t = this; t && t != above; t = t->parent_)
            if (t->changedAt_ > tick) return true;
        return false;
    }

  private:
    friend class World;
    friend class GameObject;
    void DetachFromParent();
    void Touch() { changedAt_ = ++clock_; }

    static inline std::uint64_t clock_ = 0;

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Vector3 eulerHint_ = Vector3::zero();
    bool eulerHintValid_ = false;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changedAt_ = ++clock_;
};

} // namespace gw
