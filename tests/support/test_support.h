#pragma once

#include <functional>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace zrp::test {

// A fresh program folder for one test case, set as ZRP614TX_HOME while it lives.
// With `withShippedData` the language files, Init files and dec.tbl of the
// build's program folder are copied into it.
class ProgramFolder {
public:
    explicit ProgramFolder(bool withShippedData = false);
    ~ProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const;
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QByteArray previousHome_;
};

// The per-user settings store of this test process, away from the user's own.
inline void isolateSettingsStore() {
    static QTemporaryDir store;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store.path());
}

// A file of the build's program folder (where the executables and shipped data are).
QString builtProgramFile(const QString& relative);

// Empty when equal; otherwise the first differing offset of two packed data
// files and the image field that lives there.
QString describeImageDifference(const QByteArray& expected, const QByteArray& actual);
// The same for two radio memory buffers (no field names).
QString describeBufferDifference(const QByteArray& expected, const QByteArray& actual);

// Runs the event loop until `done` holds or `ms` have passed, and says whether
// it holds. Unlike QTest::qWaitFor it sleeps only while no event is due, so a
// virtual radio in this process and the program turn the line at full speed.
bool spinUntil(const std::function<bool()>& done, int ms = 20000);

} // namespace zrp::test

// Fails the test with the first difference named when two packed images differ.
#define ZRP_COMPARE_IMAGES(actual, expected)                                                       \
    do {                                                                                           \
        const QString zrpDiff = zrp::test::describeImageDifference((expected), (actual));          \
        QVERIFY2(zrpDiff.isEmpty(), qPrintable(zrpDiff));                                          \
    } while (false)
#define ZRP_COMPARE_BUFFERS(actual, expected)                                                      \
    do {                                                                                           \
        const QString zrpDiff = zrp::test::describeBufferDifference((expected), (actual));         \
        QVERIFY2(zrpDiff.isEmpty(), qPrintable(zrpDiff));                                          \
    } while (false)

// Checks for test helpers that return bool: each records its failure where it
// happened, as QVERIFY2 and QCOMPARE do, and returns false, so the caller stops
// with QVERIFY(helper(...)) instead of running on after a failed step.
#define ZRP_CHECK2(condition, message)                                                             \
    do {                                                                                           \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, (message), __FILE__,         \
                            __LINE__))                                                             \
            return false;                                                                          \
    } while (false)
#define ZRP_CHECK(condition) ZRP_CHECK2(condition, "")
#define ZRP_CHECK_COMPARE(actual, expected)                                                        \
    do {                                                                                           \
        if (!QTest::qCompare((actual), (expected), #actual, #expected, __FILE__, __LINE__))        \
            return false;                                                                          \
    } while (false)
