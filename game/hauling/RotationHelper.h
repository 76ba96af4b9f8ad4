#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/scene/MeshRenderer.h"

namespace gw {

// On a traffic car driven along a path by the tween kit: spins its wheels and, when a machine
// hits it, stops it on the spot, sets it on fire and scorches its paint.
class RotationHelper : public Component {
  public:
    float multiplier = 1.0f;
    std::vector<Ref<GameObject>> tire;
    Ref<GameObject> fire;
    Ref<MeshRenderer> CarMaterial;
    Color CarColor = Color::white();
    Color DistroyColor = Color::black();

    static constexpr int kWheels = 4;

    void Start() override;
    void FixedUpdate() override;

    void Oncollid();
};

} // namespace gw
