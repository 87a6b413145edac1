#include "app/presentation/gui/DestructiveAlert.hpp"

#include "app/presentation/gui/PlainMenuText.hpp"

#include <QPushButton>

namespace norvalle {

QuestionBox* openDestructiveAlert(QWidget* parent, const ViewEnvironment& environment,
                                  const DestructiveAlert& alert, std::function<void()> onConfirm) {
    auto* box = new QuestionBox(parent, environment, alert.icon, alert.title, alert.message);
    QPushButton* cancel = box->addButton(plainMenuText(alert.cancel), QMessageBox::RejectRole);
    QPushButton* confirm = box->addButton(plainMenuText(alert.confirm), QMessageBox::AcceptRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    QObject::connect(confirm, &QPushButton::clicked, box, std::move(onConfirm));
    box->open();
    return box;
}

} // namespace norvalle
