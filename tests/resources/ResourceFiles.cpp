/*
 * Helpers shared by the resource tests: they load JSON files from the folder fixed at build time
 * and pull out or check the parts that several tests need. Loading problems are recorded as test
 * failures here, so callers receive a value either way and need no error path of their own.
 */
#include "tests/resources/ResourceFiles.hpp"

#include "core/records/Category.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace norvalle::testing {

std::filesystem::path resourceFolder() {
    return NORVALLE_RESOURCE_DIR;
}

JSONValue readResource(const std::filesystem::path& path) {
    const std::filesystem::path full = resourceFolder() / path;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "missing resource " << full;
        // ASSERT macros cannot be used in a function that returns a value, hence the recorded
        // failure and a default value.
        return JSONValue();
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    try {
        return JSONValue::parse(bytes.str());
    } catch (const JSONDecodingError& error) {
        ADD_FAILURE() << full << ": " << error.what();
        return JSONValue();
    }
}

// A missing or non-string text ends the check at that language; an empty one is recorded and the
// next language still examined.
void expectLanguageTexts(const JSONValue& table, std::string_view what) {
    ASSERT_TRUE(table.isObject()) << what << " is not a per-language table";
    for (const char* language : {"fr", "en"}) {
        const JSONValue* text = table.find(language);
        ASSERT_NE(text, nullptr) << what << " has no " << language << " text";
        ASSERT_TRUE(text->isString()) << what << " in " << language << " is not a text";
        EXPECT_FALSE(text->asString().empty()) << what << " in " << language << " is empty";
    }
}

// Entries lacking a string "id" are skipped silently and duplicates collapse, so callers that care
// must check the entries themselves.
std::set<std::string> catalogIds(const JSONValue& catalog) {
    std::set<std::string> ids;
    if (const JSONValue* entries = catalog.find("entries"); entries && entries->isArray()) {
        for (const JSONValue& entry : entries->asArray()) {
            if (const JSONValue* id = entry.find("id"); id && id->isString()) {
                ids.insert(id->asString());
            }
        }
    }
    return ids;
}

std::set<std::string> builtInCategoryIds() {
    std::set<std::string> ids;
    const JSONValue file = readResource("categories.json");
    for (const auto& category : requiredMember<std::vector<OriginalCategory>>(file, "categories")) {
        ids.insert(category.id);
    }
    return ids;
}

} // namespace norvalle::testing
