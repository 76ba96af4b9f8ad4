/*
 * Lists the results a dependency check can end in and gives each one's name as text.
 */
#pragma once
#include <string>

namespace gw {

// Outcome of the analytics service's dependency check.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};

inline std::string ToString(DependencyStatus s) {
    switch (s) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as 9 cast to the enum.
    return "UnavailableOther";
}

} // namespace gw
