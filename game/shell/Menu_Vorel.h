#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

// The main menu: play (through the loading overlay), continue, the exit confirmation and the three
// web pages.
class Menu_Vorel : public Component {
  public:
    Ref<GameObject> dialogexit;
    Ref<GameObject> mainmenu;
    AudioClip buttonSound;
    Ref<GameObject> Loading;

    static constexpr float kPlayDelay = 5.0f;

    void Play();
    void loadlevel();
    void Continue();
    void FeedBack();
    void Exit();
    void ButtonYes();
    void ButtonNo();
    void moreapps();
    void rateus();

  private:
    void Click();
};

} // namespace gw
