#pragma once

#include <QPixmap>
#include <filesystem>

// The program's icon as the sidebar and the About panel draw it: the shipped "AppIcon"
// illustration, else the application's own icon (the icon theme's). Run from its build
// folder the program finds no icon in the theme; the shipped one is always there.

namespace norvalle {

// `side` pixels square at the screen's pixel `ratio`.
QPixmap appIconPicture(const std::filesystem::path& resourceFolder, int side, double ratio);

} // namespace norvalle
