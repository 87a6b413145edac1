#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

// One sheet over a window bound to a piece of model state: shown while the state names
// something, made anew when what it names changes, and the state cleared when the user
// closes the sheet, or at once when the sheet has no contents to show. The sheet's window
// is titled with its content's window title.

class QDialog;
class QWidget;

namespace norvalle {

class BoundSheet final : public QObject {
public:
    struct Binding {
        // What the sheet shows now, by identity; none while it is closed.
        std::function<std::optional<std::string>()> identity;
        // The sheet's content for the present state, made with the sheet's dialog as its
        // parent; without it nothing is shown and the state is cleared.
        std::function<QWidget*(QWidget* parent)> content;
        // Writes the closed state back.
        std::function<void()> clear;
        // Whether a sheet the state asks for may open now; while it may not, the state
        // stays as it is. Always, when not given.
        std::function<bool()> mayOpen;
        // The sheet takes its content's size and keeps it.
        bool fixedSize = false;
        // The sheet opens as tall as its content asks, up to the height its screen has
        // free, rather than the desktop's default share of the screen.
        bool asTallAsContent = false;
    };

    // The sheet's dialog is a child of the window `anchor` lies in when it opens; the
    // binding lives as long as `parent`.
    BoundSheet(QWidget& anchor, Binding binding, QObject* parent);
    ~BoundSheet() override;

    // Shows, replaces or closes the sheet after its state may have changed; clears a
    // state that asks for a sheet without contents.
    void follow();
    // The open sheet, or none.
    QDialog* dialog() const { return dialog_; }
    // The open sheet's content, or none.
    QWidget* content() const { return content_; }
    // The identity the open sheet was made for.
    const std::optional<std::string>& shownIdentity() const { return shown_; }

private:
    void open(const std::string& identity);
    // Gives the open sheet its content's height, as far as the screen allows.
    void fitContentHeight();
    void close();

    QWidget& anchor_;
    Binding binding_;
    QDialog* dialog_ = nullptr;
    QWidget* content_ = nullptr;
    std::optional<std::string> shown_;
};

} // namespace norvalle
