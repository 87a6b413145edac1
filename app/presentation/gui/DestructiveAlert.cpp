#include "app/presentation/gui/DestructiveAlert.hpp"

#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"

#include <QPushButton>

namespace norvalle {

QuestionBox* openDestructiveAlert(QWidget* parent, const ViewEnvironment& environment,
                                  const DestructiveAlert& alert, std::function<void()> onConfirm) {
    auto* box = new QuestionBox(parent, environment, alert.icon, alert.title, alert.message);
    QPushButton* cancel = box->addButton(plainMenuText(alert.cancel), QMessageBox::RejectRole);
    QPushButton* confirm = box->addButton(plainMenuText(alert.confirm), QMessageBox::AcceptRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // Drawn as the way on: the button Return presses stands out as the default, wherever
    // the desktop's button order puts it.
    makeProminent(*cancel, environment);
    QObject::connect(confirm, &QPushButton::clicked, box, std::move(onConfirm));
    box->open();
    return box;
}

} // namespace norvalle
