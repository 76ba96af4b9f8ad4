#pragma once
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// The weapon-icon arrows: step the index round `count` icons (past either end it comes back at
// the other), write it down and show that icon alone.
struct IconCycle {
    static int Wrap(int index, int count) {
        if (index < 0) return count - 1;
        if (index > count - 1) return 0;
        return index;
    }
    static void ShowOnly(const std::vector<Ref<GameObject>>& icons, int shown, int count) {
        for (int k = 0; k < count && k < static_cast<int>(icons.size()); ++k)
            if (GameObject* icon = icons[static_cast<size_t>(k)].get()) icon->SetActive(k == shown);
    }
    static void Step(std::vector<Ref<GameObject>>& icons, int& index, int step, int count) {
        index = Wrap(index + step, count);
        Debug::Log("i = " + std::to_string(index));
        ShowOnly(icons, index, count);
    }
};

} // namespace gw
