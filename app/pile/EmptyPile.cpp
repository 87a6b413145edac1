/*
 * Builds both empty pages once, in a single vertical column, and afterwards changes only texts,
 * fonts, colours and visibility. refresh() reads the model and decides which picture, texts, note
 * and block are shown, while applyLook() sets fonts and colours and writes the note's markup. The
 * constructor runs both once all the widgets exist, because both use the title, body and note
 * without testing them. A look change runs applyLook() again; a change of the book needs a call to
 * refresh() before heightForWidth() gives the new height.
 */
#include "app/pile/EmptyPile.hpp"

#include "app/model/AppModel.hpp"
#include "app/pile/PileLook.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/LanternsmithNote.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"

#include <QVBoxLayout>

namespace norvalle {
EmptyPile::EmptyPile(AppModel& model, const ViewEnvironment& environment,
                     const std::filesystem::path& resourceFolder,
                     std::function<QWidget*(QWidget* parent)> returningUser, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment) {
    // Inside the list's viewport the labels would take the view's text role.
    setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 0, 20);
    layout->setSpacing(10);
    newPicture_ = addPicture(resourceFolder, "octave-lecture", 160);
    emptyPicture_ = addPicture(resourceFolder, "octave-bateau", 240);
    title_ = PlainLabel::wrapped({}, this);
    title_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title_);
    body_ = PlainLabel::wrapped({}, this);
    body_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(body_);
    note_ = makeNote();
    layout->addWidget(note_);
    // An empty function leaves returning_ null, which refresh() and returningUserBlock() test for.
    if (returningUser) {
        returning_ = returningUser(this);
        returning_->setContentsMargins(0, 16, 0, 0);
        layout->addWidget(returning_);
    }
    refresh();
    applyLook();
    // Built in one look, the texts take the colours and sizes of the next in place.
    whenLookChanges(*this, environment_, [this] { applyLook(); });
}

// Appends to the layout, so the layout must already be set and the order of calls is the order on
// the page. The height is three quarters of the width: 160 gives 160 by 120, and 240 gives 240 by
// 180.
QWidget* EmptyPile::addPicture(const std::filesystem::path& resources, const std::string& name,
                               int width) {
    auto* picture = new Illustration(resources, name, this);
    picture->setFixedSize(width, width * 3 / 4);
    layout()->addWidget(picture);
    layout()->setAlignment(picture, Qt::AlignHCenter);
    return picture;
}

QLabel* EmptyPile::makeNote() {
    auto* note = new QLabel(this);
    note->setTextFormat(Qt::RichText);
    note->setOpenExternalLinks(true);
    note->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter);
    note->setContentsMargins(0, 8, 0, 0);
    return note;
}

QString EmptyPile::title() const {
    return title_->text();
}

QLabel* EmptyPile::note() const {
    // isHidden() tells what refresh() set on the note itself, so the answer holds even while the
    // page around it is not on screen.
    return note_->isHidden() ? nullptr : note_;
}

QWidget* EmptyPile::returningUserBlock() const {
    return returning_ && !returning_->isHidden() ? returning_ : nullptr;
}

void EmptyPile::refresh() {
    hasNoThings_ = model_.listing()->entries.empty();
    // Shown or hidden at once, never on a later turn: the panel measures the page right
    // after this and lays its row out at that height.
    newPicture_->setVisible(hasNoThings_);
    emptyPicture_->setVisible(!hasNoThings_);
    title_->setText(environment_.text(hasNoThings_ ? "pile.newTitle" : "pile.emptyTitle"));
    body_->setText(environment_.text(hasNoThings_ ? "pile.newBody" : "pile.emptyBody"));
    note_->setVisible(!hasNoThings_);
    if (returning_) {
        // The block follows isNewUser() alone, whatever hasNoThings_ says.
        returning_->setVisible(model_.isNewUser());
    }
}

void EmptyPile::applyLook() {
    QFont titleFont("Bricolage Grotesque");
    // Scales with the user's text size: a title2 of 22 points gives 20, one of 33 gives 30.
    titleFont.setPointSizeF(environment_.type().pointSize(TextStyle::title2) * 20.0 / 22.0);
    titleFont.setWeight(QFont::Black);
    title_->setFont(titleFont);
    setTextColor(*title_, environment_.color(ColorTokens::petrolDeep));
    const QColor secondary = PileLook::textColor(environment_, PileLook::Tone::secondary);
    body_->setFont(environment_.type().font(TextStyle::body));
    setTextColor(*body_, secondary);
    note_->setFont(environment_.type().font(TextStyle::callout));
    setTextColor(*note_, secondary);
    // The link's colour is in the note's markup: written again for the look.
    const QString sentence = QString::fromStdString(
        environment_.phrases().sentence("pile.lanternsmith", {lanternsmithWord}));
    note_->setText(lanternsmithNoteText(environment_.phrases(), sentence, linkColor(environment_)));
}

int EmptyPile::heightForWidth(int width) const {
    // The layout leaves hidden widgets out, so this is the height of the page refresh() last
    // chose, with the 20 above and below it.
    return layout()->totalHeightForWidth(width);
}

} // namespace norvalle
