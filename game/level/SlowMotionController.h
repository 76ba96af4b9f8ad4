#pragma once
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gw {

// Plays slow-motion phases one after another. Each phase waits its delay, holds the game's time
// scale at its own scale for its duration and then hands the clock back as it found it. Phases
// are timed on unscaled time, since they are what changes the game's clock; a clock someone else
// changed in the meantime (a pause) is left alone.
class SlowMotionController : public Component {
  public:
    static inline Ref<SlowMotionController> instance;

    void Awake() override;
    void Update() override;

    void AddPhase(float freezeDuration, float timeScale, float delay);

    bool slowing() const { return slowed_; }
    int pendingPhases() const { return static_cast<int>(phases_.size()); }

  private:
    struct Phase {
        float duration;
        float scale;
        float delay;
    };
    void Begin(const Phase& phase);
    void End(const Phase& phase);

    std::deque<Phase> phases_;
    float clock_ = 0.0f;
    bool slowed_ = false;
    float restoreTo_ = 1.0f;
};

} // namespace gw
