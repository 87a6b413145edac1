#pragma once

#include <QWidget>
#include <filesystem>

// The application icon and the two-coloured wordmark at the top of the sidebar.

namespace norvalle {

struct ViewEnvironment;

// One accessible element named "app.name". The icon is the resource "AppIcon", else
// the application's own icon.
class BrandLockup final : public QWidget {
public:
    BrandLockup(const ViewEnvironment& environment, const std::filesystem::path& resourceFolder,
                QWidget* parent = nullptr);
};

} // namespace norvalle
