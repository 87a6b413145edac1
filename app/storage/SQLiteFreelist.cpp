/*
 * Follows a chain of freelist trunk pages through the image and gathers the numbers of trunks and
 * leaves in one set. Leaf pages themselves are not read, and a broken chain ends the walk without
 * an error.
 */
#include "app/storage/SQLiteFreelist.hpp"

#include "app/storage/SQLiteBytes.hpp"

namespace norvalle {
namespace {

// A trunk page: the next trunk (0 on the last), the number of leaves it lists, then the
// leaves, four bytes each.
constexpr std::size_t nextTrunkAt = 0;
constexpr std::size_t leafCountAt = 4;
constexpr std::size_t leavesAt = 8;
constexpr std::size_t leafNumberSize = 4;

} // namespace

std::unordered_set<std::uint32_t> sqliteFreePages(const SQLiteFileImage& image,
                                                  std::uint32_t firstTrunk) {
    std::unordered_set<std::uint32_t> free;
    std::unordered_set<std::uint32_t> trunks;
    // Trunks have a set of their own, so a page already listed as a leaf can still be followed as
    // a trunk.
    for (auto trunk = firstTrunk; trunk != 0 && trunks.insert(trunk).second;) {
        const auto page = image.page(trunk);
        if (!page)
            break;
        free.insert(trunk);
        const SQLiteBytes usable = SQLiteBytes(*page).first(image.usableSize());
        const auto leafCount = *readSQLiteBigEndian(usable, leafCountAt, leafNumberSize);
        // With 4096 usable bytes, (4096 - 8) / 4 = 1022 leaves fit; this bound keeps the leaf
        // reads inside the page.
        if (leafCount > (usable.size() - leavesAt) / leafNumberSize)
            break;
        for (std::size_t i = 0; i < leafCount; ++i) {
            const auto leaf =
                *readSQLiteBigEndian(usable, leavesAt + i * leafNumberSize, leafNumberSize);
            if (leaf != 0 && leaf <= image.pageCount())
                free.insert(static_cast<std::uint32_t>(leaf));
        }
        trunk =
            static_cast<std::uint32_t>(*readSQLiteBigEndian(usable, nextTrunkAt, leafNumberSize));
    }
    return free;
}

} // namespace norvalle
