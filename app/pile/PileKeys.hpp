#pragma once

// The side panel's own keys while it holds the keyboard: the arrows step through what
// it lists, Return opens the focused thing, Space bookmarks it.
namespace norvalle {

class AppModel;
class LocaleTexts;

// One key: whether it was acted on. Down and Up choose the next or previous thing (in
// the done view, completion), or the first when the focused one is not listed, never
// wrapping (at an edge the key is still taken); Return opens the focused thing's detail;
// Space toggles its bookmark when it offers one. Keys with nothing to act on (an empty
// view, no focused thing, no bookmark offer) are left to the enclosing views.
bool pileKey(AppModel& model, const LocaleTexts& texts, int key);

} // namespace norvalle
