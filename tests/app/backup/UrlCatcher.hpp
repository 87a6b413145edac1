#pragma once

// Stands in for the browser: the addresses the program asked to open.

#include <QObject>
#include <QUrl>
#include <vector>

namespace norvalle {

class UrlCatcher final : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

} // namespace norvalle
