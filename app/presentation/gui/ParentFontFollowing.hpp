#pragma once

// Keeping a widget styled by a style sheet of its own in its parent's font. Qt hands a
// parent's new font only to the children styled as the parent is: a widget with a sheet
// of its own, under a parent without one, keeps the font it was made with until it is
// polished again, and one never shown yet (on a tab not opened) is not polished at all.

class QWidget;

namespace norvalle {

// Gives `widget` its parent's font each time that font changes, and its new parent's
// when it moves, while it lives.
void followParentFont(QWidget& widget);

} // namespace norvalle
