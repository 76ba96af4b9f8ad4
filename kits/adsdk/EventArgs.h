#pragma once

namespace gw {

// Arguments of an SDK event that carries nothing.
struct EventArgs {};

} // namespace gw
