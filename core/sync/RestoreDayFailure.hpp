#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace norvalle::Restore {

// Why an earlier day cannot be read: a document of the day is of a newer format than
// the reader accepts, or a document cannot be used at all. Equal and hashed by case.
class DayFailure : public std::runtime_error {
public:
    enum class Kind { newerFormat, unreadable };

    explicit DayFailure(Kind kind)
        : std::runtime_error(kind == Kind::newerFormat
                                 ? "a document of the day is of a newer format"
                                 : "a document of the day cannot be read"),
          kind_(kind) {}

    static DayFailure newerFormat() { return DayFailure(Kind::newerFormat); }
    static DayFailure unreadable() { return DayFailure(Kind::unreadable); }

    Kind kind() const { return kind_; }

    friend bool operator==(const DayFailure& a, const DayFailure& b) { return a.kind_ == b.kind_; }

private:
    Kind kind_;
};

} // namespace norvalle::Restore

template <> struct std::hash<norvalle::Restore::DayFailure> {
    std::size_t operator()(const norvalle::Restore::DayFailure& failure) const {
        return std::hash<int>()(static_cast<int>(failure.kind()));
    }
};
