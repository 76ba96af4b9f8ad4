#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace gw {

class Collider;

// On the big truck: pays coins for the pick-up points it drives through. It has no arrow and no
// crash of its own.
class Big_Truck_Manager : public Component {
  public:
    std::vector<Ref<GameObject>> power_particles;
    Ref<GameObject> coin_image;
    int current1 = 0;
    int currentcoins = 0;
    Ref<Text> coin;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void coin_imagefunc();
    void coin_imagefalse();

  private:
    int current = 0;
};

} // namespace gw
