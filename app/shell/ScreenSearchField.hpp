#pragma once

#include <QLineEdit>

// The search field of the list screens: the model's one search text, edited in place.

namespace norvalle {

class AppModel;
struct ViewEnvironment;

// Typing writes the text into the model at each change (line breaks of a paste
// dropped); a change in the model, such as the clearing on a screen switch, shows here.
class ScreenSearchField final : public QLineEdit {
public:
    ScreenSearchField(AppModel& model, const ViewEnvironment& environment,
                      QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void offerClearButton();
};

} // namespace norvalle
