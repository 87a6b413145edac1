#pragma once

#include <QString>

// The text of a button, menu item, tab or radio shown as it stands. Qt reads "&" in
// these texts as the mark of a shortcut letter ("Save && Quit" shows "Save & Quit"):
// a user's or a translation's own ampersands are doubled to stay ampersands.

namespace norvalle {

QString plainMenuText(const QString& text);

} // namespace norvalle
