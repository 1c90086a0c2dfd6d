#pragma once

class QLineEdit;

namespace zrp::ui {

// The longest entries of the channel windows: "000.00000" and "000.0".
inline constexpr int FrequencyMaxLength = 9;
inline constexpr int CtcssMaxLength = 5;

// A text box that takes a number: the shared text-field rules (no clipboard,
// no context menu, Enter moves on) and only digits, with or without the
// decimal point, whether typed or dropped in.
void MakeNumberField(QLineEdit* field, int maxLength, bool allowPoint = true);

} // namespace zrp::ui
