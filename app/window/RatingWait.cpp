#include "app/window/RatingWait.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace gw {

void RatingWait::Update(World& world) {
    const GameObject* panel = world.Find(kPanel);
    const bool shown = panel && panel->activeInHierarchy();
    if (hidden_ && !shown) {
        // Left: the prompt is back where the game keeps it, and the next success may ask.
        hidden_->SetActive(true);
        hidden_ = nullptr;
        PlayerPrefs::SetInt(kWaitedKey, 1);
        return;
    }
    if (!shown || hidden_ || PlayerPrefs::GetInt(kWaitedKey, 0) == 1) return;
    GameObject* prompt = world.Find(kPrompt);
    if (!prompt || !prompt->activeSelf()) return;
    prompt->SetActive(false);
    hidden_ = prompt;
}

} // namespace gw
