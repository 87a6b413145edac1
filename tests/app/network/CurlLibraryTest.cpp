// libcurl opened by name at its first use, and the reasons given where a name does not
// give it.
#include "app/network/CurlLibrary.hpp"

#include <gtest/gtest.h>
#include <string>
#include <variant>

namespace norvalle {
namespace {

TEST(CurlLibrary, ANameThatDoesNotGiveLibcurlIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"libnorvalle-absent.so.0", "libnorvalle-absent.so.0"},
        // A library that opens but is not libcurl.
        {"libz.so.1", "libz.so.1 has no curl_global_init"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto opened = CurlLibrary::open(test.name);
        const auto* failure = std::get_if<std::string>(&opened);
        ASSERT_NE(failure, nullptr);
        EXPECT_NE(failure->find(test.reason), std::string::npos) << *failure;
    }
}

TEST(CurlLibrary, TheProgramsLibcurlOpensWithEveryFunction) {
    const CurlLibrary& curl = CurlLibrary::get();
    for (const void* function :
         {(void*)curl.globalInit, (void*)curl.easyInit, (void*)curl.easySetopt,
          (void*)curl.easyPerform, (void*)curl.easyGetinfo, (void*)curl.easyStrerror,
          (void*)curl.easyCleanup, (void*)curl.slistAppend, (void*)curl.slistFreeAll,
          (void*)curl.url, (void*)curl.urlSet, (void*)curl.urlGet, (void*)curl.urlCleanup,
          (void*)curl.free})
        EXPECT_NE(function, nullptr);
    EXPECT_STREQ(curl.easyStrerror(CURLE_OK), "No error");
}

} // namespace
} // namespace norvalle
