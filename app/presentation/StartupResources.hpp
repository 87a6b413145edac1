#pragma once

#include "app/presentation/Domains.hpp"
#include "core/agenda/BlockDrawing.hpp"
#include "core/records/Category.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace norvalle {

// The built-in resources of the presentation, read and checked once at start-up.
struct StartupResources {
    Domains domains;
    BlockDrawing blocks;
    std::vector<OriginalCategory> categories;

    // Reads "domains.json", "blocks.json" and "categories.json" from the resource
    // folder. A broken "domains" or "blocks" resource is a corrupt install: one
    // diagnostic line names the file and the key, and the answer is none, on which the
    // start stops. Broken categories leave the built-in list empty and stop nothing.
    static std::optional<StartupResources> load(const std::filesystem::path& folder);
};

} // namespace norvalle
