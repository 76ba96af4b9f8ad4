#pragma once
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gw {

// The coin rules the route machines share: the saved balance, the pick-up effects used in turn
// and the on-screen counter that catches up with the balance.
namespace CoinTally {
inline constexpr int kCoinsPerPickup = 10;
inline constexpr float kCountDelay = 2.0f;
inline constexpr float kCountStep = 0.02f;
// The coin icon flashes from this long after a pick-up until the second time.
inline constexpr float kIconOn = 1.0f;
inline constexpr float kIconOff = 2.0f;

// The saved balance at the start of a route mission; a negative one is put back to 0 first.
int StartBalance();
// Pays one pick-up into the saved balance, stored at once.
void PayPickup();
// Shows the pick-up effect at `current` (wrapping to the first after the last) and moves on.
void ShowNextEffect(const std::vector<Ref<GameObject>>& effects, int& current);
// The counting routine: after a pause, shows `currentcoins` again and counts up by one every
// step to the saved balance, marking the counter as caught up at the first step. Several run
// side by side after quick pick-ups; the later ones find nothing left to count.
Coroutine CountUp(Ref<Text> coin, int& currentcoins);
} // namespace CoinTally

} // namespace gw
