#include "app/screens/TodoEmptyView.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvalle {

namespace {

// A row that gives `block` all the width it takes, up to its maximum, and centres it
// between two spacers that share what is left. Its wrapped texts are then measured at
// the width they are drawn at: aligned in the column, the block would be drawn at its
// narrow hint but measured at the column's width, and its lines cut.
QHBoxLayout* centredRow(QWidget& block) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QSizePolicy policy = block.sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    block.setSizePolicy(policy);
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    row->addWidget(&block);
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    return row;
}

} // namespace

TodoEmptyView::TodoEmptyView(AppModel& model, const ViewEnvironment& environment,
                             Factory returningUser, QWidget* parent)
    : QWidget(parent), model_(model) {
    auto* symbol = new SymbolLabel(environment, "checklist", secondaryTextColor(environment),
                                   environment.type().scaled(40), this);
    whenLookChanges(*symbol, environment, [symbol, environment] {
        symbol->draw(secondaryTextColor(environment), environment.type().scaled(40));
    });
    auto* title = new PlainLabel(environment.text("sidebar.todo"), this);
    followFont(*title, environment, TextStyle::title2, QFont::Bold);
    title->setAlignment(Qt::AlignCenter);
    auto* description = PlainLabel::wrapped(environment.text("todo.empty"), this);
    description->setAlignment(Qt::AlignCenter);
    followFont(*description, environment, TextStyle::body);
    followTextColor(*description, environment, secondaryTextColor);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(title);
    layout->addWidget(description);
    if (returningUser) {
        returningUser_ = returningUser(this);
        layout->addSpacing(12);
        layout->addLayout(centredRow(*returningUser_));
    }
    layout->addStretch();
    connect(&model_, &AppModel::isNewUserChanged, this, [this] { follow(); });
    follow();
}

void TodoEmptyView::follow() {
    if (returningUser_)
        returningUser_->setVisible(model_.isNewUser());
}

QWidget* TodoEmptyView::returningUser() const {
    return returningUser_ && !returningUser_->isHidden() ? returningUser_ : nullptr;
}

} // namespace norvalle
