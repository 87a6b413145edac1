// The types sheet's rows and what its Done stores.
#include "app/editor/TypesSheetState.hpp"

#include "app/presentation/CategoryStyles.hpp"
#include "app/services/NewUuid.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Searches from both ends for the first byte that is not blank; base() turns the reverse position
// into the one just past it, so " Boat " gives "Boat". In an all-blank text the two ends cross
// (first is the end, last the beginning), which the final check turns into an empty string. The
// unsigned char parameter matters: std::isspace is undefined for the negative values that bytes of
// non-ASCII text can have.
std::string trimmedOfSpace(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

// Keeps a reference to the styles, not a copy, so they must outlive this object; save() reads them
// again.
TypesSheetState::TypesSheetState(const CategoryStyles& styles, std::string addPlaceholder,
                                 std::function<std::string()> newId)
    : styles_(styles), addPlaceholder_(std::move(addPlaceholder)), newId_(std::move(newId)) {
    std::int64_t position = 0;
    for (const CategoryStyles::Style& style : styles_.all()) {
        TypeDraft draft;
        draft.id = style.id;
        draft.isOriginal = style.isOriginal;
        draft.label = style.isOriginal ? style.name : style.customLabel.value_or("");
        draft.color = style.colorKey;
        draft.placeholder = style.isOriginal ? styles_.builtInLabel(style.id) : addPlaceholder_;
        // Rows are numbered 0, 1, 2 by their place in the list, whatever order value was stored
        // before.
        draft.sortOrder = position++;
        drafts_.push_back(std::move(draft));
    }
    // Taken after the renumbering, so that save() finds a row changed only when the user changed
    // it.
    opened_ = drafts_;
}

// The pointer goes into drafts_ and is good only until a row is added or removed.
TypeDraft* TypesSheetState::find(const std::string& id) {
    const auto found = std::find_if(drafts_.begin(), drafts_.end(),
                                    [&](const TypeDraft& draft) { return draft.id == id; });
    return found == drafts_.end() ? nullptr : &*found;
}

void TypesSheetState::setLabel(const std::string& id, std::string label) {
    if (TypeDraft* draft = find(id))
        draft->label = std::move(label);
}

void TypesSheetState::setColor(const std::string& id, std::string color) {
    if (TypeDraft* draft = find(id))
        draft->color = std::move(color);
}

std::string TypesSheetState::add() {
    std::string color(paletteKeys.front());
    // With rows in paletteTeal and paletteBlue, the new type gets paletteOchre, the first key no
    // row has.
    for (const std::string_view key : paletteKeys)
        if (std::none_of(drafts_.begin(), drafts_.end(),
                         [&](const TypeDraft& draft) { return draft.color == key; })) {
            color = key;
            break;
        }
    // One more than the largest order, not the row count: after rows 0, 1, 2 lose row 1, the count
    // 2 would collide with the last row, while this gives 3.
    std::int64_t sortOrder = 1;
    if (!drafts_.empty())
        sortOrder = std::max_element(drafts_.begin(), drafts_.end(),
                                     [](const TypeDraft& a, const TypeDraft& b) {
                                         return a.sortOrder < b.sortOrder;
                                     })
                        ->sortOrder +
                    1;
    TypeDraft draft{newId_(), "", color, false, addPlaceholder_, sortOrder};
    added_.push_back(draft.id);
    drafts_.push_back(std::move(draft));
    return added_.back();
}

void TypesSheetState::remove(const std::string& id) {
    const TypeDraft* draft = find(id);
    if (!draft || draft->isOriginal)
        return;
    // Ids of added types are noted here too; save() sorts them out through added_.
    removed_.insert(id);
    std::erase_if(drafts_, [&](const TypeDraft& kept) { return kept.id == id; });
}

Category TypesSheetState::record(const TypeDraft& draft) const {
    Category category;
    category.id = draft.id;
    category.color = draft.color;
    category.sortOrder = draft.sortOrder;
    const std::string label = trimmedOfSpace(draft.label);
    // A built-in type whose field is blank or holds its built-in name gets no label, so that name
    // isn't stored as if the user had chosen it.
    if (!label.empty() && !(draft.isOriginal && label == draft.placeholder))
        category.label = label;
    return category;
}

TypesSheetState::Save TypesSheetState::save() const {
    std::vector<Category> edited;
    for (const TypeDraft& draft : drafts_) {
        const auto opened = std::find_if(opened_.begin(), opened_.end(),
                                         [&](const TypeDraft& old) { return old.id == draft.id; });
        // Records are compared rather than drafts, so a label that differs only in surrounding
        // blanks doesn't count as an edit.
        if (opened == opened_.end() || record(*opened) != record(draft))
            edited.push_back(record(draft));
    }
    // A type added and removed again was never stored.
    std::set<std::string> removed;
    for (const std::string& id : removed_)
        if (std::find(added_.begin(), added_.end(), id) == added_.end())
            removed.insert(id);
    Categories::Merged merged = Categories::merged(edited, removed, styles_.originals());
    Save result{std::move(merged.records), std::move(merged.removals), std::nullopt};
    // Newest first: with A then B added and B removed again, createdId is A.
    for (auto id = added_.rbegin(); id != added_.rend(); ++id)
        if (!removed_.contains(*id)) {
            result.createdId = *id;
            break;
        }
    return result;
}

std::string TypesSheetState::newCategoryId() {
    return "category-" + newUuid(UuidCase::lower);
}

} // namespace norvalle
