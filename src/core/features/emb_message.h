#pragma once

#include "core/image/fixed_text.h"

#include <QString>

// The embedded message window (FrmEmbMsg): two lines of 32 characters.
namespace zrp {

constexpr int EmbMsgLineLength = 32;
using EmbMsgLine = FixedText<EmbMsgLineLength>;

// What the field of a line shows: the text up to the first NUL, all 32
// characters when there is none (inner and trailing spaces included).
QString ShownEmbMsgLine(const EmbMsgLine& line);

// The stored form of a field's text: shorter than 32 characters it is followed
// by one NUL and spaces; 32 characters are stored as they are.
void StoreEmbMsgLine(EmbMsgLine& line, const QString& text);

} // namespace zrp
