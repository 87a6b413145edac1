#pragma once

// Long texts for the tests, made of one piece written again and again.

#include <string>

namespace norvalle {

// `text` written `times` times, one after the other.
inline std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

} // namespace norvalle
