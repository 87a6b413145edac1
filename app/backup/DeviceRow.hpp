#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/cloud/AccountRecords.hpp"

#include <QWidget>
#include <chrono>
#include <functional>

// One device of the account in the backup tab's device list: its platform's symbol, its
// name as it stands, when it last synced, and a button to remove it unless it is this
// device.

class QPushButton;

namespace norvalle {

class PlainLabel;
class SymbolLabel;

class DeviceRow final : public QWidget {
public:
    using Remove = std::function<void(const AccountDevice&)>;
    using Now = std::function<std::chrono::system_clock::time_point()>;

    DeviceRow(const AccountDevice& device, const ViewEnvironment& environment, Now now,
              Remove remove, QWidget* parent = nullptr);

    // Shows the device again, as after a new reading of the list.
    void setDevice(const AccountDevice& device);
    const AccountDevice& device() const { return device_; }
    QString name() const;
    QString detail() const;
    const std::string& symbolName() const;
    // Null for this device.
    QPushButton* removeButton() const;

private:
    void redraw();

    AccountDevice device_;
    ViewEnvironment environment_;
    Now now_;
    SymbolLabel* symbol_;
    PlainLabel* name_;
    PlainLabel* detail_;
    QPushButton* remove_;
};

} // namespace norvalle
