#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class QWidget;

// The arrow keys and Return over a list or grid of items: a run of leading items in one
// column, then a grid of columns filled row by row. The walk never wraps.
namespace norvalle {

class AppModel;

struct WalkLayout {
    std::vector<std::string> order;
    std::int64_t leading = 0;
    std::int64_t columns = 1;
};

// One key: an arrow chooses the item the core's walk gives (also when it stays on the
// same item at an edge), Return opens the chosen item. False, leaving the key to the
// enclosing views, for other keys, an arrow with no move and Return with nothing chosen.
bool walkKey(const QKeyEvent& key, const WalkLayout& layout,
             const std::optional<std::string>& chosen,
             const std::function<void(const std::string&)>& choose,
             const std::function<void(const std::string&)>& open);

// The walk on a focusable content widget: its keys as walkKey, a click in it takes the
// keyboard, and when a sheet closes with an item chosen the keyboard comes back to it.
// Scrolling the chosen item into view is the owner's, on its own change of choice.
class KeyboardWalk final : public QObject {
public:
    struct Reach {
        std::function<WalkLayout()> layout;
        std::function<std::optional<std::string>()> chosen;
        std::function<void(const std::string&)> choose;
        std::function<void(const std::string&)> open;
    };

    KeyboardWalk(QWidget& content, AppModel& model, Reach reach);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& content_;
    AppModel& model_;
    Reach reach_;
};

} // namespace norvalle
