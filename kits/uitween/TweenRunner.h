#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "kits/uitween/TweenEase.h"

namespace gw {

// A UI tween: each time it is switched on it runs a value from `from` to `to` over `duration`
// seconds after `delay`, along `ease`, in real time unless told to follow game time (UI moves on
// while the game is slowed or paused). What the value drives is the kind of tween.
class TweenRunner : public Component {
  public:
    Vector3 from = Vector3::zero();
    Vector3 to = Vector3::one();
    float duration = 0.5f;
    float delay = 0.0f;
    TweenEase ease = TweenEase::Linear;
    bool ignoreTimeScale = true;

    void OnEnable() override;
    void Update() override;

    // Starts again from `from`.
    void Restart();
    Vector3 ValueAt(float elapsed) const;

  protected:
    virtual void Apply(Vector3 value) = 0;

    // Runs the object's tween of kind T (reusing or adding it) from `start` to `target` at once.
    template <class T>
    static T& Launch(GameObject& object, Vector3 start, Vector3 target, float duration, TweenEase ease) {
        T* tween = object.GetComponent<T>();
        if (!tween) tween = object.AddComponent<T>();
        tween->from = start;
        tween->to = target;
        tween->duration = duration;
        tween->delay = 0.0f;
        tween->ease = ease;
        tween->set_enabled(true);
        tween->Restart();
        return *tween;
    }

  private:
    float elapsed_ = 0.0f;
    bool finished_ = false;
};

} // namespace gw
