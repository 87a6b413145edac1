#pragma once

#include <memory>

// Whether two shared values are equal: the same one, or both held and equal, so that
// records sharing what they show with a listing compare by what they show.
namespace norvalle {

template <class T>
bool sameSharedValue(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
    return a == b || (a && b && *a == *b);
}

} // namespace norvalle
