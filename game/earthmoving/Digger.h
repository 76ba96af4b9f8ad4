#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace gw {

// The trigger on a machine's bucket. It tells the shared bucket flags whether the bucket is in
// the terrain or the truck, hands the digging component the dig point, and on the wheel loader
// in the snow missions moves the snow piles ahead of the machine as it clears the snow markers.
//
// Clearing progress (`counter`) falls into 23 bands; each band's step runs once, the first frame
// the counter is inside it. A band the counter jumps right over between two frames never runs.
class Digger : public Component {
  public:
    static constexpr int kBands = 23;

    Ref<GameObject> Position; // carries the digging component
    Ref<GameObject> snowMesh;
    std::vector<Ref<GameObject>> SnowMeshes;  // 0-4 moving piles, 5 and 6 banks that grow
    std::vector<Ref<Transform>> SnowPosition; // one pose per band
    Ref<GameObject> Parent;                   // attach point of the snow load in the bucket
    Ref<GameObject> OBJ;                      // the snow load
    bool ForLoadersOnly = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    float progress() const { return counter; }
    // The band `counter` lies in, if any: 0 at exactly 0, then (0, 3], (3, 6] ... (60, 63], (63, 70].
    static std::optional<int> BandOf(float counter);

  private:
    bool OnWheelLoader() const;
    void TouchMarker(GameObject& marker);
    void PickUpLoad();
    void RunBand(int band);
    void SwitchTo(size_t pile, bool show);
    void PileTo(size_t pose);
    void GrowBanks(float amount);
    GameObject* Pile(size_t index) const;

    std::array<bool, kBands> onetimecheck = MakeChecks();
    float counter = 0.0f;

    static std::array<bool, kBands> MakeChecks() {
        std::array<bool, kBands> checks{};
        checks.fill(true);
        return checks;
    }
};

} // namespace gw
