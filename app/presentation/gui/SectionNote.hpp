#pragma once

#include "app/presentation/gui/PlainLabel.hpp"

// The footnote under a section of a settings tab: caption font, secondary colour,
// wrapped to its full height.

namespace norvalle {

struct ViewEnvironment;

class SectionNote final : public PlainLabel {
public:
    SectionNote(const QString& text, const ViewEnvironment& environment, QWidget* parent = nullptr);
};

} // namespace norvalle
