/*
 * Turns the shared flags in GlobalScripts into looping and one-shot sounds for the selected
 * machines. Each frame Update runs the chosen channel groups, and each channel passes its
 * condition and its own latch to StepLatch, so a sound changes only when a condition starts or
 * ends. Motion handles joints with an end stop, Follow handles plain flags, and both switch their
 * loops through SetLoop; one-shots go through PlayClip. The flags are only read here, so whoever
 * writes them decides what is heard.
 */
#include "game/rigs/AudioController.h"

#include "engine/core/TypeRegistry.h"
#include "game/rigs/Latch.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

namespace {
void SetLoop(const Ref<GameObject>& loop, bool playing) {
    if (loop) loop->SetActive(playing);
}
} // namespace

void AudioController::Update() {
    // The selectors are tested separately, not as alternatives, so one instance may serve several
    // machines.
    if (ForExcavator) ExcavatorChannels();
    if (ForTruck) TruckChannels();
    if (ForWheelLoader) WheelLoaderChannels();
}

void AudioController::ExcavatorChannels() {
    using G = GlobalScripts;
    Follow(G::CabAudioMoving, OnetimeCabSound, Excavatorcabsound);
    Motion(G::BoomAudioGoingUp, G::BoomAudioGoingDown, G::BoomAudiofullAngle, OnetimeBoomSound, ExBoomSound,
           kBoomStop);
    Motion(G::ArmAudioGoingUp, G::ArmAudioGoingDown, G::ArmAudiofullAngle, OnetimeArmSound, ExArmSound,
           kJointStop);
    Motion(G::BucketAudioRotatingUp, G::BucketAudioRotatingDown, G::BucketAudiofullAngle, OnetimeBucketSound,
           ExBucketSound, kJointStop);
    // Only the start of filling makes a sound; the Left edge goes unused because a one-shot has
    // nothing to switch off.
    if (StepLatch(G::BucketAudioFilling, OnetimeBucketFillingSound) == LatchEdge::Entered) PlayClip(kFilled);
    Follow(G::BucketAudioEmpting, OnetimeBucketEmptingSound,
           G::CurrLevelIndex == 17 ? BucketEmptySound1 : BucketEmptySound);
}

void AudioController::TruckChannels() {
    using G = GlobalScripts;
    Motion(G::TruckAudioBackisGoingUp, G::TruckAudioBackisGoingDown, G::TruckAudiofullAngle,
           OnetimeTruckBackMovingSound, TruckBackSound, kJointStop);
    Follow(G::TruckAudioEmpting, OnetimeTruckEmptingSound,
           G::CurrLevelIndex == 18 ? TruckEmptySound1 : TruckEmptySound);
}

void AudioController::WheelLoaderChannels() {
    using G = GlobalScripts;
    // Arm and bucket reuse the excavator's loop objects but keep latches of their own, so stepping
    // one machine's channel does not use up the other's edge.
    Motion(G::LoaderArmAudioGoingUp, G::LoaderArmAudioGoingDown, G::LoaderArmAudiofullAngle,
           OnetimeLoaderArmSound, ExArmSound, kJointStop);
    Motion(G::LoaderBucketAudioRotatingUp, G::LoaderBucketAudioRotatingDown, G::LoaderBucketAudiofullAngle,
           OnetimeLoaderBucketSound, ExBucketSound, kJointStop);
}

void AudioController::Motion(bool up, bool down, bool fullAngle, bool& latch, const Ref<GameObject>& loop,
                             size_t stopClip) {
    // At the end stop the condition is false even while up or down is still set, so pushing
    // further against the stop does not start the loop.
    switch (StepLatch((up || down) && !fullAngle, latch)) {
    case LatchEdge::Entered:
        SetLoop(loop, true);
        break;
    case LatchEdge::Left:
        // The loop also ends when the joint halts in mid-travel; fullAngle is then false and no
        // knock is heard.
        if (fullAngle) PlayClip(stopClip);
        SetLoop(loop, false);
        break;
    case LatchEdge::None:
        break;
    }
}

void AudioController::Follow(bool flag, bool& latch, const Ref<GameObject>& loop) {
    switch (StepLatch(flag, latch)) {
    case LatchEdge::Entered:
        SetLoop(loop, true);
        break;
    case LatchEdge::Left:
        SetLoop(loop, false);
        break;
    case LatchEdge::None:
        break;
    }
}

// A clip list too short for the channel is a scene mistake the scene tests catch; at run time
// the knock is simply not heard.
void AudioController::PlayClip(size_t index) {
    // A list of two clips still serves the truck and the loader, whose highest index is 1; filling
    // needs a third.
    if (Source && index < ExcavatorAudio.size()) Source->PlayOneShot(ExcavatorAudio[index]);
}

GW_COMPONENT(AudioController) {
    t.field("ForExcavator", &AudioController::ForExcavator)
        .field("ForTruck", &AudioController::ForTruck)
        .field("ForWheelLoader", &AudioController::ForWheelLoader)
        .field("Source", &AudioController::Source)
        .field("ExcavatorAudio", &AudioController::ExcavatorAudio)
        .field("Excavatorcabsound", &AudioController::Excavatorcabsound)
        .field("ExBoomSound", &AudioController::ExBoomSound)
        .field("ExArmSound", &AudioController::ExArmSound)
        .field("ExBucketSound", &AudioController::ExBucketSound)
        .field("BucketEmptySound", &AudioController::BucketEmptySound)
        .field("TruckBackSound", &AudioController::TruckBackSound)
        .field("TruckEmptySound", &AudioController::TruckEmptySound)
        .field("BucketEmptySound1", &AudioController::BucketEmptySound1)
        .field("TruckEmptySound1", &AudioController::TruckEmptySound1);
}

} // namespace gw
