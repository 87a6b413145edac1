/*
 * Holds the wizard's text rules as plain functions with no state, so each result depends on the
 * arguments alone. Line breaks are kept apart from other white space: trimming leaves them in
 * place, and withoutLineBreaks() removes just them.
 */
#include "app/backup/WizardFields.hpp"

#include "core/cloud/SigninCode.hpp"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace norvalle::WizardFields {

namespace {

bool isLineBreak(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool isBlank(QChar c) {
    return c.isSpace() && !isLineBreak(c);
}

} // namespace

QString trimmedEmail(const QString& typed) {
    qsizetype start = 0;
    qsizetype end = typed.size();
    while (start < end && isBlank(typed[start]))
        ++start;
    // Stopping at start keeps a text of blanks alone from running past the front; it gives an
    // empty result.
    while (end > start && isBlank(typed[end - 1]))
        --end;
    return typed.mid(start, end - start);
}

bool isValidEmail(const QString& typed) {
    const QStringList pieces = trimmedEmail(typed).split(u'@', Qt::SkipEmptyParts);
    return pieces.size() == 2 && pieces[1].contains(u'.');
}

std::optional<std::string> signinCodeToSend(const QString& typed) {
    const auto reading = SigninCode::normalize(typed.toStdString());
    if (reading.kind() != SigninCode::Reading::Case::valid)
        return std::nullopt;
    return reading.code();
}

QString filteredSignupCode(const QString& typed) {
    QString digits;
    for (const QChar c : typed) {
        // Only the ASCII digits: other scripts' digits are numbers too.
        if (c >= u'0' && c <= u'9')
            digits.append(c);
        // Tested after each character, so a long paste is not read to its end: "12-34 5678" gives
        // "123456".
        if (digits.size() == signupCodeLength)
            break;
    }
    return digits;
}

int graphemeCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // At the end toNextBoundary() returns -1, which stops the loop; an empty text does so at once
    // and counts 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool isAcceptableNewPassword(const QString& password, const CloudLimits& limits) {
    const int length = graphemeCount(password);
    return limits.passwordMinLength <= length && length <= limits.passwordMaxLength;
}

QString withoutLineBreaks(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (!isLineBreak(c))
            kept.append(c);
    return kept;
}

} // namespace norvalle::WizardFields
