/*
 * Builds one checkable button per kind and leaves the checked state to the owner: a click is
 * undone and passed to the callback, and the owner answers through setSelection. kinds_ and chips_
 * run in parallel, so one index names a kind and its button; setSelection and chip() rely on that.
 * Call setSelection after a setKinds that changed the list, because new chips start unchecked.
 */
#include "app/editor/KindFilters.hpp"

#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/FlowLayout.hpp"
#include "app/presentation/gui/FocusRing.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>

namespace norvalle {
namespace {

constexpr int chipRadius = 12;

} // namespace

KindFilters::KindFilters(const ViewEnvironment& environment, Toggle toggle, QWidget* parent)
    : QWidget(parent), environment_(environment), toggle_(std::move(toggle)) {
    // The layout comes before the first makeChip, which adds its button through layout().
    new FlowLayout(6, this);
    layout()->setContentsMargins(0, 0, 0, 0);
    all_ = makeChip(environment_.text("add.filterAll"), std::nullopt);
    setAccessibleName(environment_.text("types.title"));
}

QPushButton* KindFilters::makeChip(const QString& title, const std::optional<std::string>& kindId) {
    auto* chip = new QPushButton(title, this);
    chip->setCheckable(true);
    chip->setFont(environment_.type().font(TextStyle::callout, QFont::DemiBold));
    chip->setAccessibleName(title);
    chip->setFocusPolicy(Qt::TabFocus);
    if (kindId) {
        const QColor color = environment_.categoryColor(*kindId);
        const double side = environment_.type().pointSize(TextStyle::callout);
        chip->setIcon(QIcon(QPixmap::fromImage(environment_.symbols->image(
            categorySymbol(*environment_.styles, *kindId), color, side, devicePixelRatioF()))));
    }
    const QColor accent = environment_.color(ColorTokens::accentFill);
    // The first arg call fills %1 to %3 in one pass and leaves %4 for the radius, which the focus
    // ring shares.
    chip->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: %4px; padding: 3px "
                       "10px; color: %3; } QPushButton:checked { background: %1; color: %2; }")
            .arg(accent.name(), environment_.color(ColorTokens::onAccentFill).name(),
                 primaryTextColor(environment_).name())
            .arg(chipRadius));
    // On a chosen chip's accent the ring takes the colour drawn on it; on an empty chip,
    // the accent.
    drawFocusRing(
        *chip,
        [this, chip] {
            return environment_.color(chip->isChecked() ? ColorTokens::onAccentFill
                                                        : ColorTokens::accentFill);
        },
        chipRadius);
    // The look follows the selection given back, never the click itself.
    connect(chip, &QPushButton::clicked, this, [this, chip, kindId] {
        // Qt has already toggled the chip when clicked arrives, so this puts it back: an unchecked
        // chip went on with the press and goes off here. It must come before the callback, or it
        // would undo a selection the callback sets.
        chip->setChecked(!chip->isChecked());
        toggle_(kindId);
    });
    layout()->addWidget(chip);
    return chip;
}

void KindFilters::setKinds(const std::vector<std::string>& kinds) {
    if (kinds == kinds_)
        return;
    // Deleting a button also takes it out of the layout. The all-kinds chip is not in chips_, so
    // it stays, and stays first.
    for (QPushButton* chip : chips_)
        delete chip;
    chips_.clear();
    kinds_ = kinds;
    for (const std::string& kind : kinds_)
        chips_.push_back(
            makeChip(QString::fromStdString(environment_.styles->style(kind).name), kind));
}

void KindFilters::setSelection(const std::set<std::string>& selection) {
    // An empty selection means all kinds. With kinds a and b and the selection {a}, only the chip
    // of a is checked; an identifier without a chip is ignored.
    all_->setChecked(selection.empty());
    for (std::size_t index = 0; index < kinds_.size(); ++index)
        chips_[index]->setChecked(selection.contains(kinds_[index]));
}

QPushButton* KindFilters::chip(const std::string& kindId) const {
    for (std::size_t index = 0; index < kinds_.size(); ++index)
        if (kinds_[index] == kindId)
            return chips_[index];
    return nullptr;
}

} // namespace norvalle
