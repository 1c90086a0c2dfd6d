#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zrp::test {

// The text of a PDF as pdftotext (poppler-utils) reads it, pages parted by
// form feeds, in compatibility form (the "ff" ligature as two letters, Kangxi
// radicals as the characters they stand for; a glyph the CJK font shares with
// a supplement radical, such as that of "页", reads as the radical). Empty when
// the file could not be read.
inline QString pdfText(const QString& path) {
    QProcess extract;
    extract.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!extract.waitForFinished(30000) || extract.exitCode() != 0) return {};
    return QString::fromUtf8(extract.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

} // namespace zrp::test
