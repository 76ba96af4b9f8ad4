#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// Every sound the game plays, made by code at the mixer's rate, so the game ships no recordings.
// Loops join their end to their start without a click.
//
//   click, typing                    a button press, one typed letter
//   coin                             a coin picked up
//   level_complete, level_fail       the success and failure jingles
//   engine                           the engine's hum (the window pitches it by speed)
//   hydraulic_boom, hydraulic_arm,   the joints' hydraulic whine (loops), each at its own pitch,
//   hydraulic_bucket, dump_bed       the truck's bed ram lowest
//   cab_swing                        the cab turning on its slewing ring (loop)
//   boom_end_stop, joint_end_stop    a joint knocking on its end stop
//   bucket_filled                    earth tumbling into the bucket
//   bucket_dump, bucket_dump_in_truck,
//   truck_dump, truck_dump_heavy     a load sliding out of a bucket or a bed (loops), heavier
//                                    down the list
//   coin_pickup                      a checkpoint's coin (as coin)
//   metal_hit, crash_explosion       a machine striking metal, a crash
//   arena_start, arena_wind          the combat arena's horn call and its wind (loop)
//   soldier_die, soldier_fall,       the combat scenes' fallen: a cry, then a body on the ground
//   creature_die, creature_fall
class ClipSynth {
  public:
    // The clip's mono samples, or nothing for a name it does not know.
    static std::vector<float> Make(std::string_view name);
    static const std::vector<std::string>& Names();
    // Whether the clip is meant to be looped (it joins end to start seamlessly).
    static bool Loops(std::string_view name);
};

} // namespace gw
