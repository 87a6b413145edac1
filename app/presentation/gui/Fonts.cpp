#include "app/presentation/gui/Fonts.hpp"

#include <QFontDatabase>
#include <QString>
#include <array>
#include <set>
#include <string>

namespace norvalle {

void registerFonts(const std::filesystem::path& resourceFolder) {
    static const std::array<const char*, 2> files{"BricolageGrotesque.ttf", "Caveat.ttf"};
    static std::set<std::string> registered;
    for (const char* name : files) {
        if (registered.contains(name)) {
            continue;
        }
        const auto file = resourceFolder / "fonts" / name;
        if (QFontDatabase::addApplicationFont(QString::fromStdString(file.string())) >= 0) {
            registered.insert(name);
        }
    }
}

} // namespace norvalle
