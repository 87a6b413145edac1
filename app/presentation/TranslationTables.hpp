#pragma once

#include <QTranslator>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace norvalle {

// The compiled translation tables by key: the interface language's, then French, the
// fallback language. A key neither holds shows as the key itself, with one diagnostic
// line the first time it is asked for. Texts found are kept (the tables hold a few
// hundred keys). Safe from any thread.
class TranslationTables {
public:
    // Reads norvalle_<language>.qm and norvalle_fr.qm from the folder; a table that
    // does not load is reported once and left out.
    TranslationTables(const std::filesystem::path& folder, std::string language);

    const std::string& language() const { return language_; }

    std::string text(std::string_view key) const;

private:
    std::string language_;
    std::unique_ptr<QTranslator> interface_;
    std::unique_ptr<QTranslator> french_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::string, std::less<>> found_;
    mutable std::set<std::string, std::less<>> reportedKeys_;
};

} // namespace norvalle
