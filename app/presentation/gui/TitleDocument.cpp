#include "app/presentation/gui/TitleDocument.hpp"

#include "app/presentation/gui/OnceMark.hpp"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextObjectInterface>

namespace norvalle {
namespace {

constexpr int onceMarkObject = QTextFormat::UserObject + 1;
constexpr int pictureProperty = QTextFormat::UserProperty + 1;
constexpr int belowBaselineProperty = QTextFormat::UserProperty + 2;

// Lays the pill out as an object whose part above the baseline is its height less
// what hangs below; the picture is drawn down to where its word meets the baseline.
class OnceMarkObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        const QImage image = format.property(pictureProperty).value<QImage>();
        const QSizeF size = image.deviceIndependentSize();
        return {size.width(), size.height() - format.doubleProperty(belowBaselineProperty)};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        const QImage image = format.property(pictureProperty).value<QImage>();
        painter->drawImage(QRectF(rect.topLeft(), image.deviceIndependentSize()), image);
    }
};

} // namespace

std::unique_ptr<QTextDocument> makeTitleDocument(const TitleContent& content,
                                                 const ViewEnvironment& environment,
                                                 const QFont& titleFont, const QColor& titleColor,
                                                 double devicePixelRatio) {
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(titleFont);
    QTextCursor cursor(document.get());
    QTextCharFormat titleFormat;
    titleFormat.setForeground(titleColor);
    titleFormat.setFont(titleFont);
    cursor.insertText(QString::fromStdString(content.title), titleFormat);
    if (!content.showsOnce) {
        return document;
    }
    // Held to the last word by a no-break space: alone on a line of its own, the pill would
    // hang below the line, which keeps no room under the baseline for it.
    cursor.insertText(QString(QChar::Nbsp), titleFormat);
    const OnceMarkKey key = OnceMark::key(environment, content.category, false, devicePixelRatio);
    if (const auto picture = OnceMark::drawn(key, environment.type())) {
        auto* handler = new OnceMarkObject(document.get());
        document->documentLayout()->registerHandler(onceMarkObject, handler);
        QTextCharFormat pill;
        pill.setObjectType(onceMarkObject);
        pill.setProperty(pictureProperty, picture->image);
        pill.setProperty(belowBaselineProperty, picture->belowBaseline);
        pill.setToolTip(environment.text("rhythm.once"));
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), pill);
    } else {
        QTextCharFormat word;
        word.setFont(OnceMark::font(environment.type()));
        word.setForeground(QColor::fromRgba(key.color));
        cursor.insertText(key.word, word);
    }
    return document;
}

bool holdsOnceMarkPicture(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().objectType() == onceMarkObject) {
                return true;
            }
        }
    }
    return false;
}

} // namespace norvalle

#include "TitleDocument.moc"
