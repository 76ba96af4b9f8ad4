#pragma once
#include "engine/core/Component.h"

namespace gw {

// A dead body: it lies `timetodistroy` seconds, then goes back to the pool it came from (or is
// removed, when it was made directly). The kill camera raises `Playcheck` on arrival, and the
// first body to notice switches its sound on.
class DestroyObject1 : public Component {
  public:
    int ID = 0;
    float timetodistroy = 6.0f;

    static inline bool Playcheck = false;

    static constexpr float kRemoveDelay = 2.0f;

    void OnEnable() override;
    void Update() override;

    void Recycle();
    void playaudio();

  private:
    void SetSound(bool on);
};

} // namespace gw
