#include "app/network/CurlLibrary.hpp"

#include "core/cloud/HttpTransport.hpp"

#include <dlfcn.h>
#include <stdexcept>
#include <string>
#include <variant>

namespace norvalle {
namespace {

template <class Function>
void resolve(void* library, const std::string& libraryName, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr)
        throw std::runtime_error(libraryName + " has no " + name);
}

CurlLibrary resolveAll(void* library, const std::string& name) {
    CurlLibrary curl{};
    resolve(library, name, "curl_global_init", curl.globalInit);
    resolve(library, name, "curl_easy_init", curl.easyInit);
    resolve(library, name, "curl_easy_setopt", curl.easySetopt);
    resolve(library, name, "curl_easy_perform", curl.easyPerform);
    resolve(library, name, "curl_easy_getinfo", curl.easyGetinfo);
    resolve(library, name, "curl_easy_strerror", curl.easyStrerror);
    resolve(library, name, "curl_easy_cleanup", curl.easyCleanup);
    resolve(library, name, "curl_slist_append", curl.slistAppend);
    resolve(library, name, "curl_slist_free_all", curl.slistFreeAll);
    resolve(library, name, "curl_url", curl.url);
    resolve(library, name, "curl_url_set", curl.urlSet);
    resolve(library, name, "curl_url_get", curl.urlGet);
    resolve(library, name, "curl_url_cleanup", curl.urlCleanup);
    resolve(library, name, "curl_free", curl.free);
    if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error(name + " does not initialise");
    return curl;
}

} // namespace

std::variant<CurlLibrary, std::string> CurlLibrary::open(const std::string& name) {
    void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        return reason ? std::string(reason) : name + " does not open";
    }
    try {
        // Kept open for the program's life: transfers may run on any thread until it ends.
        return resolveAll(library, name);
    } catch (const std::runtime_error& error) {
        ::dlclose(library);
        return std::string(error.what());
    }
}

const CurlLibrary& CurlLibrary::get() {
    // A library that does not open now will not open later in this run. The name is the
    // one the library's runtime package installs, with its ABI's major version.
    static const std::variant<CurlLibrary, std::string> opened = open(NORVALLE_CURL_SONAME);
    if (const auto* failure = std::get_if<std::string>(&opened))
        throw HttpTransportFailure(*failure);
    return std::get<CurlLibrary>(opened);
}

} // namespace norvalle
