/*
 * Builds the core's errors from a case and the rejected text, composing the message once at
 * construction so that `what` can return a pointer that lives as long as the error.
 */
#include "core/base/CoreError.hpp"

#include <utility>

namespace norvalle {
namespace {

const char* caseName(CoreError::Case kind) {
    switch (kind) {
    case CoreError::Case::invalidDate:
        return "invalid date";
    case CoreError::Case::invalidDuration:
        return "invalid duration";
    case CoreError::Case::invalidSetting:
        return "invalid setting";
    }
    return "invalid value";
}

} // namespace

// `message` must read the member, since the parameter has been moved from; this relies on `text`
// being declared before `message`.
CoreError::CoreError(Case kind, std::string text)
    : kind(kind), text(std::move(text)), message(std::string(caseName(kind)) + ": " + this->text) {}

CoreError CoreError::invalidDate(std::string text) {
    return {Case::invalidDate, std::move(text)};
}

CoreError CoreError::invalidDuration(std::string text) {
    return {Case::invalidDuration, std::move(text)};
}

CoreError CoreError::invalidSetting(std::string text) {
    return {Case::invalidSetting, std::move(text)};
}

const char* CoreError::what() const noexcept {
    return message.c_str();
}

} // namespace norvalle
