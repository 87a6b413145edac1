/*
 * Builds the six pages of the account wizard into one stacked widget and hands back pointers to
 * the parts that need binding. Small helpers make the rows, parent them to the page and append
 * them to its column, so the order of calls in a build function is the order on screen. No click
 * or edit is handled here, and the labels left empty must be filled in by the user of the pages.
 */
#include "app/backup/WizardPages.hpp"

#include "app/backup/WizardButtons.hpp"
#include "app/backup/WizardFields.hpp"
#include "app/backup/WizardTextField.hpp"
#include "app/presentation/gui/FlowLayout.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QCheckBox>
#include <QFontDatabase>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvalle {

namespace {

// One step's column: leading-aligned, 10 points between rows.
QVBoxLayout* column(QStackedWidget& stack) {
    auto* page = new QWidget(&stack);
    // Wrapped texts take their height for the one width the sheet has.
    page->setFixedWidth(wizardContentWidth);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    // The stack takes the page over and gives it the next free index, so pages are numbered in the
    // order they are built.
    stack.addWidget(page);
    return rows;
}

// column() installed the layout on its page, so the layout's parent widget is that page and new
// rows can take it as their parent.
QWidget* page(QVBoxLayout& rows) {
    return rows.parentWidget();
}

PlainLabel* headline(QVBoxLayout& rows, const ViewEnvironment& environment, const char* key) {
    auto* label = new PlainLabel(environment.text(key), page(rows));
    followFont(*label, environment, TextStyle::headline);
    rows.addWidget(label);
    return label;
}

// Takes the finished text rather than a phrase key, so that a page can pass an empty one and keep
// the label to fill later.
PlainLabel* explanation(QVBoxLayout& rows, const ViewEnvironment& environment, const QString& text,
                        bool secondary = true, TextStyle style = TextStyle::body) {
    auto* label = PlainLabel::wrapped(text, page(rows));
    followFont(*label, environment, style);
    followTextColor(*label, environment, secondary ? secondaryTextColor : primaryTextColor);
    rows.addWidget(label);
    return label;
}

// An empty filter leaves just the field's own removal of line breaks; a filter given runs after
// that removal.
WizardTextField* field(QVBoxLayout& rows, const ViewEnvironment& environment, const char* name,
                       const QString& placeholder, WizardTextField::Filter filter = {}) {
    auto* made = new WizardTextField(page(rows), std::move(filter));
    made->setObjectName(name);
    made->setPlaceholderText(placeholder);
    followFont(*made, environment, TextStyle::body);
    rows.addWidget(made);
    return made;
}

WizardTextField* passwordField(QVBoxLayout& rows, const ViewEnvironment& environment,
                               const char* name) {
    WizardTextField* made =
        field(rows, environment, name, environment.text("backup.login.password"));
    made->setEchoMode(QLineEdit::Password);
    return made;
}

// The phrase key doubles as the object name. Both "forgot" links use the same key, so a search by
// name does not tell them apart; the pointers logInForgot and existingForgot do.
QPushButton* link(FlowLayout& row, const ViewEnvironment& environment, const char* key,
                  QWidget* parent) {
    QPushButton* made = wizardLinkButton(environment.text(key), environment, parent);
    made->setObjectName(key);
    row.addWidget(made);
    return made;
}

FlowLayout* linkRow(QVBoxLayout& rows, double spacing) {
    auto* holder = new QWidget(page(rows));
    auto* row = new FlowLayout(spacing, holder);
    row->setContentsMargins(0, 0, 0, 0);
    rows.addWidget(holder);
    return row;
}

// The code fields: a fixed width and a monospaced face.
void fixedWidthCode(WizardTextField& made, const ViewEnvironment& environment, TextStyle style,
                    int width) {
    made.setFixedWidth(width);
    // The face is the system's fixed-width one and just its size comes from the type scale. The
    // field is captured by reference, which outlasts this call because the field belongs to its
    // page.
    followLook(made, environment, [&made, environment, style] {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(environment.type().pointSize(style));
        made.setFont(font);
    });
}

void buildLogIn(WizardPages& pages, const ViewEnvironment& environment) {
    // The references taken from column() and linkRow() stay valid after those helpers return,
    // because each layout is owned by the widget it lies on.
    QVBoxLayout& rows = *column(*pages.stack);
    explanation(rows, environment, environment.text("backup.login.intro"));
    pages.logInEmail =
        field(rows, environment, "logIn.email", environment.text("backup.email.field"));
    pages.logInPassword = passwordField(rows, environment, "logIn.password");
    FlowLayout& links = *linkRow(rows, 16);
    pages.logInForgot = link(links, environment, "backup.login.forgot", page(rows));
    pages.openSignin = link(links, environment, "backup.signin.open", page(rows));
    // A second row with tighter spacing keeps the question and its link together and apart from
    // the links above.
    FlowLayout& signup = *linkRow(rows, 6);
    auto* noAccount = new PlainLabel(environment.text("backup.login.noAccount"), page(rows));
    followFont(*noAccount, environment, TextStyle::body);
    followTextColor(*noAccount, environment, secondaryTextColor);
    signup.addWidget(noAccount);
    pages.openSignup = link(signup, environment, "backup.signup.open", page(rows));
}

void buildSigninCode(WizardPages& pages, const ViewEnvironment& environment) {
    QVBoxLayout& rows = *column(*pages.stack);
    headline(rows, environment, "backup.signin.field");
    explanation(rows, environment, environment.text("backup.signin.intro"));
    pages.signinField =
        field(rows, environment, "signin.code", environment.text("backup.signin.field"));
    fixedWidthCode(*pages.signinField, environment, TextStyle::title3, 200);
    FlowLayout& links = *linkRow(rows, 16);
    pages.backToLogIn = link(links, environment, "backup.signin.email", page(rows));
}

void buildSignupEmail(WizardPages& pages, const ViewEnvironment& environment) {
    QVBoxLayout& rows = *column(*pages.stack);
    headline(rows, environment, "backup.email.title");
    explanation(rows, environment, environment.text("backup.signup.intro"));
    pages.signupEmail =
        field(rows, environment, "signup.email", environment.text("backup.email.field"));
}

void buildSignupCode(WizardPages& pages, const ViewEnvironment& environment) {
    QVBoxLayout& rows = *column(*pages.stack);
    headline(rows, environment, "backup.email.title");
    // Starts empty, in the primary colour: its text depends on the address, which is known only
    // once the user has given one.
    pages.codeSent = explanation(rows, environment, {}, false);
    // The filter keeps the first six ASCII digits, so a pasted "123 456" ends up as "123456".
    pages.codeField = field(rows, environment, "signup.code", environment.text("backup.code.field"),
                            WizardFields::filteredSignupCode);
    fixedWidthCode(*pages.codeField, environment, TextStyle::body, 160);
    explanation(rows, environment, environment.text("backup.code.spam"), true, TextStyle::callout);
    FlowLayout& links = *linkRow(rows, 16);
    pages.otherAddress = link(links, environment, "backup.code.otherAddress", page(rows));
    pages.resend = link(links, environment, "backup.code.resend", page(rows));
}

void buildNewPassword(WizardPages& pages, const ViewEnvironment& environment) {
    QVBoxLayout& rows = *column(*pages.stack);
    headline(rows, environment, "backup.password.chooseTitle");
    pages.chooseIntro = explanation(rows, environment, {}, false);
    pages.newPassword = passwordField(rows, environment, "newPassword");
    // A new check box starts unticked and nothing here ticks it, so the page opens without consent
    // given.
    pages.newsConsent = new QCheckBox(environment.text("backup.newsConsent"), page(rows));
    pages.newsConsent->setObjectName("backup.newsConsent");
    followFont(*pages.newsConsent, environment, TextStyle::body);
    rows.addWidget(pages.newsConsent);
    explanation(rows, environment, environment.text("backup.newsConsentHelp"), true,
                TextStyle::footnote);
}

void buildExistingPassword(WizardPages& pages, const ViewEnvironment& environment) {
    QVBoxLayout& rows = *column(*pages.stack);
    headline(rows, environment, "backup.password.existingTitle");
    pages.existingIntro = explanation(rows, environment, {}, false);
    pages.existingPassword = passwordField(rows, environment, "existingPassword");
    FlowLayout& links = *linkRow(rows, 16);
    pages.existingForgot = link(links, environment, "backup.login.forgot", page(rows));
}

} // namespace

WizardPages buildWizardPages(const ViewEnvironment& environment, QWidget* parent) {
    WizardPages pages;
    // The parent owns the stack and through it the pages, so the pointers in the result die with
    // it. With a null parent the caller has to own the stack.
    pages.stack = new QStackedWidget(parent);
    // In the order of WizardStep.
    buildLogIn(pages, environment);
    buildSigninCode(pages, environment);
    buildSignupEmail(pages, environment);
    buildSignupCode(pages, environment);
    buildNewPassword(pages, environment);
    // This page gets index 5, the value of WizardStep::existingPassword. signedIn follows as 6 and
    // has no page, so it is no valid index here; a new step needs its page built at the matching
    // place.
    buildExistingPassword(pages, environment);
    return pages;
}

} // namespace norvalle
