#pragma once

// The screens over a model whose book opens, with the shipped categories, symbols and
// fonts, in English or French, light or dark; people and things made through the
// model's own operations. Pictures go to the build folder's screens-shots/.

#include "app/presentation/CategoryStyles.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "core/json/JSONCodec.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

namespace norvalle {

class ScreenFixture : public ShellViewFixture {
public:
    std::unique_ptr<CategoryStyles> styles;

    void SetUp() override {
        ShellViewFixture::SetUp();
        styles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            englishTexts().phrases());
    }

    ViewEnvironment screenEnvironment(ColorScheme scheme = ColorScheme::light,
                                      TextSize size = TextSize::large,
                                      const std::string& language = "en") const {
        ViewEnvironment env = environment(scheme, size, language);
        env.styles = styles.get();
        return env;
    }

    std::string addContact(std::string first, std::optional<std::string> last = std::nullopt,
                           std::optional<std::string> location = std::nullopt,
                           std::set<std::string> groups = {}) {
        Contact contact;
        contact.id = "contact-" + std::to_string(++madeContacts_);
        contact.firstName = std::move(first);
        contact.lastName = std::move(last);
        contact.location = std::move(location);
        return model->saveContact(contact, std::move(groups));
    }

    // A yearly thing meant for the contact or group.
    std::string addThingFor(const Recipient& recipient, std::string title) {
        NewTracker thing;
        thing.title = std::move(title);
        thing.category = "health";
        if (recipient.kind == Recipient::Kind::contact)
            thing.contactId = recipient.id;
        if (recipient.kind == Recipient::Kind::group)
            thing.groupId = recipient.id;
        thing.rule =
            JSONValue::parse(R"({"schedule":{"type":"interval","every":"P1Y"},"mode":"task"})")
                .decoded<Rule>();
        return model->addThing(thing, std::nullopt, {});
    }

private:
    int madeContacts_ = 0;

public:
    static void settle() {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
};

} // namespace norvalle
