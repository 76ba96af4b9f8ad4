#pragma once
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace gw {

// A short sequence shown when its object becomes active; when it ends the objectives begin. It
// removes itself, so it plays once per scene.
class LevelIntro : public Component {
  public:
    Ref<Camera> Cam;
    std::vector<Ref<GameObject>> ToEnable;
    Ref<Transform> CamDummie;
    bool DontRotate = false;
    float delay = 0.0f;

    void OnEnable() override;
    void EndIt();

  private:
    void ShowIntroObjects(bool shown);
};

} // namespace gw
