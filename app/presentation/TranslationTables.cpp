/*
 * Loads up to two Qt tables at construction, then answers each key from the texts already found,
 * the interface table and the French table, in that order. One mutex covers the tables and both
 * caches, which text() changes although it is const.
 */
#include "app/presentation/TranslationTables.hpp"

#include "core/base/Diagnostics.hpp"

namespace norvalle {
namespace {

constexpr std::string_view component = "Translations";
constexpr const char* fallbackLanguage = "fr";

std::unique_ptr<QTranslator> loaded(const std::filesystem::path& folder,
                                    const std::string& language) {
    auto translator = std::make_unique<QTranslator>();
    const auto file = folder / ("norvalle_" + language + ".qm");
    if (!translator->load(QString::fromStdString(file.string()))) {
        Diagnostics::report(component, "no table at " + file.string());
        return nullptr;
    }
    return translator;
}

std::string lookup(const QTranslator* table, const std::string& key) {
    if (table == nullptr) {
        return {};
    }
    // Qt gives a null string for a key the table lacks, which becomes empty here, so an empty
    // translation also counts as missing.
    return table->translate(nullptr, key.c_str()).toStdString();
}

} // namespace

TranslationTables::TranslationTables(const std::filesystem::path& folder, std::string language)
    : language_(std::move(language)), french_(loaded(folder, fallbackLanguage)) {
    // With French as the interface language interface_ stays null, so the same table is not
    // loaded, or its absence reported, twice.
    if (language_ != fallbackLanguage) {
        interface_ = loaded(folder, language_);
    }
}

std::string TranslationTables::text(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    if (const auto kept = found_.find(key); kept != found_.end()) {
        return kept->second;
    }
    const std::string name(key);
    for (const QTranslator* table : {interface_.get(), french_.get()}) {
        std::string found = lookup(table, name);
        if (!found.empty()) {
            found_.emplace(name, found);
            return found;
        }
    }
    // The key is remembered as reported but not put in found_, so a later call searches the tables
    // again without a second line.
    if (reportedKeys_.insert(name).second) {
        Diagnostics::report(component, "no text for " + name);
    }
    return name;
}

} // namespace norvalle
