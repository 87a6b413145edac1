#pragma once

// Pointers sorted into numbered groups, every group a slice of one shared array. Filling
// the groups from a walk over records costs two passes over small arrays and no
// allocation per group; a group that outgrows its slice under an edit moves to the end
// of the array, and the array is packed again once more of it lies unused than in use.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace norvalle {

template <class T> class ThingIndexGroups {
public:
    using Group = std::uint32_t;

    // Replaces every group: `groupCount` groups, each holding, in walk order, the
    // pointers at the positions where `groupOf` names it. Both walks are as long, and
    // every group named is below `groupCount`.
    void fill(std::size_t groupCount, std::span<const Group> groupOf,
              std::span<const T* const> walk) {
        slices_.assign(groupCount, Slice{});
        for (const Group group : groupOf)
            ++slices_[group].size;
        std::uint32_t begin = 0;
        for (Slice& slice : slices_) {
            slice.begin = begin;
            slice.capacity = slice.size;
            begin += slice.size;
            slice.size = 0;
        }
        pointers_.resize(walk.size());
        for (std::size_t position = 0; position < walk.size(); ++position) {
            Slice& slice = slices_[groupOf[position]];
            pointers_[slice.begin + slice.size++] = walk[position];
        }
        unused_ = 0;
    }

    // Adds an empty group, numbered after the others.
    void addGroup() { slices_.push_back(Slice{}); }

    // The pointers of `group`; empty for a group not added.
    std::span<const T* const> operator[](Group group) const {
        if (group >= slices_.size())
            return {};
        const Slice& slice = slices_[group];
        return {pointers_.data() + slice.begin, slice.size};
    }
    // The same, to be reordered in place.
    std::span<const T*> reorderable(Group group) {
        const Slice& slice = slices_[group];
        return {pointers_.data() + slice.begin, slice.size};
    }

    // Takes `pointer` out of `group`, keeping the order of the others; nothing when the
    // group does not hold it.
    void erase(Group group, const T* pointer) {
        Slice& slice = slices_[group];
        const auto first = pointers_.begin() + slice.begin;
        const auto last = first + slice.size;
        if (const auto found = std::find(first, last, pointer); found != last) {
            std::move(found + 1, last, found);
            --slice.size;
        }
    }

    // Puts `pointer` into `group` before its `position`-th pointer (at most its size).
    void insert(Group group, std::size_t position, const T* pointer) {
        if (slices_[group].size == slices_[group].capacity)
            moveToEnd(group);
        Slice& slice = slices_[group];
        const auto first = pointers_.begin() + slice.begin;
        std::move_backward(first + static_cast<std::ptrdiff_t>(position), first + slice.size,
                           first + slice.size + 1);
        first[static_cast<std::ptrdiff_t>(position)] = pointer;
        ++slice.size;
    }

private:
    struct Slice {
        std::uint32_t begin = 0;
        std::uint32_t size = 0;
        std::uint32_t capacity = 0;
    };

    // Gives `group` a slice of twice its size (at least four) at the end of the array.
    void moveToEnd(Group group) {
        if (unused_ > pointers_.size() - unused_)
            pack();
        Slice& slice = slices_[group];
        const auto begin = static_cast<std::uint32_t>(pointers_.size());
        const std::uint32_t capacity = std::max<std::uint32_t>(4, 2 * slice.size);
        pointers_.resize(pointers_.size() + capacity);
        std::copy_n(pointers_.begin() + slice.begin, slice.size, pointers_.begin() + begin);
        unused_ += slice.capacity;
        slice.begin = begin;
        slice.capacity = capacity;
    }

    // Leaves no room between the groups' slices.
    void pack() {
        std::vector<const T*> packed;
        packed.reserve(pointers_.size() - unused_);
        for (Slice& slice : slices_) {
            const auto begin = static_cast<std::uint32_t>(packed.size());
            packed.insert(packed.end(), pointers_.begin() + slice.begin,
                          pointers_.begin() + slice.begin + slice.size);
            slice.begin = begin;
            slice.capacity = slice.size;
        }
        pointers_ = std::move(packed);
        unused_ = 0;
    }

    std::vector<const T*> pointers_;
    std::vector<Slice> slices_;
    // Slots of the array in no group's slice.
    std::size_t unused_ = 0;
};

} // namespace norvalle
