#pragma once

#include <QLineEdit>
#include <functional>

// A single-line field of the account wizard. A QLineEdit keeps the line breaks of a
// pasted text; this one drops them from whatever the user types or pastes, then passes
// the text through the field's own filter when it has one. Listen to `edited`, not to
// textEdited. It never acts on Return itself: Return goes on to the dialog's default button.
namespace norvalle {

class WizardTextField final : public QLineEdit {
    Q_OBJECT

public:
    using Filter = std::function<QString(const QString&)>;

    explicit WizardTextField(QWidget* parent = nullptr, Filter filter = {});

    // Shows `text` unless the field shows it already, so the cursor stays where it is.
    void show(const QString& text);

signals:
    // The user changed the text; `kept` is what the field keeps of it.
    void edited(const QString& kept);

private:
    void keep(const QString& typed);

    Filter filter_;
};

} // namespace norvalle
