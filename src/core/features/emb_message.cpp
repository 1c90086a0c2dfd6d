/*
 * Converts an embedded-message line between its fixed stored bytes and the text its field shows,
 * cutting at the first NUL.
 */
#include "core/features/emb_message.h"

namespace zrp {

QString ShownEmbMsgLine(const EmbMsgLine& line) {
    const QByteArray raw = line.raw();
    const qsizetype nul = raw.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? raw : raw.left(nul));
}

void StoreEmbMsgLine(EmbMsgLine& line, const QString& text) {
    line.setTerminated(text.left(EmbMsgLineLength));
}

} // namespace zrp
