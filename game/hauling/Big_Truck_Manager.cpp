/*
 * Start loads the coin balance and shows it on the counter. Driving into a waypoint then pays
 * through CoinTally, plays an effect and schedules the coin icon to appear and disappear, while a
 * coroutine brings the counter up to date.
 */
#include "game/hauling/Big_Truck_Manager.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/hauling/CoinTally.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(Big_Truck_Manager) {
    using B = Big_Truck_Manager;
    t.field("power_particles", &B::power_particles)
        .field("coin_image", &B::coin_image)
        .field("current1", &B::current1)
        .field("currentcoins", &B::currentcoins)
        .field("coin", &B::coin)
        .op("coin_imagefunc", &B::coin_imagefunc)
        .op("coin_imagefalse", &B::coin_imagefalse);
}

void Big_Truck_Manager::Start() {
    currentcoins = CoinTally::StartBalance();
    if (Text* counter = coin.get()) counter->text = std::to_string(currentcoins);
}

void Big_Truck_Manager::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (o->CompareTag("waypoint")) {
        CoinTally::PayPickup();
        CoinTally::ShowNextEffect(power_particles, current);
        // These strings match the op names registered above, so renaming a handler means changing
        // both.
        Invoke("coin_imagefunc", CoinTally::kIconOn);
        Invoke("coin_imagefalse", CoinTally::kIconOff);
        // Switching the waypoint off keeps it from being paid for a second time.
        o->SetActive(false);
    }
    // Outside the tag test, so contact with any collider starts a count, even when nothing was
    // paid.
    StartCoroutine(CoinTally::CountUp(coin, currentcoins));
}

void Big_Truck_Manager::coin_imagefunc() {
    SetShown(coin_image, true);
}
void Big_Truck_Manager::coin_imagefalse() {
    SetShown(coin_image, false);
}

} // namespace gw
