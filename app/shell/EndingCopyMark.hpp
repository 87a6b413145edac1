#pragma once

// The mark of a copy that quit without waiting for its data folder's disk and lives on
// only until that disk answers: a name in the abstract socket namespace, bound for the
// rest of the process's life. It touches no file, so that a launch meanwhile reads it
// while the disk that holds the book (and its lock) does not answer.

#include <filesystem>

namespace norvalle::EndingCopyMark {

// Binds the mark of `dataFolder` (its path as spelled) and leaves it bound until the
// process is gone; false where it could not be.
bool raise(const std::filesystem::path& dataFolder);

// Whether a live process holds the mark of `dataFolder`: its name cannot be bound.
bool isRaised(const std::filesystem::path& dataFolder);

} // namespace norvalle::EndingCopyMark
