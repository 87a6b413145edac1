/*
 * Loads the built-in font files from memory into Qt's font database and passes over those that
 * can't be loaded.
 */
#include "app/presentation/gui/Fonts.hpp"

#include "app/presentation/BrokenResource.hpp"
#include "app/presentation/ResourceFile.hpp"

#include <QFontDatabase>
#include <QString>
#include <array>
#include <set>
#include <string>

namespace norvalle {
namespace {

// Registers one font file; false when it is missing, does not read or is no font.
bool registerFont(const std::filesystem::path& file, const std::string& name) {
    try {
        const std::optional<std::string> bytes = ResourceFile::read(file, name);
        // Qt gives -1 for data it can't load as a font.
        return bytes &&
               QFontDatabase::addApplicationFontFromData(QByteArray::fromStdString(*bytes)) >= 0;
    } catch (const BrokenResource&) {
        return false;
    }
}

} // namespace

void registerFonts(const std::filesystem::path& resourceFolder) {
    static const std::array<const char*, 2> files{"BricolageGrotesque.ttf", "Caveat.ttf"};
    // Holds file names alone, so a later call with another folder doesn't load the same font
    // twice.
    static std::set<std::string> registered;
    for (const char* name : files) {
        if (registered.contains(name)) {
            continue;
        }
        if (registerFont(resourceFolder / "fonts" / name, name)) {
            // Only a success is remembered: a file that failed is tried again on the next call.
            registered.insert(name);
        }
    }
}

} // namespace norvalle
