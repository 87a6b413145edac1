/*
 * Turns one question into a single blocking HTTP POST and hands the answer's text back. Transport
 * exceptions become LanguageModelFailure here, while a bad status or body is judged by
 * generatedContent.
 */
#include "app/editor/assistant/ChatCompletionsModel.hpp"

#include "app/editor/assistant/ChatCompletions.hpp"

namespace norvalle {

ChatCompletionsModel::ChatCompletionsModel(AssistantSettings settings,
                                           std::shared_ptr<StoppableTransport> transport)
    : settings_(std::move(settings)), transport_(std::move(transport)) {}

std::string ChatCompletionsModel::respond(const ModelQuestion& question, std::stop_token stop) {
    const HttpRequest request{"POST",
                              settings_.endpoint + "/chat/completions",
                              {{"Content-Type", "application/json"}},
                              ChatCompletions::requestBody(question, settings_.model)};
    HttpResponse response;
    // Only the two transport failures are translated; anything else perform throws, such as a
    // cancellation, passes through to the caller unchanged.
    try {
        response = transport_->perform(request, stop);
    } catch (const HttpTransportTimedOut&) {
        // The trailing true sets timedOut, which lets a caller tell slowness from an endpoint that
        // gave no answer.
        throw LanguageModelFailure("the endpoint took longer than " +
                                       std::to_string(settings_.timeout.count()) + " seconds",
                                   true);
    } catch (const HttpTransportFailure& failure) {
        throw LanguageModelFailure(std::string("the endpoint did not answer: ") + failure.what());
    }
    return ChatCompletions::generatedContent(response);
}

} // namespace norvalle
