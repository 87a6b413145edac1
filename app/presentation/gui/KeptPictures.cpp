// Pictures kept by what they show, least recently used dropped first.
#include "app/presentation/gui/KeptPictures.hpp"

#include <algorithm>
#include <iterator>

namespace norvalle {
namespace {

std::size_t pictureBytes(const QImage& picture) {
    return static_cast<std::size_t>(std::max<qsizetype>(0, picture.sizeInBytes()));
}

} // namespace

const QImage* KeptPictures::find(std::string_view key) {
    const auto found = byKey_.find(key);
    if (found == byKey_.end())
        return nullptr;
    // splice relinks the element without moving it, so the map's iterator and key view stay valid.
    used_.splice(used_.begin(), used_, found->second);
    return &found->second->picture;
}

void KeptPictures::keep(std::string key, QImage picture) {
    // The old picture goes even when the new one then proves too large to keep.
    if (const auto found = byKey_.find(key); found != byKey_.end())
        drop(found->second);
    const std::size_t size = pictureBytes(picture);
    if (size > budget_)
        return;
    // With 60 and 30 kept of 100, a picture of 40 drops the older one. As size is within the
    // budget, the loop ends at the latest when the list is empty.
    while (bytes_ + size > budget_)
        drop(std::prev(used_.end()));
    used_.push_front({std::move(key), std::move(picture)});
    byKey_.emplace(used_.front().key, used_.begin());
    bytes_ += size;
}

void KeptPictures::clear() {
    byKey_.clear();
    used_.clear();
    bytes_ = 0;
}

void KeptPictures::drop(std::list<Kept>::iterator kept) {
    bytes_ -= pictureBytes(kept->picture);
    // The map entry goes before the list element that owns the text of its key.
    byKey_.erase(kept->key);
    used_.erase(kept);
}

} // namespace norvalle
