/*
 * Moves an object along straight segments between points. Play copies the point positions and adds
 * up the distances between them; Update then turns elapsed time into an eased share, and Place
 * converts that into a position and, if wanted, a facing. Shares measure length rather than point
 * count, so uneven spacing does not change the speed under a linear ease. Moving a point has no
 * effect until the next Play.
 */
#include "kits/tween/PathMover.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"

namespace gw {

GW_COMPONENT(PathMover) {
    t.field("points", &PathMover::points)
        .field("duration", &PathMover::duration)
        .field("ease", &PathMover::ease)
        .field("loopType", &PathMover::loopType)
        .field("closed", &PathMover::closed)
        .field("orientToPath", &PathMover::orientToPath)
        .field("playOnStart", &PathMover::playOnStart)
        .op("Play", &PathMover::Play)
        .op("Pause", &PathMover::Pause)
        .op("Resume", &PathMover::Resume);
}

void PathMover::Start() {
    if (playOnStart) Play();
}

void PathMover::Play() {
    ReadPath();
    elapsed_ = 0.0f;
    backwards_ = false;
    paused_ = false;
    // Fewer than two points make no segment, so the object stays where it is.
    playing_ = path_.size() >= 2;
    if (playing_) Place(0.0f);
}

void PathMover::Pause() {
    paused_ = true;
}
void PathMover::Resume() {
    paused_ = false;
}

void PathMover::ReadPath() {
    path_.clear();
    for (const Ref<Transform>& p : points)
        if (p) path_.push_back(p->position());
    // Repeating the first point makes the way back an ordinary last segment.
    if (closed && path_.size() >= 2) path_.push_back(path_.front());
    // Running totals: points at 0, 3 and 10 on a line give 0, 3, 10.
    lengths_.assign(path_.size(), 0.0f);
    for (size_t i = 1; i < path_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + Vector3::Distance(path_[i - 1], path_[i]);
}

void PathMover::Update() {
    if (!playing_ || paused_) return;
    // The lower bound keeps the division below valid for a duration of 0 or less.
    const float pass = std::max(duration, 1e-3f);
    elapsed_ += Time::deltaTime;
    if (elapsed_ >= pass) {
        switch (loopType) {
        case LoopType::Once:
            Place(backwards_ ? 0.0f : 1.0f);
            playing_ = false;
            return;
        case LoopType::Restart:
            // The surplus carries over, so with a pass of 10, an elapsed 10.2 goes on from 0.2.
            elapsed_ -= pass;
            break;
        case LoopType::Yoyo:
            elapsed_ -= pass;
            backwards_ = !backwards_;
            break;
        }
    }
    const float share = Easing::Evaluate(ease, elapsed_ / pass);
    // The curve is applied before the flip, so a return pass eases from its own start: InQuad at
    // half time gives 0.25, which places the object at 0.75.
    Place(backwards_ ? 1.0f - share : share);
}

size_t PathMover::SegmentAt(float distance) const {
    // The segment whose end is the first point at or beyond `distance`.
    const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    // Needs at least two points. With totals 0, 3, 10, a distance of 5 finds entry 2 and so
    // segment 1, while 0 gives segment 0.
    return std::min(static_cast<size_t>(it - lengths_.begin()), lengths_.size() - 1) - 1;
}

Vector3 PathMover::PointAt(float share) const {
    if (path_.empty()) return transform()->position();
    if (path_.size() == 1 || length() <= 0.0f) return path_.front();
    const float distance = Mathf::Clamp01(share) * length();
    const size_t i = SegmentAt(distance);
    const float span = lengths_[i + 1] - lengths_[i];
    // Two points at the same place give a span of 0, which must not be divided by.
    const float along = span > 0.0f ? (distance - lengths_[i]) / span : 0.0f;
    return Vector3::Lerp(path_[i], path_[i + 1], along);
}

Vector3 PathMover::TangentAt(float share) const {
    if (path_.size() < 2 || length() <= 0.0f) return Vector3::zero();
    const size_t i = SegmentAt(Mathf::Clamp01(share) * length());
    return (path_[i + 1] - path_[i]).normalized();
}

void PathMover::Place(float share) {
    Transform* t = transform();
    t->set_position(PointAt(share));
    if (!orientToPath) return;
    const Vector3 heading = backwards_ ? -TangentAt(share) : TangentAt(share);
    // A zero heading has no direction to face, so the rotation is left as it was.
    if (heading.sqrMagnitude() > 0.0f) t->set_rotation(Quaternion::LookRotation(heading));
}

} // namespace gw
