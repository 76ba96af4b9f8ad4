#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gw {

class GameObject;

// A text consent dialog: asks once whether ads may be personalised, stores the answer and an
// "asked" marker under configurable saved keys, and afterwards goes straight to `sceneName`.
class permissionDialogue : public Component {
  public:
    permissionDialogue();

    std::string privacyURL;
    std::string sceneName = "init";
    std::string playerprefs;
    std::string alreadyAsked;
    Ref<Text> privacyText;
    std::string consentMessageAccepted = "Great. We hope you enjoyyour personalized ad experience.";
    std::string consentMessageDisagreed = "Ad Networks won't collect your data through this app for "
                                          "personalized advertising. If you consent yo Ad "
                                          "Networks personalizing your advertising experience in a different "
                                          "app, we will still collect your data "
                                          "through that app.";
    Ref<GameObject> closeButton;
    Ref<GameObject> consentButtonsPanel;

    void Awake() override;
    void consent(bool val);
    void openUrl();
    void loadLevel();
    void cancel();
};

} // namespace gw
