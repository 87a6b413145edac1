/*
 * Builds the warning shown before the book now at the path is opened in place of the one this copy
 * lost. It gathers the changes that book lacks, says whether they were kept in a file or would be
 * lost, and leaves the choice to the question box.
 */
#include "app/shell/OpenBookNowAlert.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/ChangesQuestion.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"

namespace norvalle {

QuestionBox* openBookNowAlert(QWidget* parent, AppModel& model,
                              const ViewEnvironment& environment) {
    const Phrases& phrases = environment.phrases();
    const UnwrittenChanges& unwritten = model.unwrittenChanges();
    std::string opening =
        phrases.sentence("notebook.replaced.openMessage", {unwritten.folder().string()});
    // Every change the book at the path lacks: those never written, and those this copy
    // saved in the book it lost.
    LineKeys left = unwritten.keys();
    left.insert(unwritten.keptKeys().begin(), unwritten.keptKeys().end());
    auto lost = unsavedChangeLines(phrases, model.unwrittenNamesOf(left));
    // With nothing to lose, the text stops after the opening sentence and the list handed on is
    // empty.
    if (!lost.empty())
        opening += "\n\n" + (unwritten.keptFile()
                                 ? phrases.sentence("notebook.replaced.keptAside",
                                                    {unwritten.keptFile()->filename().string()})
                                 : phrases.text("notebook.replaced.lost"));
    // The open button's action holds a reference to the model, so the model must outlive the box.
    // Keeping is both the default and the answer to Escape.
    return openChangesQuestion(
        parent, environment,
        {.icon = QMessageBox::Warning,
         .titleKey = "notebook.replaced.openTitle",
         .opening = std::move(opening),
         .changes = std::move(lost),
         .byDefault = {"notebook.replaced.keep", QMessageBox::RejectRole, {}},
         .other = {"notebook.replaced.open", QMessageBox::DestructiveRole,
                   [&model] { model.openBookNow(); }},
         .escape = ChangesQuestion::Escape::byDefault});
}

} // namespace norvalle
