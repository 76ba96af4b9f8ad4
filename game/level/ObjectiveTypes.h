#pragma once

namespace gw {

// Only Kill objectives count reports down; the others advance on an explicit progress report.
enum class ObjectiveTypes { Secure = 0, Kill = 1, Rescue = 2 };

} // namespace gw
