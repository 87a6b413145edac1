#include "app/network/CurlTransport.hpp"

#include "core/text/Trimming.hpp"

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace norvalle {

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

void append(HeaderList& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) {
        throw HttpTransportFailure("out of memory for a request header");
    }
    list.release();
    list.reset(grown);
}

// libcurl reads "Name:" as "remove this header" and "Name;" as "send it empty".
HeaderList headerList(const HttpRequest& request) {
    HeaderList list;
    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
        hasContentType = hasContentType || sameHeaderName(name, "Content-Type");
        append(list, value.empty() ? name + ";" : name + ": " + value);
    }
    append(list, "Accept:");
    append(list, "Expect:");
    if (request.body && !hasContentType) {
        append(list, "Content-Type:");
    }
    return list;
}

size_t collectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Keeps the header lines of the last answer only (an interim 1xx answer has its own).
size_t collectHeader(char* data, size_t size, size_t count, void* target) {
    auto& headers = *static_cast<HttpHeaders*>(target);
    const std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        headers.emplace_back(text::trimmedAsciiSpace(line.substr(0, colon)),
                             text::trimmedAsciiSpace(line.substr(colon + 1)));
    }
    return size * count;
}

void configureMethodAndBody(CURL* easy, const HttpRequest& request) {
    if (request.method == "GET" && !request.body) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.body) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body->size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
    }
}

// Non-zero aborts the transfer.
int abortWhenStopped(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

} // namespace

CurlTransport::CurlTransport() : CurlTransport(Options{}) {}

CurlTransport::CurlTransport(Options options) : options_(std::move(options)) {
    initialiseCurlOnce();
}

HttpResponse CurlTransport::perform(const HttpRequest& request, std::stop_token stop) {
    throwIfCancelled(stop);
    Easy easy(curl_easy_init());
    if (!easy) {
        throw HttpTransportFailure("could not start a transfer");
    }
    CURL* handle = easy.get();
    const HeaderList headers = headerList(request);
    HttpResponse response;
    const long idleSeconds = std::max<long>(1, static_cast<long>(options_.idleTimeout.count()));

    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (options_.caFile) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, options_.caFile->c_str());
        curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, idleSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, idleSeconds);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    configureMethodAndBody(handle, request);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response.headers);

    if (stop.stop_possible()) {
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, abortWhenStopped);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &stop);
    }

    const CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        throw PassCancelled();
    }
    if (result != CURLE_OK) {
        throw HttpTransportFailure(curl_easy_strerror(result));
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status <= 0) {
        throw HttpTransportFailure("the answer was not an HTTP response");
    }
    response.status = status;
    return response;
}

} // namespace norvalle
