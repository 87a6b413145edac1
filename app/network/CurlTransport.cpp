/*
 * Carries out one HTTP request as one blocking libcurl transfer on a handle of its own. The
 * request is turned into a header list and options, callbacks gather the headers and body into the
 * response while the transfer runs, and libcurl's result is then mapped to a response or to one of
 * several exceptions. Every libcurl call goes through the table of the library opened at run time.
 * The handle holds plain pointers to the request, the response and the callbacks' data, so these
 * must stay in place until the transfer returns.
 */
#include "app/network/CurlTransport.hpp"

#include "app/network/CurlLibrary.hpp"
#include "core/text/Trimming.hpp"

#include <algorithm>
#include <arpa/inet.h>
#include <memory>

namespace norvalle {

namespace {

const CurlLibrary& curl() {
    return CurlLibrary::get();
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl().easyCleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl().slistFreeAll(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

void append(HeaderList& list, const std::string& line) {
    curl_slist* grown = curl().slistAppend(list.get(), line.c_str());
    // On failure libcurl leaves the old list as it was, and `list` still owns and frees it.
    if (grown == nullptr) {
        throw HttpTransportFailure("out of memory for a request header");
    }
    // The returned head is usually the same node that `list` already holds. Resetting without this
    // release would free the list and then keep a pointer to it.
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
    // These two take out headers libcurl adds by itself. With its own Expect header, a larger
    // upload could pause for an interim 100 answer before the body is sent.
    append(list, "Accept:");
    append(list, "Expect:");
    // For a body set through the POST options libcurl would otherwise claim a form encoding the
    // caller never named.
    if (request.body && !hasContentType) {
        append(list, "Content-Type:");
    }
    return list;
}

struct BodyCollector {
    std::string& body;
    std::optional<std::size_t> limit;
    bool overflowed = false;
};

// Answering with fewer bytes than given makes libcurl stop the transfer.
size_t collectBody(char* data, size_t size, size_t count, void* target) {
    auto& collector = *static_cast<BodyCollector*>(target);
    const size_t length = size * count;
    // Only chunks that fit are appended, so the body never exceeds the limit and the subtraction
    // cannot wrap. With a limit of 10 and 8 bytes held, a chunk of 2 is taken and one of 3 stops
    // the transfer.
    if (collector.limit && length > *collector.limit - collector.body.size()) {
        collector.overflowed = true;
        return 0;
    }
    collector.body.append(data, length);
    return length;
}

// Keeps the header lines of the last answer only (an interim 1xx answer has its own).
size_t collectHeader(char* data, size_t size, size_t count, void* target) {
    auto& headers = *static_cast<HttpHeaders*>(target);
    const std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // Split at the first colon, so a value such as "a:b" stays whole. Lines without a colon,
        // like the blank one that ends the headers, are skipped.
        headers.emplace_back(text::trimmedAsciiSpace(line.substr(0, colon)),
                             text::trimmedAsciiSpace(line.substr(colon + 1)));
    }
    return size * count;
}

void configureMethodAndBody(CURL* easy, const HttpRequest& request) {
    if (request.method == "GET" && !request.body) {
        curl().easySetopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    // Replaces only the method word libcurl sends. A GET with a body comes this way too, as the
    // POST options below would otherwise turn it into a POST.
    curl().easySetopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.body) {
        // The explicit size lets the body contain zero bytes, where libcurl would otherwise
        // measure it as a C string. The data is not copied, so the request must outlive the
        // transfer.
        curl().easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                          static_cast<curl_off_t>(request.body->size()));
        curl().easySetopt(easy, CURLOPT_POSTFIELDS, request.body->data());
    }
}

// Non-zero aborts the transfer.
int abortWhenStopped(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl().urlCleanup(url); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl().free(text); }
};
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

// Null when the URL lacks the part. The text is allocated by libcurl and therefore goes back
// through its own free function.
CurlText urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl().urlGet(url, part, &text, 0) != CURLUE_OK) {
        return nullptr;
    }
    return CurlText(text);
}

// The host as the URL parser gives it: IPv6 addresses come in brackets.
bool isLoopbackHost(std::string host) {
    if (host == "localhost") {
        return true;
    }
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr address{};
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &address) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&address);
    }
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

} // namespace

bool CurlTransport::permits(const std::string& url, bool loopbackHttp) {
    try {
        curl();
    } catch (const HttpTransportFailure&) {
        return false;
    }
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl().url());
    // With no flags set the parser guesses no scheme, so a bare "example.org" is refused.
    if (!parsed || curl().urlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    const CurlText scheme = urlPart(parsed.get(), CURLUPART_SCHEME);
    const CurlText host = urlPart(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host) {
        return false;
    }
    const std::string schemeText = scheme.get();
    return schemeText == "https" ||
           (loopbackHttp && schemeText == "http" && isLoopbackHost(host.get()));
}

CurlTransport::CurlTransport() : CurlTransport(Options{}) {}

CurlTransport::CurlTransport(Options options) : options_(std::move(options)) {}

HttpResponse CurlTransport::perform(const HttpRequest& request, std::stop_token stop) {
    throwIfCancelled(stop);
    // Needed only when http is among the allowed protocols, because the protocol list cannot tell
    // one host from another. Without the option, that list alone keeps http out.
    if (options_.loopbackHttp && !permits(request.url, true)) {
        throw HttpTransportFailure("plain http goes only to this computer");
    }
    Easy easy(curl().easyInit());
    if (!easy) {
        throw HttpTransportFailure("could not start a transfer");
    }
    CURL* handle = easy.get();
    const HeaderList headers = headerList(request);
    HttpResponse response;
    // At least one second, because zero has a meaning of its own in libcurl: the default connect
    // timeout, and no low-speed check at all.
    const long idleSeconds = std::max<long>(1, static_cast<long>(options_.idleTimeout.count()));

    curl().easySetopt(handle, CURLOPT_URL, request.url.c_str());
    curl().easySetopt(handle, CURLOPT_PROTOCOLS_STR,
                      options_.loopbackHttp ? "http,https" : "https");
    curl().easySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl().easySetopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easySetopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (options_.caFile) {
        curl().easySetopt(handle, CURLOPT_CAINFO, options_.caFile->c_str());
        // Clears the default certificate directory, so that its anchors do not count beside those
        // in the given file.
        curl().easySetopt(handle, CURLOPT_CAPATH, nullptr);
    }
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process when
    // transfers run on several threads.
    curl().easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl().easySetopt(handle, CURLOPT_CONNECTTIMEOUT, idleSeconds);
    // Together with the next option: fewer than one byte a second over `idleSeconds` ends the
    // transfer as timed out. A slow answer that keeps moving is not cut off by this.
    curl().easySetopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl().easySetopt(handle, CURLOPT_LOW_SPEED_TIME, idleSeconds);
    if (options_.totalTimeout) {
        curl().easySetopt(handle, CURLOPT_TIMEOUT,
                          std::max<long>(1, static_cast<long>(options_.totalTimeout->count())));
    }
    curl().easySetopt(handle, CURLOPT_HTTPHEADER, headers.get());
    configureMethodAndBody(handle, request);
    curl().easySetopt(handle, CURLOPT_WRITEFUNCTION, collectBody);
    BodyCollector body{response.body, options_.maximumBodySize};
    curl().easySetopt(handle, CURLOPT_WRITEDATA, &body);
    curl().easySetopt(handle, CURLOPT_HEADERFUNCTION, collectHeader);
    curl().easySetopt(handle, CURLOPT_HEADERDATA, &response.headers);

    // libcurl calls the progress callback only once NOPROGRESS is turned off. A token that can
    // never be stopped does without it.
    if (stop.stop_possible()) {
        curl().easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl().easySetopt(handle, CURLOPT_XFERINFOFUNCTION, abortWhenStopped);
        curl().easySetopt(handle, CURLOPT_XFERINFODATA, &stop);
    }

    const CURLcode result = curl().easyPerform(handle);
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        throw PassCancelled();
    }
    // Checked ahead of the general results, since libcurl reports the refused chunk merely as a
    // write error, which would hide the real cause.
    if (body.overflowed) {
        throw HttpTransportFailure("the answer passed " + std::to_string(*body.limit) + " bytes");
    }
    if (result == CURLE_OPERATION_TIMEDOUT) {
        throw HttpTransportTimedOut(curl().easyStrerror(result));
    }
    if (result != CURLE_OK) {
        throw HttpTransportFailure(curl().easyStrerror(result));
    }
    long status = 0;
    curl().easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // libcurl leaves the code at zero when no response status was received, even if the transfer
    // itself succeeded.
    if (status <= 0) {
        throw HttpTransportFailure("the answer was not an HTTP response");
    }
    response.status = status;
    return response;
}

} // namespace norvalle
