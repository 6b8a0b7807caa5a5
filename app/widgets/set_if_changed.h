#pragma once

#include <utility>

namespace kestrova {

// Stores the value when it differs from the one held: true when it did, so that the caller
// tells who shows it.
template <typename T, typename U>
bool setIfChanged(T& held, U&& value) {
    if (held == value) return false;
    held = std::forward<U>(value);
    return true;
}

}  // namespace kestrova
