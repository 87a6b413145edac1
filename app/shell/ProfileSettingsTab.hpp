#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/records/ReaderProfile.hpp"

#include <QWidget>

// The profile settings tab: the reader's country, postal code, birth year and
// household, each edit written through the model as the whole profile. The postal
// code and the birth year are typed and committed on Return or when the field loses
// the focus; while the postal-code field has the focus, a code received by sync does
// not replace the text being typed.

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace norvalle {

class AppModel;
class ContentLibrary;
class SectionNote;

class ProfileSettingsTab final : public QWidget {
public:
    // The picker lists the countries of `content` first.
    ProfileSettingsTab(AppModel& model, const ContentLibrary& content,
                       const ViewEnvironment& environment, QWidget* parent = nullptr);

    QComboBox* countryPicker() const { return country_; }
    QLineEdit* postalCodeField() const { return postalCode_; }
    QString postalCodeHelp() const;
    QLineEdit* birthYearField() const { return birthYear_; }
    QCheckBox* attributeSwitch(const std::string& attribute) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* countrySection(QWidget* parent);
    QWidget* postalCodeSection(QWidget* parent);
    QWidget* birthYearSection(QWidget* parent);
    QWidget* householdSection(QWidget* parent);
    void fillCountries();
    void refresh();
    void commitPostalCode();
    void commitBirthYear();
    void write(const ReaderProfile& profile);
    std::string postalCodeHelpText() const;

    AppModel& model_;
    const ContentLibrary& content_;
    ViewEnvironment environment_;
    QComboBox* country_ = nullptr;
    QLineEdit* postalCode_ = nullptr;
    SectionNote* postalCodeHelp_ = nullptr;
    QLineEdit* birthYear_ = nullptr;
    QCheckBox* owner_ = nullptr;
    QCheckBox* car_ = nullptr;
    QCheckBox* children_ = nullptr;
};

} // namespace norvalle
