/*
 * Stores each transform's pose relative to its parent and derives world values by walking up the
 * parent chain, so moving a parent needs no update of its children. World setters go the other
 * way: they convert the world value into the parent's space and store the local result. Changes of
 * pose or parent stamp the transform through Touch, which ChangedSince reads. A parent pointer and
 * the parent's child list describe the same link and must be edited together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace gw {
namespace {
// A zero scale has no inverse; giving 0 keeps infinities and NaN out of the pose, so a flattened
// axis maps back to 0. A scale of 4 gives 0.25.
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}
} // namespace

// Copies the pose only; the hierarchy of a copy is rebuilt by whoever makes the copy.
Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_), eulerHint_(other.eulerHint_), eulerHintValid_(other.eulerHintValid_) {}

void Transform::set_localRotation(Quaternion q) {
    localRotation_ = q;
    // The remembered angles describe the old rotation; left valid, localEulerAngles would keep
    // returning them.
    eulerHintValid_ = false;
    Touch();
}

Vector3 Transform::localEulerAngles() const {
    // Many angle triples give the same rotation, so only the hint can return exactly what was set:
    // 370 degrees reads back as 370.
    return eulerHintValid_ ? eulerHint_ : localRotation_.eulerAngles();
}

void Transform::set_localEulerAngles(Vector3 euler) {
    localRotation_ = Quaternion::Euler(euler);
    eulerHint_ = euler;
    eulerHintValid_ = true;
    Touch();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::set_rotation(Quaternion world) {
    // World rotation is parent * local, so the local one is inverse(parent) * world.
    set_localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale
    // the result is only an approximation.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (5,0,0), the point
    // (1,0,0) becomes (7,0,0).
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the steps of TransformPoint in reverse, outermost ancestor first: (7,0,0) loses the
    // offset to give (2,0,0), then the scale to give (1,0,0).
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 inverseScale{SafeInverse(localScale_.x), SafeInverse(localScale_.y),
                               SafeInverse(localScale_.z)};
    return Vector3::Scale(inverseScale, Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

void Transform::Translate(Vector3 delta, Space space) {
    // TransformDirection rotates without scaling, so a Self delta is still measured in world
    // units.
    set_position(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
    const Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        set_localRotation(localRotation_ * q);
    else
        set_rotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    if (space == Space::Self)
        set_localRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - position();
    // A point at the transform's own position gives no direction, so the rotation is left alone.
    if (direction.sqrMagnitude() > 0.0f) set_rotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Relies on this being in the parent's list: erasing end() is undefined.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Refuses a parent from its own subtree, since a cycle would make every walk up the chain
    // endless. Setting the same parent again returns early and so keeps the sibling order.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
    // World values come through the parent chain, so they must be read before the links change.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    Touch();
    if (worldPositionStays) {
        set_position(worldPosition);
        set_rotation(worldRotation);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 3 becomes a local 2; a zero parent axis gives
        // 0.
        localScale_ = {worldScale.x * SafeInverse(parentScale.x), worldScale.y * SafeInverse(parentScale.y),
                       worldScale.z * SafeInverse(parentScale.z)};
        Touch();
    }
    gameObject()->RefreshActiveInHierarchy();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Takes the first live child with each name and does not go back to try a later namesake. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->name == part && !child->gameObject()->destroyed()) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, when the list is one shorter: of 3 children, index 9 becomes 2,
    // which inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace gw
