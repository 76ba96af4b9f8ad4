#include "game/hauling/CoinTally.h"

#include <climits>
#include <string>

#include "game/shell/SavedKeys.h"

namespace gw::CoinTally {

int StartBalance() {
    if (SavedKeys::coinsreward.Get() < 0) SavedKeys::coinsreward.Set(0);
    return SavedKeys::coinsreward.Get();
}

// A balance near the top of the saved integer's range stops there instead of wrapping negative
// (which the next route start would then reset to nothing).
void PayPickup() {
    const int balance = SavedKeys::coinsreward.Get();
    SavedKeys::coinsreward.Set(balance > INT_MAX - kCoinsPerPickup ? INT_MAX : balance + kCoinsPerPickup);
}

void ShowNextEffect(const std::vector<Ref<GameObject>>& effects, int& current) {
    if (current == static_cast<int>(effects.size())) current = 0;
    if (current >= 0 && current < static_cast<int>(effects.size()))
        if (GameObject* effect = effects[static_cast<size_t>(current)].get()) effect->SetActive(true);
    current += 1;
}

Coroutine CountUp(Ref<Text> coin, int& currentcoins) {
    co_await WaitForSeconds{kCountDelay};
    if (currentcoins >= SavedKeys::coinsreward.Get()) co_return;
    // Counted in a wider type: a balance at the top of the range must not wrap the counter.
    for (long long i = currentcoins; i <= SavedKeys::coinsreward.Get(); ++i) {
        co_await WaitForSeconds{kCountStep};
        if (Text* counter = coin.get()) counter->text = std::to_string(i);
        currentcoins = SavedKeys::coinsreward.Get();
    }
}

} // namespace gw::CoinTally
