#pragma once

#include "core/base/RawValue.hpp"

namespace norvalle {

// What dropping a thing on the side panel does.
enum class PanelDrop {
    cancelAppointment, // cancel the booked appointment
    unplanMoment,      // remove the task's planned moment (the same engine action)
    notDone,           // say that the completion did not happen
};

template <> struct RawValues<PanelDrop> {
    static constexpr std::string_view name = "PanelDrop";
    static constexpr std::array<std::string_view, 3> texts = {"cancelAppointment", "unplanMoment",
                                                              "notDone"};
};

} // namespace norvalle
