#pragma once
#include "kits/uitween/TweenRunner.h"

namespace gw {

class GameObject;

// A UI tween of its object's local scale.
class ScaleTween : public TweenRunner {
  public:
    // Runs the object's scale from where it is now to `target`, reusing (or adding) its tween.
    static ScaleTween& Run(GameObject& object, Vector3 target, float duration, TweenEase ease);

  protected:
    void Apply(Vector3 value) override;
};

} // namespace gw
