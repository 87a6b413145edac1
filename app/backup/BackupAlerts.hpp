#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/cloud/AccountRecords.hpp"

#include <QMessageBox>
#include <functional>

// The confirmations of the backup tab. Each is window-modal over the tab (open(), never
// exec()), closes at the press of any button and deletes itself; Cancel is the default
// and the escape button, so Return and Escape leave everything as it was. Texts show as
// they stand.

namespace norvalle {

// Turning the backup off: keep the data here, or erase this device.
QMessageBox* openDisableAlert(QWidget* parent, const ViewEnvironment& environment,
                              std::function<void()> keep, std::function<void()> erase);
// Erasing after everything was sent.
QMessageBox* openSafeEraseAlert(QWidget* parent, const ViewEnvironment& environment,
                                std::function<void()> erase);
// Erasing although changes were not sent, which are lost.
QMessageBox* openEraseAlert(QWidget* parent, const ViewEnvironment& environment,
                            std::function<void()> erase);
// Removing another device from the account; its name in the title.
QMessageBox* openDeviceRemovalAlert(QWidget* parent, const ViewEnvironment& environment,
                                    const AccountDevice& device, std::function<void()> remove);

} // namespace norvalle
