#pragma once

// The built-in resources the program cannot start without, read and checked once.

#include "app/content/CountryData.hpp"
#include "app/content/SlotRules.hpp"
#include "app/editor/FormRules.hpp"
#include "app/presentation/StartupResources.hpp"
#include "app/sync/SyncResources.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace norvalle {

struct StartupChecks {
    StartupResources presentation;
    SyncResources sync;
    SlotRules slotRules;
    FormRules formRules;
    ContentLibrary content;

    // None, after one diagnostic line naming what is broken, when a resource is missing
    // or malformed: the install is corrupt and the program must not start.
    static std::optional<StartupChecks> load(const std::filesystem::path& resources,
                                             const std::string& language);
};

} // namespace norvalle
