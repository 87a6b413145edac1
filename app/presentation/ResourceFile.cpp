/*
 * Translates the outcome of a size-limited file read into bytes, nothing or an exception, so that
 * callers can tell an absent resource from a broken one.
 */
#include "app/presentation/ResourceFile.hpp"

#include "app/presentation/BrokenResource.hpp"
#include "app/storage/WholeFile.hpp"

namespace norvalle::ResourceFile {

std::optional<std::string> read(const std::filesystem::path& path, const std::string& name) {
    WholeFile whole = WholeFile::read(path, maximumSize);
    switch (whole.outcome) {
    case WholeFile::Outcome::read:
        return std::move(whole.bytes);
    case WholeFile::Outcome::absent:
        return std::nullopt;
    case WholeFile::Outcome::refused:
    case WholeFile::Outcome::unreadable:
        break;
    }
    // The key stays empty because the fault lies with the file as a whole.
    throw BrokenResource(name, {}, whole.problem);
}

} // namespace norvalle::ResourceFile
