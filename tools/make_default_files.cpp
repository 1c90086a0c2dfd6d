// zrp-make-defaults PROGRAM_FOLDER
//
// Writes the default data files the program ships, Init/Z614T_<band>.dat with
// their .NVD lock files, under PROGRAM_FOLDER: for each band the start values of
// a new document, the band's model record and no channels. The output is the
// same on every run, so the committed files can be checked against it.

#include "core/app/prompter.h"
#include "core/image/bands.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/new_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace zrp;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: zrp-make-defaults PROGRAM_FOLDER\n", stderr);
        return 2;
    }
    // The default file names follow the program folder, so point it at the output.
    qputenv("ZRP614TX_HOME", QFileInfo(arguments[1]).absoluteFilePath().toLocal8Bit());

    ScriptedPrompter prompter;
    for (int band = 0; band < BandTexts().size(); ++band) {
        Document doc(prompter);
        doc.BandText = BandTextOf(band);
        doc.UpdateBandLimits();
        ResetToStartValues(doc);
        const QString path = DefaultFilePath(doc);
        if (!QDir().mkpath(QFileInfo(path).path()) || !SaveDataFile(doc, path)) {
            std::fprintf(stderr, "zrp-make-defaults: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
