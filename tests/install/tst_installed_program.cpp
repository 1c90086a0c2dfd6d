// `cmake --install` into a temporary DESTDIR, then the installed programs are
// started from there as a user would start them: no ZRP614TX_HOME, the data
// found in share/zrp614tx, the files they write in the user's configuration
// folder, the installed tree left as it was.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Result of one program run: exitCode stays -1 for a crash and is set to -2 when the run timed out
// and was killed.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Every file under `root` with a digest of its contents.
QMap<QString, QByteArray> snapshot(const QString& root) {
    // Keyed by absolute path. Files that cannot be opened are left out, so comparing two snapshots
    // finds added, removed or changed readable files.
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName(),
                         QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

} // namespace

class InstalledProgramTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // Set in initTestCase to destdir/usr in the temporary root, the place where the install puts
    // every file.
    QString prefix_;

    QString installed(const QString& relative) const {
        // Turns a path relative to the installed prefix into its absolute place in the temporary
        // tree.
        return prefix_ + QLatin1Char('/') + relative;
    }

    // The installed program `name` with a user of its own and none of the build's variables.
    Run run(const QString& name, const QStringList& arguments,
            const QStringList& extraEnvironment = {}) const {
        // Starts from the caller's environment so PATH and the like still work, then removes the
        // variables that would point the program at the source or build tree.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"ZRP614TX_HOME", "ZRP_PROGRAM_DIR", "ZRP_TEST_DATA"})
            env.remove(QString::fromLatin1(variable));
        // HOME and XDG_CONFIG_HOME lie inside the temporary root, so whatever the program writes
        // for the user lands where the tests look, away from the real user's files.
        env.insert(QStringLiteral("HOME"), root_.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // The offscreen platform lets the window tests run without a display; the extra
        // assignments come afterwards and can replace it.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Each extra item is split at its first equals sign, so the value may itself contain '='.
        // QT_QPA_PLATFORM=none sets QT_QPA_PLATFORM to none, overriding offscreen.
        for (const QString& assignment : extraEnvironment)
            env.insert(assignment.section(QLatin1Char('='), 0, 0),
                       assignment.section(QLatin1Char('='), 1));
        QProcess process;
        process.setProcessEnvironment(env);
        // The working directory is the temporary root, outside the installed prefix.
        process.setWorkingDirectory(root_.path());
        process.start(installed(QStringLiteral("bin/") + name), arguments);
        // After two minutes the process is killed and waited for. The result is then -2, and
        // whatever output the process gave is still returned.
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return {-2, process.readAllStandardOutput(), process.readAllStandardError()};
        }
        // A crash reports -1 rather than a meaningless exit code.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

    QString configFolder() const { return root_.filePath(QStringLiteral("config")); }
    QString userFile(const QString& relative) const {
        // The per-user folder the program is expected to use under XDG_CONFIG_HOME.
        return configFolder() + QStringLiteral("/zrp614tx/") + relative;
    }

private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        // With DESTDIR set and prefix /usr, cmake installs into destdir/usr, which is exactly what
        // prefix_ names.
        prefix_ = root_.filePath(QStringLiteral("destdir/usr"));
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), root_.filePath(QStringLiteral("destdir")));
        install.setProcessEnvironment(env);
        // Output is merged so that a failed install shows its whole log in the failure message.
        install.setProcessChannelMode(QProcess::MergedChannels);
        // The install runs once, before all tests of the class, from the build folder given by
        // ZRP_BUILD_DIR.
        install.start(QStringLiteral(ZRP_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(ZRP_BUILD_DIR),
                       QStringLiteral("--prefix"), QStringLiteral("/usr")});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAll().constData());
    }

    void everyPartIsInItsStandardPlace_data() {
        QTest::addColumn<QString>("file");
        for (const char* file :
             {"bin/zrp614tx", "bin/zrp614tx-cli", "share/zrp614tx/language/english.ini",
              "share/zrp614tx/language/chinese.ini", "share/zrp614tx/language/mysetup.ini",
              "share/zrp614tx/Init/Z614T_2.dat", "share/zrp614tx/Init/Z614T_2.NVD",
              "share/zrp614tx/dec.tbl", "share/zrp614tx/StartE.jpg", "share/zrp614tx/StartC.jpg",
              "share/zrp614tx/ZRP614TX_e.qhc", "share/zrp614tx/ZRP614TX_e.qch",
              "share/zrp614tx/ZRP614TX_c.qhc", "share/zrp614tx/ZRP614TX_c.qch",
              "share/applications/zrp614tx.desktop", "share/mime/packages/zrp614tx.xml",
              "share/icons/hicolor/scalable/apps/zrp614tx.svg", "share/man/man1/zrp614tx-cli.1",
              "share/bash-completion/completions/zrp614tx-cli"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void everyPartIsInItsStandardPlace() {
        QFETCH(QString, file);
        QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(installed(file)));
    }

    void theDesktopEntryIsValid() {
        // The test is skipped, not failed, when no validator path was given.
        if (QStringLiteral(ZRP_DESKTOP_FILE_VALIDATE).isEmpty())
            QSKIP("desktop-file-validate is not installed (Debian: desktop-file-utils)");
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral(ZRP_DESKTOP_FILE_VALIDATE),
                       {installed(QStringLiteral("share/applications/zrp614tx.desktop"))});
        QVERIFY(validate.waitForFinished());
        QVERIFY2(validate.exitCode() == 0, validate.readAll().constData());
    }

    void versionAndHelpNeedNoDisplay_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("startsWith");
        // The expected version line is the program name, the built version and a newline.
        const QString version = QStringLiteral("zrp614tx %1\n").arg(QStringLiteral(ZRP_VERSION));
        QTest::newRow("desktop --version") << "zrp614tx"
                                           << "--version" << version;
        QTest::newRow("desktop --help") << "zrp614tx"
                                        << "--help"
                                        << "usage: zrp614tx ";
    }
    void versionAndHelpNeedNoDisplay() {
        QFETCH(QString, program);
        QFETCH(QString, argument);
        QFETCH(QString, startsWith);
        // No platform plugin at all: these must answer before any window exists.
        const Run r = run(program, {argument}, {QStringLiteral("QT_QPA_PLATFORM=none")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY2(QString::fromUtf8(r.out).startsWith(startsWith), r.out.constData());
    }

    void theInstalledCliFindsItsDefaultFiles() {
        const QString made = root_.filePath(QStringLiteral("new.dat"));
        const Run r = run(QStringLiteral("zrp614tx-cli"),
                          {QStringLiteral("new"), QStringLiteral("-o"), made});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // The file made by the installed cli must have exactly 8235 bytes.
        QCOMPARE(QFileInfo(made).size(), 8235);
    }

    // Completion offers every command the installed cli lists in its usage.
    void theBashCompletionOffersEveryCommand() {
        // Run without arguments, the cli prints its usage on standard error; its exit code is not
        // checked here.
        const Run usage = run(QStringLiteral("zrp614tx-cli"), {});
        QStringList commands;
        // The commands are the lines after "commands:", one each.
        const QString listed =
            QString::fromUtf8(usage.err).section(QStringLiteral("commands:\n"), 1);
        // Only lines indented by two spaces count, and the first word of each is the command, so a
        // line "  new  make a file" gives new.
        for (const QString& line : listed.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("  ")))
                commands.append(line.trimmed().section(QLatin1Char(' '), 0, 0));
        // An empty list would let the loop below pass without checking anything, so at least one
        // command must be found.
        QVERIFY2(!commands.isEmpty(), usage.err.constData());

        QProcess bash;
        // Bash gets the script, then "bash" as $0 and the completion file as $1. The script
        // sources the file, asks for completion of an empty first argument, calls _zrp614tx_cli
        // and prints each offered word on its own line.
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-c"),
                    QStringLiteral("source \"$1\"; COMP_WORDS=(zrp614tx-cli ''); COMP_CWORD=1; "
                                   "_zrp614tx_cli; printf '%s\\n' \"${COMPREPLY[@]}\""),
                    QStringLiteral("bash"),
                    installed(QStringLiteral("share/bash-completion/completions/zrp614tx-cli"))});
        QVERIFY(bash.waitForFinished());
        const QStringList offered = QString::fromUtf8(bash.readAllStandardOutput())
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Every listed command must be offered; extra offers are allowed.
        for (const QString& command : commands)
            QVERIFY2(offered.contains(command),
                     qPrintable(command + QStringLiteral(" not offered")));
    }

    // The splash shows the installed picture, the batch window its title from the
    // installed language file, no message comes (dec.tbl found); closing the main
    // window ends the program. The port settings and Setting.ini go to the user's
    // folder, the installed mysetup.ini copied there first.
    void theDesktopProgramStartsShowsItsWindowAndCloses() {
        const QString share = installed(QStringLiteral("share/zrp614tx"));
        // Hashes of every installed file before the run, compared at the end to show the program
        // changed nothing under the prefix.
        const auto before = snapshot(prefix_);
        const QString report = root_.filePath(QStringLiteral("probe.txt"));
        const QString splash = root_.filePath(QStringLiteral("splash.png"));
        // The probe plugin is loaded from ZRP_PROBE_PLUGIN_PATH as a generic plugin. Through the
        // two ZRP_PROBE variables, it writes its report and saves the splash picture into the
        // temporary root.
        const Run r = run(QStringLiteral("zrp614tx"), {},
                          {QStringLiteral("QT_PLUGIN_PATH=" ZRP_PROBE_PLUGIN_PATH),
                           QStringLiteral("QT_QPA_GENERIC_PLUGINS=zrpwindowprobe"),
                           QStringLiteral("ZRP_PROBE_REPORT=") + report,
                           QStringLiteral("ZRP_PROBE_SPLASH=") + splash});
        QFile reportFile(report);
        // A missing report means the probe never ran, and the later checks would then mean
        // nothing.
        QVERIFY2(reportFile.open(QIODevice::ReadOnly), "the probe did not load");
        const QStringList lines =
            QString::fromUtf8(reportFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // On failure, the message holds the exit code, standard error and the probe report.
        QVERIFY2(r.exitCode == 0,
                 qPrintable(QStringLiteral("exit %1\n%2\n%3")
                                .arg(r.exitCode)
                                .arg(QString::fromUtf8(r.err), lines.join(QLatin1Char('\n')))));

        // A report line starting with "message: " means a message appeared, and none may.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^message: "))), QStringList());
        QVERIFY2(lines.contains(QStringLiteral("splash: ") + splash),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        // Both pictures are converted to RGB32, so only their pixels are compared, not their
        // stored format.
        QCOMPARE(
            QImage(splash).convertToFormat(QImage::Format_RGB32),
            QImage(share + QStringLiteral("/StartE.jpg")).convertToFormat(QImage::Format_RGB32));

        const QString shown = lines.join(QLatin1Char('\n'));
        // Exactly one main window with a non-empty title must have been reported.
        QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^main: .+"))).size() == 1,
                 qPrintable(shown));
        // The batch window's title must be the English text.
        QVERIFY2(lines.contains(QStringLiteral("batch: Batch Channel Edit")), qPrintable(shown));

        // The settings file must now exist in the user's folder rather than under share.
        QVERIFY2(QFileInfo::exists(userFile(QStringLiteral("language/mysetup.ini"))),
                 qPrintable(userFile(QStringLiteral("language/mysetup.ini"))));
        QVERIFY(QFileInfo::exists(userFile(QStringLiteral("Setting.ini"))));
        // Every installed file must hash exactly as it did before the run.
        QCOMPARE(snapshot(prefix_), before);
    }
};

QTEST_GUILESS_MAIN(InstalledProgramTest)
#include "tst_installed_program.moc"
