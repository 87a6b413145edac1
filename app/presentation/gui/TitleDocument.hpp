#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QTextDocument>
#include <memory>
#include <optional>
#include <string>

// A thing's title as one text layout: the title as typed (plain text, never markup),
// then, for a thing that does not come back, a space and the once pill as an inline
// object that wraps and sits on the baseline like a word.
namespace norvalle {

struct TitleContent {
    std::string title;
    std::string category;
    bool showsOnce = false;
};

// Builds the document; `devicePixelRatio` is the one the pill is drawn at. When the
// pill cannot be drawn the short word stands in, bold, in the category colour.
std::unique_ptr<QTextDocument> makeTitleDocument(const TitleContent& content,
                                                 const ViewEnvironment& environment,
                                                 const QFont& titleFont, const QColor& titleColor,
                                                 double devicePixelRatio);

// Whether the document holds the pill as a picture (false: none, or the word).
bool holdsOnceMarkPicture(const QTextDocument& document);

} // namespace norvalle
