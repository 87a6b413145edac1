/*
 * Sets a note's text small, wrapped and in the secondary colour. Its vertical policy makes the
 * size hint the least height, so a layout may stretch the note but not squeeze it.
 */
#include "app/shell/SectionNote.hpp"

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/ShellLook.hpp"

namespace norvalle {

SectionNote::SectionNote(const QString& text, const ViewEnvironment& environment, QWidget* parent)
    : PlainLabel(text, parent) {
    setWordWrap(true);
    setFont(environment.type.font(TextStyle::caption));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, secondaryTextColor(environment));
    setPalette(palette);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

} // namespace norvalle
