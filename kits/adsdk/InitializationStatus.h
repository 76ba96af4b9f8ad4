#pragma once
#include <string>
#include <utility>
#include <vector>

#include "kits/adsdk/AdapterStatus.h"

namespace gw {

// The adapter status map handed to the initialisation-complete callback, in the SDK's own order
// (adapter class name, status).
class InitializationStatus {
  public:
    using Entry = std::pair<std::string, AdapterStatus>;
    explicit InitializationStatus(std::vector<Entry> adapters) : adapters_(std::move(adapters)) {}
    const std::vector<Entry>& getAdapterStatusMap() const { return adapters_; }

  private:
    std::vector<Entry> adapters_;
};

} // namespace gw
