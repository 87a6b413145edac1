#pragma once

// The question before the book is opened as it stands now, after another program replaced
// or moved it, or another copy took it: the changes this copy kept that the book lacks are
// named, and lost once it is opened. Keeping them is the default and the escape button:
// they stay, unsaved, and a quit asks about them as it does for any unsaved change.

class QWidget;

namespace norvalle {

class AppModel;
struct ViewEnvironment;
class QuestionBox;

// Opens the question over `parent` with open(); Open the book now calls
// AppModel::openBookNow.
QuestionBox* openBookNowAlert(QWidget* parent, AppModel& model, const ViewEnvironment& environment);

} // namespace norvalle
