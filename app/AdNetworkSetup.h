#pragma once
#include <string>

#include "app/Options.h"

namespace gw {

// Wires the simulated ad network into a run: the script's "ad" and "analytics" commands and the
// network profile given with --ads-network.
void RegisterAdScriptVerb();
// Returns 3 (bad data) with a message naming the file, path and reason, or 0. A headless run's
// connectivity check then answers what the profile says, without asking any web page; a window
// run's asks the settings' address.
int LoadAdNetworkProfile(const Options& options, std::string& error);

} // namespace gw
