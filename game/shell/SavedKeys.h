#pragma once
#include <string>
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"

namespace gw {

// Every saved key the game uses, declared once: its name, its kind and what it reads when absent.
struct IntKey {
    std::string_view name;
    int Get() const { return PlayerPrefs::GetInt(name, 0); }
    int Get(int whenAbsent) const { return PlayerPrefs::GetInt(name, whenAbsent); }
    void Set(int value) const { PlayerPrefs::SetInt(name, value); }
    bool Exists() const { return PlayerPrefs::HasKey(name); }
};

struct StringKey {
    std::string_view name;
    std::string Get() const { return PlayerPrefs::GetString(name, ""); }
    void Set(std::string_view value) const { PlayerPrefs::SetString(name, value); }
};

namespace SavedKeys {
inline constexpr IntKey Tank1{"Tank1"};             // unlocked missions, 1..44
inline constexpr IntKey coinsreward{"coinsreward"}; // coin balance
inline constexpr IntKey onfail{"onfail"};           // failure counter 1, 2, 3, 4, 0, ...
inline constexpr IntKey Rated{"Rated"};
inline constexpr IntKey RateSeen{"RateSeen"};
inline constexpr IntKey InventoryStoredToLoad{"InventoryStoredToLoad"};
inline constexpr IntKey snowscene{"snowscene"};   // 0: the opening cut scene is still due
inline constexpr IntKey Enviroment{"Enviroment"}; // space backdrop 0..3
inline constexpr IntKey selectedlevel{"selectedlevel"};
inline constexpr StringKey GameId{"GameId"};        // folder of the consent pictures
inline constexpr IntKey ConsentAd{"ConsentAd"};     // 1: the consent question was answered
inline constexpr IntKey ConsentTick{"ConsentTick"}; // 1: the box for personalised ads was ticked
inline constexpr IntKey result_gdpr{"result_gdpr"};
inline constexpr IntKey firstTime{"firstTime"};
inline constexpr IntKey Tank2{"Tank2"};
inline constexpr IntKey LevelOpen{"LevelOpen"};
inline constexpr IntKey Showing2XRewarded{"Showing2XRewarded"};
} // namespace SavedKeys

} // namespace gw
