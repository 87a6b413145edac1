#include "app/presentation/gui/DestructiveAlert.hpp"

#include "app/presentation/gui/PlainMenuText.hpp"

#include <QPushButton>

namespace norvalle {

QMessageBox* openDestructiveAlert(QWidget* parent, const DestructiveAlert& alert,
                                  std::function<void()> onConfirm) {
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(alert.icon);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(alert.title);
    box->setText(alert.title);
    // The informative text is read as markup whenever it looks like it, whatever the
    // text format: it is escaped and marked as a paragraph so that it shows as typed.
    box->setInformativeText(QStringLiteral("<p>") + alert.message.toHtmlEscaped() +
                            QStringLiteral("</p>"));
    QPushButton* cancel = box->addButton(plainMenuText(alert.cancel), QMessageBox::RejectRole);
    QPushButton* confirm = box->addButton(plainMenuText(alert.confirm), QMessageBox::AcceptRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    QObject::connect(confirm, &QPushButton::clicked, box, std::move(onConfirm));
    box->open();
    return box;
}

} // namespace norvalle
