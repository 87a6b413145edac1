/*
 * Loads the resources group by group and stops at the first that fails, so the caller gets the
 * complete set or none.
 */
#include "app/shell/program/StartupChecks.hpp"

#include "core/base/Diagnostics.hpp"

#include <stdexcept>

namespace norvalle {

std::optional<StartupChecks> StartupChecks::load(const std::filesystem::path& resources,
                                                 const std::string& language) {
    // These two report what is broken themselves.
    auto presentation = StartupResources::load(resources);
    if (!presentation)
        return std::nullopt;
    // Needs the domains read above, so the presentation is moved from only afterwards.
    auto sync = SyncResources::load(resources, presentation->domains);
    if (!sync)
        return std::nullopt;
    // Only a std::runtime_error becomes a diagnostic and none here; an exception of another type
    // passes on to the caller.
    try {
        return StartupChecks{std::move(*presentation), std::move(*sync), SlotRules::load(resources),
                             FormRules::load(resources), ContentLibrary(resources, language)};
    } catch (const std::runtime_error& error) {
        Diagnostics::report("Startup", error.what());
        return std::nullopt;
    }
}

} // namespace norvalle
