#pragma once

#include <QUrl>
#include <string>

// The address of a page of the public website.

namespace norvalle {

// "https://" + host + path as a URL; an invalid URL when the path does not start
// with "/", so that a table's text such as "@evil.example" can never turn the host
// into user info and move the page to another host.
QUrl sitePageUrl(const std::string& host, const std::string& path);

} // namespace norvalle
