#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/ads/ConsentPicture.h"

namespace gw {

class GameObject;

// The first screen: asks once for consent to personalised ads (saved as "ConsentAd"), shows the
// splash for 5 s and loads the main menu. Its three pictures are JPEG files read at run time from
// <streaming>/<saved GameId><file>.
class AdsConsentFirstController : public Component {
  public:
    Ref<GameObject> consentad_untickpanel;
    Ref<GameObject> consenttad_tickpanel;
    Ref<GameObject> UserSplash;
    std::string PrivacyLink;
    static inline int firstcount = 0;
    std::string imagePath1;
    std::string imagePath2;

    void Start() override;

    void On_tickbutton();
    void On_Untickbutton();
    void Okbutton();
    void On_withdraw();
    void On_consentokMainbutton();
    void PrivacyOpen();

    // The picture each panel received, if its file loaded.
    const ConsentPicture* PictureOf(const GameObject* panel) const;

  private:
    struct Loaded {
        Ref<GameObject> panel;
        ConsentPicture picture;
    };

    std::string ImagePath(const char* file) const;
    std::string SpriteName(const char* file) const;
    void LoadSplashImage();
    void LoadFirstConsentImage();
    void LoadSecondConsentImage();
    Coroutine LoadImage(std::string path, std::string spriteName, Ref<GameObject> panel,
                        bool firstConsentImage);
    Coroutine WaitForMainMenu();

    std::optional<Loaded> splash_, untick_, tick_;
};

} // namespace gw
