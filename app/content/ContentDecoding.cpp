// Decoding the catalogue and news resources.
#include "app/content/ContentDecoding.hpp"

#include "app/presentation/PunctuationSpacing.hpp"
#include "core/calendar/CalendarDateText.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/records/DataText.hpp"

#include <QUrl>
#include <map>

namespace norvalle::ContentDecoding {
namespace {

using TextTable = std::map<std::string, std::string>;
using ListTable = std::map<std::string, std::vector<std::string>>;

// Holds a view and a reference, not copies, so it must not outlive the arguments of the decoding
// call that makes it.
struct Languages {
    std::string_view wanted;
    const std::vector<std::string>& preferred;

    // A table with no usable language gives an empty string, so a missing translation does not
    // fail the whole file.
    std::string text(const TextTable& table) const {
        return DataText::localizedText(table, wanted, preferred, punctuationSpacing())
            .value_or(std::string());
    }
    std::vector<std::string> paragraphs(const ListTable& table) const {
        return DataText::localizedList(table, wanted, preferred, punctuationSpacing());
    }
    // Picks the language itself instead of using localizedList, which would put the language's
    // spacing into the words. at() relies on pickLanguage naming a key of this same table.
    std::vector<std::string> keywords(const ListTable& table) const {
        const auto language = DataText::pickLanguage(table, wanted, preferred);
        return language ? table.at(*language) : std::vector<std::string>();
    }
};

// An absent list drops nothing, and an id written twice counts once.
std::set<std::string> withoutIds(const JSONValue& file) {
    const auto ids = optionalMember<std::vector<std::string>>(file, "without");
    return ids ? std::set<std::string>(ids->begin(), ids->end()) : std::set<std::string>();
}

// The array still belongs to `file`, which must stay alive while the caller loops over it.
const JSONValue::Array& itemsOf(const JSONValue& file, std::string_view key) {
    const JSONValue* items = file.find(key);
    if (!items)
        jsonMembers::throwMissing(key, false);
    return items->asArray();
}

CatalogEntry catalogEntry(const JSONValue& item, const Languages& languages) {
    CatalogEntry entry;
    entry.id = requiredMember<std::string>(item, "id");
    entry.title = languages.text(requiredMember<TextTable>(item, "title"));
    entry.category = requiredMember<std::string>(item, "category");
    entry.rule = requiredMember<Rule>(item, "rule");
    // A note table that is present sets the note even when no language gives a text: it is then an
    // empty string, not none.
    if (auto note = optionalMember<TextTable>(item, "note"))
        entry.note = languages.text(*note);
    entry.image = optionalMember<std::string>(item, "image");
    return entry;
}

// Only a web address with a host is a source link: a "javascript:" or "file:" text in
// the content must never become something the reader can open.
std::optional<std::string> validUrl(const std::string& text) {
    // Strict mode refuses a malformed address, where Qt's default mode would try to correct it.
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    // The text is kept as written, not in the form Qt would give it.
    return text;
}

// None when the publication day does not read; throws on every other fault.
std::optional<Article> article(const JSONValue& item, const Languages& languages) {
    Article article;
    article.id = requiredMember<std::string>(item, "id");
    const std::string published = requiredMember<std::string>(item, "publishedOn");
    article.category = requiredMember<std::string>(item, "category");
    article.title = languages.text(requiredMember<TextTable>(item, "title"));
    article.summary = languages.text(requiredMember<TextTable>(item, "summary"));
    if (auto keywords = optionalMember<ListTable>(item, "keywords"))
        article.keywords = languages.keywords(*keywords);
    article.body = languages.paragraphs(requiredMember<ListTable>(item, "body"));
    article.audience = requiredMember<Audience>(item, "audience");
    // A null source counts as absent, but any other must have both members. An address that
    // validUrl refuses leaves the publisher in place without a link.
    if (const JSONValue* source = item.find("source"); source && !source->isNull()) {
        article.publisher = requiredMember<std::string>(*source, "publisher");
        article.url = validUrl(requiredMember<std::string>(*source, "url"));
    }
    article.suggestion = optionalMember<std::string>(item, "suggestion");
    // The day is judged last, once every other member has been decoded. An article with an
    // unreadable day and no body therefore throws instead of being quietly left out.
    const auto publishedOn = readCalendarDate(published);
    if (!publishedOn)
        return std::nullopt;
    article.publishedOn = *publishedOn;
    return article;
}

} // namespace

Decoded<CatalogEntry> catalog(const JSONValue& file, std::string_view language,
                              const std::vector<std::string>& languages) {
    const Languages chosen{language, languages};
    Decoded<CatalogEntry> decoded;
    for (const JSONValue& item : itemsOf(file, "entries"))
        decoded.items.push_back(catalogEntry(item, chosen));
    // Read after the items, so a malformed list fails the file even when all its entries were
    // good.
    decoded.without = withoutIds(file);
    return decoded;
}

Decoded<Article> news(const JSONValue& file, std::string_view language,
                      const std::vector<std::string>& languages) {
    const Languages chosen{language, languages};
    Decoded<Article> decoded;
    // Articles without a readable day are skipped here; the others keep the file's order.
    for (const JSONValue& item : itemsOf(file, "articles"))
        if (auto read = article(item, chosen))
            decoded.items.push_back(std::move(*read));
    decoded.without = withoutIds(file);
    return decoded;
}

} // namespace norvalle::ContentDecoding
