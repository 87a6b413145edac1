/*
 * Builds the row's widgets once and fills them from the stored device record in redraw(). The
 * constructor, a new record and a change of the look all go through that one method, so symbol,
 * name, detail and button agree with each other. The accessors read back what the widgets show,
 * not the record.
 */
#include "app/backup/DeviceRow.hpp"

#include "app/backup/BackupTabTexts.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvalle {

DeviceRow::DeviceRow(const AccountDevice& device, const ViewEnvironment& environment, Now now,
                     Remove remove, QWidget* parent)
    : QWidget(parent), device_(device), environment_(environment), now_(std::move(now)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(10);
    symbol_ = new SymbolLabel(environment_, deviceSymbol(device_.platform), {}, 20, this);
    // The name says it all; the symbol is decoration.
    symbol_->setAccessibleName({});
    row->addWidget(symbol_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = PlainLabel::wrapped({}, this);
    detail_ = PlainLabel::wrapped({}, this);
    followFont(*detail_, environment_, TextStyle::callout);
    followTextColor(*detail_, environment_, secondaryTextColor);
    texts->addWidget(name_);
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    remove_ = new QPushButton(plainMenuText(environment_.text("backup.devices.remove")), this);
    remove_->setObjectName("removeDevice");
    // The record is read at the click, not when the row was made, so after setDevice() the newer
    // one is passed on. The callback gets a reference to the row's own member, good only while the
    // row lives.
    connect(remove_, &QPushButton::clicked, this,
            [this, remove = std::move(remove)] { remove(device_); });
    row->addWidget(remove_, 0, Qt::AlignVCenter);
    whenLookChanges(*this, environment_, [this] { redraw(); });
    // The labels were made empty, so this first call gives them their text.
    redraw();
}

void DeviceRow::setDevice(const AccountDevice& device) {
    device_ = device;
    redraw();
}

QString DeviceRow::name() const {
    return name_->text();
}

QString DeviceRow::detail() const {
    return detail_->text();
}

const std::string& DeviceRow::symbolName() const {
    return symbol_->symbolName();
}

// The button exists for every device and is merely hidden for the current one; null tells callers
// that there is nothing to press.
QPushButton* DeviceRow::removeButton() const {
    return device_.current ? nullptr : remove_;
}

void DeviceRow::redraw() {
    symbol_->draw(deviceSymbol(device_.platform), secondaryTextColor(environment_), 20);
    name_->setText(QString::fromStdString(device_.name));
    // The clock is asked at each redraw. The row has no timer, so the text ages until the next
    // record or change of the look.
    detail_->setText(QString::fromStdString(deviceDetail(*environment_.texts, device_, now_())));
    remove_->setHidden(device_.current);
}

} // namespace norvalle
