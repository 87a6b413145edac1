// The sheets that open once another has closed: the thing's detail after the event
// editor or the article sheet, and the add sheet on an article's suggestion.
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"

namespace norvalle {

void AppModel::openThingAfterEventSheet(const std::string& trackerId) {
    afterSheetCloses([this, trackerId] { session_->setSelectedTrackerId(trackerId); });
}

void AppModel::openSuggestionAfterArticleSheet(const std::string& suggestionId) {
    afterSheetCloses([this, suggestionId] {
        session_->setPendingSuggestionId(suggestionId);
        session_->setIsAdding(true);
    });
}

void AppModel::openThingAfterArticleSheet(const std::string& trackerId) {
    afterSheetCloses([this, trackerId] {
        session_->setSelectedTrackerId(trackerId);
        if (session_->thingQuestion())
            session_->setThingQuestion(std::nullopt);
    });
}

} // namespace norvalle
