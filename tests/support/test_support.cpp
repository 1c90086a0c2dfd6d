/*
 * Gives each test case a program folder of its own and compares byte buffers for readable
 * failures. ProgramFolder fills a temporary directory, optionally with the build's language and
 * Init trees and dec.tbl, points ZRP614TX_HOME at it and reloads the language texts. Its
 * destructor puts back the value its constructor found and reloads again. The compare helpers name
 * the first differing byte, and the image field there when the buffer has the data file's size.
 */
#include "test_support.h"

#include "core/image/image_packing.h"
#include "core/lang/lang.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace zrp::test {

namespace {
void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The target keeps the path below `from`: with from "/b/language", the file
        // "/b/language/en/x.lng" becomes to + "/en/x.lng".
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // A failed copy fails the test and, as QVERIFY2 returns, ends this walk; the constructor
        // still goes on.
        QVERIFY2(QFile::copy(source, target), qPrintable(target));
    }
}
} // namespace

QString builtProgramFile(const QString& relative) {
    // When ZRP_PROGRAM_DIR is unset the result is "/" followed by `relative`.
    return QString::fromLocal8Bit(qgetenv("ZRP_PROGRAM_DIR")) + QLatin1Char('/') + relative;
}

ProgramFolder::ProgramFolder(bool withShippedData) : previousHome_(qgetenv("ZRP614TX_HOME")) {
    if (withShippedData) {
        for (const char* sub : {"language", "Init"})
            copyTree(builtProgramFile(QLatin1String(sub)),
                     path() + QLatin1Char('/') + QLatin1String(sub));
        QFile::copy(builtProgramFile(QStringLiteral("dec.tbl")), file(QStringLiteral("dec.tbl")));
    }
    // Set only after the copies, which find the build's folder through ZRP_PROGRAM_DIR rather than
    // this variable.
    qputenv("ZRP614TX_HOME", dir_.path().toLocal8Bit());
    reloadLangTexts();
}

ProgramFolder::~ProgramFolder() {
    // An empty earlier value counts as unset, so the variable is removed rather than set to empty.
    if (previousHome_.isEmpty())
        qunsetenv("ZRP614TX_HOME");
    else
        qputenv("ZRP614TX_HOME", previousHome_);
    reloadLangTexts();
}

QString ProgramFolder::file(const QString& relative) const {
    return QDir(path()).filePath(relative);
}

void ProgramFolder::write(const QString& relative, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(file(relative)).path());
    QFile f(file(relative));
    // Counts as written only when the file opened and every byte went out; a short write fails the
    // test.
    const bool written = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    QVERIFY2(written, qPrintable(f.fileName()));
}

QByteArray ProgramFolder::read(const QString& relative) const {
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {
QString firstDifference(const QByteArray& expected, const QByteArray& actual, bool image) {
    if (expected == actual) return {};
    if (expected.size() != actual.size())
        return QStringLiteral("sizes differ: expected %1 bytes, got %2")
            .arg(expected.size())
            .arg(actual.size());
    // The sizes are equal and the arrays differ, so a differing index is reached before the end.
    int i = 0;
    while (expected[i] == actual[i])
        ++i;
    // Offset 26 reads "offset 26 (0x01a)": decimal, then hex padded to three digits.
    QString where = QStringLiteral("offset %1 (0x%2)").arg(i).arg(i, 3, 16, QLatin1Char('0'));
    if (image) where += QStringLiteral(", field ") + fieldAtOffset(i);
    return QStringLiteral("first difference at %1: expected 0x%2, got 0x%3")
        .arg(where)
        .arg(uint8_t(expected[i]), 2, 16, QLatin1Char('0'))
        .arg(uint8_t(actual[i]), 2, 16, QLatin1Char('0'));
}
} // namespace

QString describeImageDifference(const QByteArray& expected, const QByteArray& actual) {
    // Only a buffer of DataFileSize bytes gets a field name; when the sizes differ the size
    // message is returned first anyway.
    return firstDifference(expected, actual, expected.size() == DataFileSize);
}

QString describeBufferDifference(const QByteArray& expected, const QByteArray& actual) {
    return firstDifference(expected, actual, false);
}

bool spinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    // WaitForMoreEvents sleeps at most 50 ms while nothing is pending, after which the condition
    // and the clock are checked again.
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Checked once more, so a condition met during the last pass still reports true after the time
    // has run out.
    return done();
}

} // namespace zrp::test
