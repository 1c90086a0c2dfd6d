#pragma once

#include "../core/link_fixtures.h"
#include "core/app/prompter.h"
#include "core/image/data_file.h"
#include "core/link/memory_map.h"
#include "test_support.h"

#include <QProcess>
#include <QtTest>

// Documents, radio memories and virtual radios for the command-line tests.
namespace zrp::test {

// Saves a document built by `fill` as `name` in the folder.
template <class Fill>
[[nodiscard]] bool saveDocument(const ProgramFolder& folder, const QString& name, Fill fill) {
    ScriptedPrompter prompter;
    Document doc(prompter);
    fill(doc);
    ZRP_CHECK(SaveDataFile(doc, folder.file(name)));
    return true;
}

// The radio memory a data file encodes to, as a write builds it.
inline QByteArray encoded(const QString& dataFile) {
    ScriptedPrompter prompter;
    Document doc(prompter);
    if (!OpenDataFile(doc, dataFile)) return {};
    RadioBuf buf;
    EncodeImage(doc, buf);
    return buf.toByteArray();
}

// A zrp614tx-radio process whose terminal is mapped as COM3 in the
// program folder, stopped (and so its memory dumped) when it goes.
class RadioProcess {
public:
    static constexpr const char* Port = "COM3";

    ~RadioProcess() { stop(); }

    bool start(const ProgramFolder& folder, const QStringList& options) {
        process_.start(builtProgramFile(QStringLiteral("zrp614tx-radio")),
                       QStringList{"--map-com", "3", "--home", folder.path()} + options);
        // The path is printed once the mapping is written.
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(5000)) return false;
        return true;
    }

    // Ends the radio; with --dump-memory its memory is written then.
    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
    }

private:
    QProcess process_;
};

} // namespace zrp::test
