/*
 * Builds a word-wrapped label and ties its caption font and secondary colour to the given
 * environment.
 */
#include "app/presentation/gui/SectionNote.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

namespace norvalle {

SectionNote::SectionNote(const QString& text, const ViewEnvironment& environment, QWidget* parent)
    : PlainLabel(text, parent) {
    setWordWrap(true);
    followFont(*this, environment, TextStyle::caption);
    followTextColor(*this, environment, secondaryTextColor);
    // Minimum makes the hinted height a floor, so a layout cannot squeeze the wrapped lines.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

} // namespace norvalle
