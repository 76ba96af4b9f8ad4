#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

// Opens and closes the in-game privacy-policy page.
class privacypolicy : public Component {
  public:
    Ref<GameObject> scrollview;
    Ref<GameObject> crossbt;
    Ref<GameObject> privacyButton;

    void OnPrivacyButtonClicked();
    void OnExitButtonClicked();

  private:
    void ShowPolicy(bool shown);
};

} // namespace gw
