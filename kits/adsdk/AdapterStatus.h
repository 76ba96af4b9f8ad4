#pragma once
#include <string>

namespace gw {

enum class AdapterState { NotReady = 0, Ready = 1 };

// How one mediation adapter came out of the SDK's initialisation.
struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
};

} // namespace gw
