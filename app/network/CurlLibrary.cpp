#include "app/network/CurlLibrary.hpp"

#include "core/cloud/HttpTransport.hpp"

#include <dlfcn.h>
#include <stdexcept>
#include <string>
#include <variant>

namespace norvalle {
namespace {

// The name the library's runtime package installs, with its ABI's major version.
constexpr const char* libraryName = NORVALLE_CURL_SONAME;

template <class Function> void resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr)
        throw std::runtime_error(std::string(libraryName) + " has no " + name);
}

CurlLibrary open() {
    void* library = ::dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        throw std::runtime_error(reason ? reason : std::string(libraryName) + " does not open");
    }
    // Kept open for the program's life: transfers may run on any thread until it ends.
    CurlLibrary curl{};
    resolve(library, "curl_global_init", curl.globalInit);
    resolve(library, "curl_easy_init", curl.easyInit);
    resolve(library, "curl_easy_setopt", curl.easySetopt);
    resolve(library, "curl_easy_perform", curl.easyPerform);
    resolve(library, "curl_easy_getinfo", curl.easyGetinfo);
    resolve(library, "curl_easy_strerror", curl.easyStrerror);
    resolve(library, "curl_easy_cleanup", curl.easyCleanup);
    resolve(library, "curl_slist_append", curl.slistAppend);
    resolve(library, "curl_slist_free_all", curl.slistFreeAll);
    resolve(library, "curl_url", curl.url);
    resolve(library, "curl_url_set", curl.urlSet);
    resolve(library, "curl_url_get", curl.urlGet);
    resolve(library, "curl_url_cleanup", curl.urlCleanup);
    resolve(library, "curl_free", curl.free);
    if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error(std::string(libraryName) + " does not initialise");
    return curl;
}

} // namespace

const CurlLibrary& CurlLibrary::get() {
    // A library that does not open now will not open later in this run.
    static const std::variant<CurlLibrary, std::string> opened =
        []() -> std::variant<CurlLibrary, std::string> {
        try {
            return open();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
    }();
    if (const auto* failure = std::get_if<std::string>(&opened))
        throw HttpTransportFailure(*failure);
    return std::get<CurlLibrary>(opened);
}

} // namespace norvalle
