/*
 * Splits on the saved ConsentAd key: a non-zero value goes straight to the splash and its timer,
 * while zero loads the consent pages and waits for a button. LoadImage runs once per picture as
 * its own coroutine and leaves the result in one of three slots, which PictureOf searches by
 * panel. The buttons switch between the two pages, and Okbutton turns the visible page into saved
 * keys before starting the same timer that Start uses.
 */
#include "game/ads/AdsConsentFirstController.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/ads/StreamingFile.h"
#include "game/shell/SavedKeys.h"

namespace gw {

GW_COMPONENT(AdsConsentFirstController) {
    t.field("consentad_untickpanel", &AdsConsentFirstController::consentad_untickpanel)
        .field("consenttad_tickpanel", &AdsConsentFirstController::consenttad_tickpanel)
        .field("UserSplash", &AdsConsentFirstController::UserSplash)
        .field("PrivacyLink", &AdsConsentFirstController::PrivacyLink)
        .field("imagePath1", &AdsConsentFirstController::imagePath1)
        .field("imagePath2", &AdsConsentFirstController::imagePath2)
        .op("On_tickbutton", &AdsConsentFirstController::On_tickbutton)
        .op("On_Untickbutton", &AdsConsentFirstController::On_Untickbutton)
        .op("Okbutton", &AdsConsentFirstController::Okbutton)
        .op("On_withdraw", &AdsConsentFirstController::On_withdraw)
        .op("On_consentokMainbutton", &AdsConsentFirstController::On_consentokMainbutton)
        .op("PrivacyOpen", &AdsConsentFirstController::PrivacyOpen);
}

GW_STATIC_HOLDER(AdsConsentFirstController) {
    h.field("firstcount", &AdsConsentFirstController::firstcount);
}

namespace {
constexpr const char* kSplash = "UserSplash.jpg";
constexpr const char* kConsent1 = "ConsentS1.jpg";
constexpr const char* kConsent2 = "ConsentS2.jpg";
// A path that must not be read: the saved GameId tried to leave the streaming folder.
constexpr const char* kRefused = "";
constexpr double kSplashSeconds = 5.0;

// A panel that is not bound is skipped, so callers need no null test of their own.
void SetActive(const Ref<GameObject>& o, bool value) {
    if (o) o->SetActive(value);
}
} // namespace

void AdsConsentFirstController::Start() {
    // Non-zero means the question was answered, not that the answer was yes; the choice itself is
    // in ConsentTick.
    if (SavedKeys::ConsentAd.Get() != 0) {
        SetActive(consentad_untickpanel, false);
        LoadSplashImage();
        StartCoroutine(WaitForMainMenu());
    } else {
        LoadSplashImage();
        LoadFirstConsentImage();
        LoadSecondConsentImage();
    }
    Time::timeScale = 1.0f;
}

// <streaming>/<GameId><file>, with the file scheme every platform but Android uses. The GameId
// comes from the saved keys, so a value that would leave the folder yields no path at all.
std::string AdsConsentFirstController::ImagePath(const char* file) const {
    // Read once, so the value that is checked is also the value that goes into the path.
    const std::string gameId = SavedKeys::GameId.Get();
    if (!StreamingFile::IsSafeName(gameId)) return kRefused;
    // No separator goes between GameId and file: a GameId of "abc" with "UserSplash.jpg" ends in
    // "/abcUserSplash.jpg".
    return "file:///" + Application::streamingAssetsPath().string() + "/" + gameId + file;
}

// Sprites are named by their file below the streaming folder.
std::string AdsConsentFirstController::SpriteName(const char* file) const {
    // GameId is not checked here, because LoadImage uses the name only after a picture was read
    // and decoded, which a refused path does not reach.
    return SavedKeys::GameId.Get() + file;
}

void AdsConsentFirstController::LoadSplashImage() {
    imagePath2 = ImagePath(kSplash);
    // LoadImage takes its strings by value, so the coroutine keeps its own path when
    // LoadSecondConsentImage later overwrites imagePath2.
    StartCoroutine(LoadImage(imagePath2, SpriteName(kSplash), UserSplash, false));
}

void AdsConsentFirstController::LoadFirstConsentImage() {
    // Hides the splash at once, without waiting for the consent picture; Okbutton brings it back.
    SetActive(UserSplash, false);
    imagePath1 = ImagePath(kConsent1);
    StartCoroutine(LoadImage(imagePath1, SpriteName(kConsent1), consentad_untickpanel, true));
}

void AdsConsentFirstController::LoadSecondConsentImage() {
    imagePath2 = ImagePath(kConsent2);
    StartCoroutine(LoadImage(imagePath2, SpriteName(kConsent2), consenttad_tickpanel, false));
}

Coroutine AdsConsentFirstController::LoadImage(std::string path, std::string spriteName,
                                               Ref<GameObject> panel, bool firstConsentImage) {
    std::string error;
    std::optional<std::vector<unsigned char>> bytes;
    if (path == kRefused)
        error = ": the saved GameId leaves the streaming folder";
    else
        bytes = StreamingFile::Read(path, error);
    co_await NextFrame{}; // a request answers no sooner than the next frame
    // Stays empty after a failed read as well as a failed decode, so one test below covers both
    // and the error text tells them apart.
    std::optional<ConsentPicture> picture;
    if (bytes) {
        picture = ConsentPicture::Decode(*bytes);
        if (!picture) error = ": the file is not a picture";
    }
    if (!picture) {
        // A failure is only logged: the panel keeps its current sprite and its slot is not
        // touched.
        Debug::Log("filenotfound" + error);
    } else if (panel) {
        if (auto* image = panel->GetComponent<Image>()) {
            image->set_enabled(true);
            image->sprite = spriteName;
        }
        // The panel decides the slot, and whatever is neither the splash nor the unticked page
        // falls to tick_. The slot is filled even if the panel has no Image component.
        std::optional<Loaded>& slot =
            panel == UserSplash ? splash_ : (panel == consentad_untickpanel ? untick_ : tick_);
        slot = Loaded{panel, std::move(*picture)};
    }
    // Outside the success branch, so the question still appears when its picture is missing.
    // ConsentAd is read again because a button may have set it during the wait, and the page must
    // not reopen over the splash.
    if (firstConsentImage && SavedKeys::ConsentAd.Get() == 0) SetActive(consentad_untickpanel, true);
}

Coroutine AdsConsentFirstController::WaitForMainMenu() {
    co_await WaitForSeconds{static_cast<float>(kSplashSeconds)};
    SceneManager::LoadScene(1);
}

// The pointer leads into this component's own slot, so it must not outlive the component; null
// means no picture was stored for that panel.
const ConsentPicture* AdsConsentFirstController::PictureOf(const GameObject* panel) const {
    for (const auto* slot : {&splash_, &untick_, &tick_})
        if (*slot && (*slot)->panel.get() == panel) return &(*slot)->picture;
    return nullptr;
}

// Nothing is saved here: until OK, the choice exists only as which page is active.
void AdsConsentFirstController::On_tickbutton() {
    SetActive(consenttad_tickpanel, true);
    SetActive(consentad_untickpanel, false);
}

void AdsConsentFirstController::On_Untickbutton() {
    SetActive(consenttad_tickpanel, false);
    SetActive(consentad_untickpanel, true);
}

// The answer is the page on screen at OK: the ticked page agrees to personalised ads.
void AdsConsentFirstController::Okbutton() {
    // Must come before the pages are hidden below, or activeSelf() would be false and every answer
    // would be saved as 0. An unbound ticked page also counts as 0.
    SavedKeys::ConsentTick.Set(consenttad_tickpanel && consenttad_tickpanel->activeSelf() ? 1 : 0);
    SetActive(UserSplash, true);
    SetActive(consentad_untickpanel, false);
    SetActive(consenttad_tickpanel, false);
    SavedKeys::ConsentAd.Set(1);
    StartCoroutine(WaitForMainMenu());
}

// Withdrawing takes back the agreement to personalised ads as well.
void AdsConsentFirstController::On_withdraw() {
    // A zero ConsentAd makes the next Start ask the question again.
    SavedKeys::ConsentAd.Set(0);
    SavedKeys::ConsentTick.Set(0);
}

void AdsConsentFirstController::On_consentokMainbutton() {
    // Leaves ConsentTick as it is, so after On_withdraw it remains 0.
    SavedKeys::ConsentAd.Set(1);
}

void AdsConsentFirstController::PrivacyOpen() {
    Application::OpenURL(PrivacyLink);
}

} // namespace gw
