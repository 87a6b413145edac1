#pragma once

// The row of kind chips above the new-thing picker's grid: the all-kinds chip, then one
// chip per kind, wrapping into lines. A chip shows as selected only as the selection
// given back says: clicking asks for a toggle and changes nothing by itself.

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QPushButton;

namespace norvalle {

class KindFilters final : public QWidget {
public:
    // The kind's identifier, or none for the all-kinds chip.
    using Toggle = std::function<void(const std::optional<std::string>& kindId)>;

    KindFilters(const ViewEnvironment& environment, Toggle toggle, QWidget* parent = nullptr);

    // The kinds, in order; rebuilds the chips only when they change.
    void setKinds(const std::vector<std::string>& kinds);
    void setSelection(const std::set<std::string>& selection);

    QPushButton* allChip() const { return all_; }
    // The chip of a kind, or none when it is not offered.
    QPushButton* chip(const std::string& kindId) const;
    std::vector<std::string> kinds() const { return kinds_; }

private:
    QPushButton* makeChip(const QString& title, const std::optional<std::string>& kindId);

    ViewEnvironment environment_;
    Toggle toggle_;
    QPushButton* all_ = nullptr;
    std::vector<std::string> kinds_;
    std::vector<QPushButton*> chips_;
};

} // namespace norvalle
