#include "app/shell/OpenBookNowAlert.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"

#include <QPushButton>

namespace norvalle {

QuestionBox* openBookNowAlert(QWidget* parent, AppModel& model,
                              const ViewEnvironment& environment) {
    const Phrases& phrases = environment.phrases();
    const UnwrittenChanges& unwritten = model.unwrittenChanges();
    std::string message =
        phrases.sentence("notebook.replaced.openMessage", {unwritten.folder().string()});
    const auto lost = unsavedChangeLines(phrases, model.unwrittenNamesOf(unwritten.keys()));
    if (!lost.empty())
        message += "\n\n" + phrases.text("notebook.replaced.lost");
    for (const std::string& line : lost)
        message += "\n" + line;
    auto* box = new QuestionBox(parent, environment, QMessageBox::Warning,
                                environment.text("notebook.replaced.openTitle"),
                                QString::fromStdString(message));
    QPushButton* keep = box->addButton(plainMenuText(environment.text("notebook.replaced.keep")),
                                       QMessageBox::RejectRole);
    QPushButton* open = box->addButton(plainMenuText(environment.text("notebook.replaced.open")),
                                       QMessageBox::DestructiveRole);
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [&model, open](QAbstractButton* pressed) {
                         if (pressed == open)
                             model.openBookNow();
                     });
    box->open();
    return box;
}

} // namespace norvalle
