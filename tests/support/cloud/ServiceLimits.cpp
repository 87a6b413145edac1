/*
 * Reads the x-limits object of the cloud.openapi.json resource and turns six of its entries into a
 * ServiceLimits, throwing std::runtime_error when the file cannot be opened or an entry is not an
 * integer.
 */
#include "tests/support/cloud/ServiceLimits.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace norvalle::testing {

ServiceLimits ServiceLimits::described() {
    const std::filesystem::path file =
        std::filesystem::path(NORVALLE_RESOURCE_DIR) / "cloud.openapi.json";
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("ServiceLimits: cannot read " + file.string());
    }
    // Malformed JSON, or a missing info or x-limits key, throws the JSON library's own exception
    // here.
    const nlohmann::json limits = nlohmann::json::parse(in).at("info").at("x-limits");
    const auto limit = [&](const char* name) {
        const nlohmann::json& value = limits.at(name);
        if (!value.is_number_integer()) {
            throw std::runtime_error(std::string("ServiceLimits: ") + name +
                                     " is not a whole number");
        }
        return value.get<std::int64_t>();
    };
    // The values are positional, so their order must follow the field order of ServiceLimits.
    return ServiceLimits{limit("codeTtlMinutes"),    limit("passwordMinLength"),
                         limit("passwordMaxLength"), limit("accountDeletionDelayDays"),
                         limit("maxBatchBytes"),     limit("maxSnapshotBytes")};
}

} // namespace norvalle::testing
