/*
 * Puts the common buttons' texts into windows, finding each button by object name among the
 * window's children. Its two helpers turn captions into plain text by removing their '&' mnemonic
 * markers.
 */
#include "ui/common/captions.h"

#include "core/lang/captions_common.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QWidget>

namespace zrp::ui {

namespace {
void setButtonText(QWidget* window, const char* objectName, const Tr& caption) {
    // A window without a button of that name is left unchanged.
    if (auto* button = window->findChild<QAbstractButton*>(QLatin1String(objectName)))
        button->setText(Caption(caption));
}
} // namespace

void SetOkCancelCaptions(QWidget* window) {
    setButtonText(window, "Command1", ButtonText::Ok);
    setButtonText(window, "Command2", ButtonText::Cancel);
}

void SetCloseHelpCaptions(QWidget* window) {
    setButtonText(window, "CommandClose", ButtonText::Close);
    setButtonText(window, "CommandHelp", ButtonText::Help);
}

QString OkCaption() {
    return Caption(ButtonText::Ok);
}
QString CancelCaption() {
    return Caption(ButtonText::Cancel);
}

// For example, "&File" gives "File" and "A&&B" gives "A&B"; a lone '&' at the end is dropped.
QString WithoutMnemonic(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                out += caption[++i]; // "&&" is a literal ampersand
            continue;
        }
        out += caption[i];
    }
    return out;
}

QString TitleOf(const QString& caption) {
    // First the bracketed form, such as "(&A)" with one non-'&' character, is removed whole; then
    // any remaining markers are stripped.
    static const QRegularExpression bracketedMnemonic(QStringLiteral("\\(&[^&]\\)"));
    return WithoutMnemonic(QString(caption).remove(bracketedMnemonic));
}

} // namespace zrp::ui
