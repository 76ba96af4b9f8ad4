#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// The opening cut scene of the gameplay scene. It marks itself as seen the moment it starts and
// hands the view straight back to the gameplay camera and controls.
class Cut_Scene : public Component {
  public:
    Ref<GameObject> vktcam;
    Ref<GameObject> canvas;
    Ref<GameObject> cutscene;
    Ref<GameObject> terrain;
    Ref<GameObject> canvas2;
    Ref<GameObject> txt_img;

    void Start() override;
    void Cut_Sceneoff();

  private:
    void RestoreGameplayView();
};

} // namespace gw
