#pragma once

#include <QString>

// The text of a button, menu item, tab or radio shown as it stands. Qt reads "&" in
// these texts as the mark of a shortcut letter ("Save && Quit" shows "Save & Quit"):
// a user's or a translation's own ampersands are doubled to stay ampersands.
//
// The menus of the menu bar, and the items they share with other menus, take their texts
// from the translation tables as Qt reads them: "&" before the letter that Alt (or the
// letter alone, in an open menu) chooses, "&&" for an ampersand. Such a text shown
// anywhere else, as a window's title, is read through withoutMnemonic.

namespace norvalle {

QString plainMenuText(const QString& text);

// A menu text as it reads: the mark of its letter taken out, "&&" an ampersand again.
QString withoutMnemonic(const QString& text);

} // namespace norvalle
