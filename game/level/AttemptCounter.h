#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace gw {

// The attempt banner's number: a mission played again straight after itself (restarted, or
// chosen again from the menu) counts up, "ATTEMPT 1", "ATTEMPT 2", ...; another mission starts
// again at 1. The count lives as long as the program.
class AttemptCounter : public Component {
  public:
    Ref<Text> label;

    static constexpr const char* kWord = "ATTEMPT";

    void Awake() override;
    // The attempt of the mission loaded last (0 before any).
    static int Current() { return attempts; }
    // Forgets every attempt (a new program run, or a test's).
    static void Reset();

  private:
    static inline int mission = -1;
    static inline int attempts = 0;
};

} // namespace gw
