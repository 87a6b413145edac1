#pragma once

#include <filesystem>

namespace norvalle {

// Registers the two built-in font families for this process from the resource
// folder's fonts/: "BricolageGrotesque.ttf" (family "Bricolage Grotesque", display
// titles) and "Caveat.ttf" (family "Caveat", hand-written notes), in that order. A
// file that is missing or that Qt refuses is skipped without a message (the views
// then get the fallback font); a file already registered by an earlier call is not
// registered again. Needs a QGuiApplication; call on the interface thread.
void registerFonts(const std::filesystem::path& resourceFolder);

} // namespace norvalle
