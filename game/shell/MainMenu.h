#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace gw {

// The older main-menu component, kept on the menu beside Menu_Vorel: straight-to-selection play
// and continue, and an exit confirmation that hides the menu's buttons one by one.
class MainMenu : public Component {
  public:
    Ref<GameObject> exitClass;
    Ref<GameObject> exitClassObject;
    Ref<GameObject> dialogexit;
    Ref<GameObject> play;
    Ref<GameObject> ContinueBtn;
    Ref<GameObject> feedback;
    Ref<GameObject> exitbt;
    Ref<GameObject> playerobj1;
    AudioClip buttonSound;
    Ref<Text> gamename;

    static inline bool ads = false;
    static inline bool mainmenufirst = true;
    static inline bool adsalternative = true;

    void Play();
    void Continue();
    void Exit();
    void ButtonNo();
    void ButtonYes();
    void FeedBack();
    void moreapps();
    // Old menus still have a button bound to this; it has nothing left to do.
    void mopubrewardedvideo() {}

  private:
    void Click();
    void ShowMenuButtons(bool shown);
};

} // namespace gw
