#pragma once

#include "app/shell/AppLanguage.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The first settings tab: the interface language, with a relaunch when the choice
// differs from the running language, the two automatic-update switches and the
// anonymous presence report.

class QCheckBox;
class QComboBox;
class QPushButton;

namespace norvalle {

class LabelledSwitch;
class PresenceReporting;
class ProgramSettings;
struct ViewEnvironment;

class GeneralSettingsTab final : public QWidget {
public:
    struct Languages {
        // The languages with a compiled table, in order.
        std::vector<std::string> bundle;
        AppLanguage::Environment environment;
        // The language the program runs in.
        std::string current;
        // Starts a new copy of the program and ends this one.
        std::function<void()> relaunch;
    };

    // The language and update choices are written through `settings`, the presence
    // switch through `presence`.
    GeneralSettingsTab(const ViewEnvironment& environment, ProgramSettings& settings,
                       PresenceReporting& presence, Languages languages, QWidget* parent = nullptr);

    QComboBox* languagePicker() const { return picker_; }
    // Whether the row offering the relaunch is shown.
    bool offersRelaunch() const;
    QCheckBox* checksSwitch() const { return checks_; }
    QCheckBox* downloadsSwitch() const { return downloads_; }
    QCheckBox* presenceSwitch() const { return presence_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readChoice();
    void choose(const std::optional<std::string>& code);
    void followChoice();

    ProgramSettings& settings_;
    Languages languages_;
    std::optional<std::string> chosen_;
    QComboBox* picker_;
    QWidget* relaunchRow_;
    LabelledSwitch* checksRow_;
    LabelledSwitch* downloadsRow_;
    QCheckBox* checks_;
    QCheckBox* downloads_;
    QCheckBox* presence_;
};

} // namespace norvalle
