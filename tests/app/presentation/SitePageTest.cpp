// The address of a page of the public website.

#include "app/presentation/SitePage.hpp"

#include <gtest/gtest.h>
#include <string>

namespace norvalle {
namespace {

TEST(SitePage, OnlyAPathStartingWithASlashIsJoinedToTheHost) {
    struct Case {
        const char* host;
        const char* path;
        const char* url; // empty: no page is opened
    };
    const Case cases[] = {
        {"www.norvalle.example", "/en/guide", "https://www.norvalle.example/en/guide"},
        {"www.norvalle.example", "/", "https://www.norvalle.example/"},
        {"www.norvalle.example:8443", "/guide", "https://www.norvalle.example:8443/guide"},
        {"www.norvalle.example", "@evil.example", ""},
        {"www.norvalle.example", "@evil.example/guide", ""},
        {"www.norvalle.example", ".evil.example/", ""},
        {"www.norvalle.example", "", ""},
        {"", "/guide", ""},
    };
    for (const Case& c : cases) {
        const QUrl url = sitePageUrl(c.host, c.path);
        SCOPED_TRACE(std::string(c.host) + " + " + c.path);
        if (*c.url == '\0') {
            EXPECT_FALSE(url.isValid()) << url.toString().toStdString();
        } else {
            EXPECT_EQ(url.toString().toStdString(), c.url);
            // The host is read back from the parsed address, which proves that the path did not
            // alter it. QUrl::port() gives -1 when no port is written, so ":8443" is added for the
            // third case and nothing for the others.
            EXPECT_EQ(url.host().toStdString() +
                          (url.port() > 0 ? ":" + std::to_string(url.port()) : ""),
                      c.host);
        }
    }
}

} // namespace
} // namespace norvalle
