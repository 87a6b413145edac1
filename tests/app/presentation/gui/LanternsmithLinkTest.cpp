#include "app/presentation/gui/LanternsmithNote.hpp"

#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

// The one rule for the product word's address, which the credits, the suggestion notes
// and the side panel's note all follow.
TEST(LanternsmithLink, TakesOnlyAnHttpsAddressWithAHost) {
    const struct {
        const char* address;
        const char* link; // nullptr: the word stays plain
    } cases[] = {
        {"https://www.lanternsmith.example/en/", "https://www.lanternsmith.example/en/"},
        {"HTTPS://www.lanternsmith.example/", "https://www.lanternsmith.example/"},
        {"https://www.lanternsmith.example/a%20b?x=1",
         "https://www.lanternsmith.example/a%20b?x=1"},
        {"http://www.lanternsmith.example/", nullptr},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"mailto:hello@lanternsmith.example", nullptr},
        {"https:///no-host", nullptr},
        {"https://exa mple.com/", nullptr},
        {"www.lanternsmith.example", nullptr},
        {"brand.lanternsmithUrl", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> link = lanternsmithLink(QString::fromUtf8(c.address));
        if (c.link) {
            ASSERT_TRUE(link) << c.address;
            EXPECT_EQ(link->toString(QUrl::FullyEncoded).toStdString(), c.link) << c.address;
        } else {
            EXPECT_FALSE(link) << c.address;
        }
    }
}

} // namespace
} // namespace norvalle::testing
