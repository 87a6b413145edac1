/*
 * Loads the start-up resources as one unit, turning a BrokenResource exception into a diagnostic
 * and an empty answer.
 */
#include "app/presentation/StartupResources.hpp"

#include "app/presentation/BlockResource.hpp"
#include "app/presentation/BrokenResource.hpp"
#include "app/presentation/CategoryStyles.hpp"
#include "core/base/Diagnostics.hpp"

namespace norvalle {

std::optional<StartupResources> StartupResources::load(const std::filesystem::path& folder) {
    try {
        // The loaders run in the written order, so the first one to throw is the one reported and
        // the rest are not read.
        return StartupResources{Domains::load(folder / "domains.json"),
                                loadBlockDrawing(folder / "blocks.json"),
                                loadOriginalCategories(folder / "categories.json")};
    } catch (const BrokenResource& broken) {
        Diagnostics::report("Resources", broken.what());
        return std::nullopt;
    }
}

} // namespace norvalle
