#pragma once
#include <span>
#include <string_view>

#include "game/ads/AdmobGAEvents.h"

namespace gw {

// The ad manager's analytics hook. Every step reports an AdmobGAEvents value; a value that has a
// name in the analytics catalogue would reach the service through LogGAEvent, which sends
// nothing in this game. Stateless; callable from any thread.
struct AdmobGA_Helper {
    static void GA_Log(AdmobGAEvents log);
    static void LogGAEvent(std::string_view log);

    // The catalogue name `log` stands for; empty when it has none.
    static std::string_view CatalogueName(AdmobGAEvents log);
    // The whole catalogue of analytics event names, grouped by format.
    static std::span<const std::string_view> Catalogue();
};

} // namespace gw
