/*
 * Binds the libcurl functions at run time to a table of pointers and hands out one shared copy of
 * it. Opening a library passes the function that fills the table to SharedLibrary; the shared
 * access does this a single time, keeps the outcome, and either returns the table or throws the
 * kept reason.
 */
#include "app/network/CurlLibrary.hpp"

#include "app/libraries/SharedLibrary.hpp"
#include "core/cloud/HttpTransport.hpp"

#include <stdexcept>
#include <string>
#include <variant>

namespace norvalle {
namespace {

CurlLibrary resolveAll(const SharedLibrary& library) {
    CurlLibrary curl{};
    library.resolve("curl_global_init", curl.globalInit);
    library.resolve("curl_easy_init", curl.easyInit);
    library.resolve("curl_easy_setopt", curl.easySetopt);
    library.resolve("curl_easy_perform", curl.easyPerform);
    library.resolve("curl_easy_getinfo", curl.easyGetinfo);
    library.resolve("curl_easy_strerror", curl.easyStrerror);
    library.resolve("curl_easy_cleanup", curl.easyCleanup);
    library.resolve("curl_slist_append", curl.slistAppend);
    library.resolve("curl_slist_free_all", curl.slistFreeAll);
    library.resolve("curl_url", curl.url);
    library.resolve("curl_url_set", curl.urlSet);
    library.resolve("curl_url_get", curl.urlGet);
    library.resolve("curl_url_cleanup", curl.urlCleanup);
    library.resolve("curl_free", curl.free);
    // Comes after the lookups because it calls through a pointer they fill, and before the table
    // is handed out because libcurl wants its global set-up done ahead of other use.
    if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error(library.name() + " does not initialise");
    return curl;
}

} // namespace

std::variant<CurlLibrary, std::string> CurlLibrary::open(const std::string& name) {
    return SharedLibrary::open(name, &resolveAll);
}

const CurlLibrary& CurlLibrary::get() {
    // A library that does not open now will not open later in this run. The name is the
    // one the library's runtime package installs, with its ABI's major version.
    static const std::variant<CurlLibrary, std::string> opened = open(NORVALLE_CURL_SONAME);
    // The static keeps a failure as well, so each later call throws again with the same text and
    // without another attempt to open.
    if (const auto* failure = std::get_if<std::string>(&opened))
        throw HttpTransportFailure(*failure);
    return std::get<CurlLibrary>(opened);
}

} // namespace norvalle
