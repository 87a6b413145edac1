#pragma once

// libcurl, opened at its first use rather than with the program: with its own libraries
// it adds about a tenth to the time a start takes before the window is made, and no
// transfer happens before the first frame.

#include <curl/curl.h>
#include <string>
#include <variant>

namespace norvalle {

struct CurlLibrary {
    decltype(&::curl_global_init) globalInit;
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_perform) easyPerform;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_strerror) easyStrerror;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_slist_append) slistAppend;
    decltype(&::curl_slist_free_all) slistFreeAll;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) urlSet;
    decltype(&::curl_url_get) urlGet;
    decltype(&::curl_url_cleanup) urlCleanup;
    decltype(&::curl_free) free;

    // The library, opened and initialised once for the whole program; throws
    // HttpTransportFailure, naming the cause, where it cannot be opened.
    static const CurlLibrary& get();
    // The library of that name, opened and initialised; the reason where it does not
    // open, lacks one of the functions or does not initialise.
    static std::variant<CurlLibrary, std::string> open(const std::string& name);
};

} // namespace norvalle
