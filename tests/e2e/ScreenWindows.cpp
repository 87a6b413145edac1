/*
 * Runs command-line X tools and turns what they print, or the picture they save, into values a
 * test can compare. shownWindows lists the window tree and keeps what a second lookup finds
 * viewable; waitForWindow repeats that until a title matches, and the window it returns can be
 * passed to transientFor and windowNumber. A text tool that fails adds a test failure and yields
 * an empty string, so its caller finds no match and carries on.
 */
#include "tests/e2e/ScreenWindows.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

QString outputOf(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10'000) || tool.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << tool.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

bool isViewable(const QString& id) {
    return outputOf("xwininfo", {"-id", id}).contains("Map State: IsViewable");
}

} // namespace

std::vector<ShownWindow> shownWindows() {
    // A line of the tree: `0x400007 "Title": ("res" "Class")  1180x800+0+0  +50+40`, the
    // last pair being the position on the root window.
    static const QRegularExpression line(
        R"tree(^\s*(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+?(-?\d+)\+?(-?\d+)\s*$)tree");
    std::vector<ShownWindow> shown;
    const QString tree = outputOf("xwininfo", {"-root", "-tree"});
    for (const QString& text : tree.split('\n')) {
        const auto match = line.match(text);
        if (!match.hasMatch())
            continue;
        // For the sample line above, captures 5 and 6 give the corner (50, 40) and captures 3 and
        // 4 the size 1180 by 800; the +0+0 between them is matched but not kept.
        const QRect frame(match.captured(5).toInt(), match.captured(6).toInt(),
                          match.captured(3).toInt(), match.captured(4).toInt());
        if (isViewable(match.captured(1)))
            shown.push_back({match.captured(1), match.captured(2), frame});
    }
    return shown;
}

std::optional<ShownWindow> waitForWindow(const QString& title, std::chrono::milliseconds patience) {
    QElapsedTimer clock;
    clock.start();
    // The windows are read before the clock is checked, so even a patience of zero gets one look.
    do {
        for (const ShownWindow& window : shownWindows()) {
            if (window.title == title)
                return window;
        }
        QCoreApplication::processEvents();
        QThread::msleep(100);
    } while (clock.elapsed() < patience.count());
    return std::nullopt;
}

std::optional<unsigned> transientFor(const ShownWindow& window) {
    // `WM_TRANSIENT_FOR(WINDOW): window id # 0x400007`, or "not found." when it is unset.
    static const QRegularExpression parent(
        R"(WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+))");
    const auto match = parent.match(outputOf("xprop", {"-id", window.id, "WM_TRANSIENT_FOR"}));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toUInt(nullptr, 16);
}

unsigned windowNumber(const ShownWindow& window) {
    return window.id.toUInt(nullptr, 16);
}

QImage screenShot(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QProcess import;
    import.start("import", {"-window", "root", path});
    EXPECT_TRUE(import.waitForFinished(20'000) && import.exitCode() == 0)
        << "import failed: " << import.readAllStandardError().toStdString();
    QImage picture(path);
    EXPECT_FALSE(picture.isNull()) << path.toStdString() << " does not read as a picture";
    return picture;
}

int distinctColours(const QImage& picture, const QRect& area) {
    // One 32-bit value per pixel is what the QRgb cast below relies on; the format has no
    // transparency, so only red, green and blue tell colours apart.
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    // Clipping keeps the scan within the picture's rows; an area wholly outside it counts 0
    // colours.
    const QRect inside = area.intersected(pixels.rect());
    QSet<QRgb> colours;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            colours.insert(row[x]);
    }
    return static_cast<int>(colours.size());
}

} // namespace norvalle::e2e
