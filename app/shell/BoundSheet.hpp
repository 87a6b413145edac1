#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

// One sheet of the main window bound to a piece of model state: shown while the state
// names something, made anew when what it names changes, and the state cleared when the
// user closes the sheet, or at once when the sheet has no contents to show.

class QDialog;
class QWidget;

namespace norvalle {

class BoundSheet final : public QObject {
public:
    struct Binding {
        // What the sheet shows now, by identity; none while it is closed.
        std::function<std::optional<std::string>()> identity;
        // The sheet's content for the present state; without it nothing is shown and
        // the state is cleared.
        std::function<QWidget*(QWidget* parent)> content;
        // Writes the closed state back.
        std::function<void()> clear;
    };

    // The sheet's dialog is a child of `window`; the binding lives as long as `parent`.
    BoundSheet(QWidget& window, Binding binding, QObject* parent);
    ~BoundSheet() override;

    // Shows, replaces or closes the sheet after its state may have changed; clears a
    // state that asks for a sheet without contents.
    void follow();
    // The open sheet, or none.
    QDialog* dialog() const { return dialog_; }
    // The identity the open sheet was made for.
    const std::optional<std::string>& shownIdentity() const { return shown_; }

private:
    void open(const std::string& identity);
    void close();

    QWidget& window_;
    Binding binding_;
    QDialog* dialog_ = nullptr;
    std::optional<std::string> shown_;
};

} // namespace norvalle
