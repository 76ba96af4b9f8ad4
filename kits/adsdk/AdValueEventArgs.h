#pragma once
#include <cstdint>
#include <string>

namespace gw {

// A paid event: what the network paid for an ad interaction, in micros of the currency.
struct AdValueEventArgs {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

} // namespace gw
