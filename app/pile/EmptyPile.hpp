#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <filesystem>
#include <functional>

class QLabel;

// What the side panel shows when nothing waits to be placed: for a book without things,
// the "new" texts and a small illustration, with the block that offers to bring back a
// book from the cloud while no account was ever used here; for a book with things, the
// "empty" texts, a larger illustration and a note that recommends Lanternsmith, linked
// by lanternsmithNoteText. Both pages are built once; a change of the book shows one or
// the other in place, so that its height is known as soon as it changes.
namespace norvalle {

class AppModel;

class EmptyPile final : public QWidget {
public:
    // `returningUser` makes the returning-user block (the backup screens'); none shows none.
    EmptyPile(AppModel& model, const ViewEnvironment& environment,
              const std::filesystem::path& resourceFolder,
              std::function<QWidget*(QWidget* parent)> returningUser, QWidget* parent = nullptr);

    // Reads the model again: new or empty texts, picture and note, and the block.
    void refresh();

    bool hasNoThings() const { return hasNoThings_; }
    QString title() const;
    // The note and the block while they are shown, else none.
    QLabel* note() const;
    QWidget* returningUserBlock() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QWidget* addPicture(const std::filesystem::path& resources, const std::string& name, int width);
    QLabel* makeNote();
    // The texts' fonts and colours from the current look.
    void applyLook();

    AppModel& model_;
    ViewEnvironment environment_;
    bool hasNoThings_ = false;
    QWidget* newPicture_ = nullptr;
    QWidget* emptyPicture_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* body_ = nullptr;
    QLabel* note_ = nullptr;
    QWidget* returning_ = nullptr;
};

} // namespace norvalle
