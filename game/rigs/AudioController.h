#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// A machine's work sounds, driven by the sound flags the rigs and the digging write. Each channel
// is idle until its start condition holds, then runs until its stop condition does; a looping
// sound is an object whose looping source plays while it is active, and the end-stop knocks and
// the bucket-filled sound are one-shots on `Source`. The selectors say which machine's channels
// this instance serves.
//
// Clips: 0 the boom's end stop, 1 every other joint's end stop, 2 the bucket filling.
class AudioController : public Component {
  public:
    bool ForExcavator = false;
    bool ForTruck = false;
    bool ForWheelLoader = false;
    Ref<AudioSource> Source;
    std::vector<AudioClip> ExcavatorAudio;
    Ref<GameObject> Excavatorcabsound;
    Ref<GameObject> ExBoomSound;
    Ref<GameObject> ExArmSound;    // the loader's lift arm too
    Ref<GameObject> ExBucketSound; // the loader's bucket too
    Ref<GameObject> BucketEmptySound;
    Ref<GameObject> TruckBackSound;
    Ref<GameObject> TruckEmptySound;
    Ref<GameObject> BucketEmptySound1; // the bucket dumping loop of mission index 17
    Ref<GameObject> TruckEmptySound1;  // the truck dumping loop of mission index 18

    void Update() override;

  private:
    static constexpr size_t kBoomStop = 0;
    static constexpr size_t kJointStop = 1;
    static constexpr size_t kFilled = 2;

    void ExcavatorChannels();
    void TruckChannels();
    void WheelLoaderChannels();
    // A joint's loop runs while it moves up or down and is not at its end stop; reaching the end
    // stop ends the loop with a knock.
    void Motion(bool up, bool down, bool fullAngle, bool& latch, const Ref<GameObject>& loop,
                size_t stopClip);
    // A loop that simply follows its flag; the object is picked when the loop starts or stops.
    void Follow(bool flag, bool& latch, const Ref<GameObject>& loop);
    void PlayClip(size_t index);

    bool OnetimeCabSound = true;
    bool OnetimeBoomSound = true;
    bool OnetimeArmSound = true;
    bool OnetimeLoaderArmSound = true;
    bool OnetimeLoaderBucketSound = true;
    bool OnetimeBucketSound = true;
    bool OnetimeBucketFillingSound = true;
    bool OnetimeBucketEmptingSound = true;
    bool OnetimeTruckBackMovingSound = true;
    bool OnetimeTruckEmptingSound = true;
};

} // namespace gw
