#include "game/hauling/CoinTally.h"

#include <string>

#include "game/shell/SavedKeys.h"

namespace gw::CoinTally {

int StartBalance() {
    if (SavedKeys::coinsreward.Get() < 0) SavedKeys::coinsreward.Set(0);
    return SavedKeys::coinsreward.Get();
}

void PayPickup() { SavedKeys::coinsreward.Set(SavedKeys::coinsreward.Get() + kCoinsPerPickup); }

void ShowNextEffect(const std::vector<Ref<GameObject>>& effects, int& current) {
    if (current == static_cast<int>(effects.size())) current = 0;
    if (current >= 0 && current < static_cast<int>(effects.size()))
        if (GameObject* effect = effects[static_cast<size_t>(current)].get()) effect->SetActive(true);
    current += 1;
}

Coroutine CountUp(Ref<Text> coin, int& currentcoins) {
    co_await WaitForSeconds{kCountDelay};
    if (currentcoins >= SavedKeys::coinsreward.Get()) co_return;
    for (int i = currentcoins; i <= SavedKeys::coinsreward.Get(); ++i) {
        co_await WaitForSeconds{kCountStep};
        if (Text* counter = coin.get()) counter->text = std::to_string(i);
        currentcoins = SavedKeys::coinsreward.Get();
    }
}

} // namespace gw::CoinTally
