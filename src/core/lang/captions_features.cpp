/*
 * Builds the feature editors' value lists from caption tables and numeric ranges, in the language
 * that lang names where one is taken.
 */
#include "core/lang/captions_features.h"

namespace zrp {

QStringList TotTimeTexts(int lang) {
    // Off sits at code 0, so code n lands at position n: 15 to 600 by 15 adds 40 entries after it.
    return QStringList{FunctionSetupText::Off.text(lang)} + NumberTexts(15, 600, 15);
}
QStringList TotWarningTexts() {
    return NumberTexts(5, 10);
}
QStringList SquelchLevelTexts() {
    return NumberTexts(0, 9);
}
QStringList VoxLevelTexts() {
    return NumberTexts(1, 9);
}
QStringList VoxDelayTexts() {
    return TenthsTexts(3, 30, 1);
}

QStringList VoicePromptTexts(int lang) {
    // mid(0, 3) keeps Off, Chinese and English, dropping Russian.
    return FunctionSetupText::VoicePrompts.texts(lang).mid(0, 3);
}

QStringList CallResponseTexts(int lang) {
    return QStringList{FunctionSetupText::Off.text(lang)} +
           FunctionSetupText::AlertTypes.texts(lang);
}

QStringList KeyFunctionTexts(int lang) {
    return KeySettingText::FunctionNames.texts(lang).mid(0, KeySettingText::OfferedFunctions);
}

QString PriorityChannelLabel(int group, int lang) {
    return ScanInfoText::PriorityChannel.text(lang) + QLatin1Char(' ') + QString::number(group);
}

QStringList ScanTimeTexts() {
    return TenthsTexts(10, 50, 5);
}

} // namespace zrp
