/*
 * Scans the arguments for --version, --help or -h before Qt sees them, and answers the first one
 * found on stdout with exit code 0; otherwise it returns nullopt and startup goes on.
 */
#include "ui/app/command_line.h"

#include <cstdio>
#include <cstring>

namespace zrp::ui {

std::optional<int> answerInformationRequest(int argc, char** argv) {
    // Starts at 1 to skip the program name; the first matching argument wins, so "--help
    // --version" prints the help.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zrp614tx %s\n", ZRP_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: zrp614tx [--version] [--help] [Qt options] [FILE.dat]\n"
                        "Programming software for the ZE614T handheld radio.\n"
                        "  --version  print the version and exit\n"
                        "  --help     print this help and exit\n"
                        "  FILE.dat   a data file to open once the program has started\n"
                        "Environment: ZRP614TX_HOME names the program folder (language files,\n"
                        "default data files, help, settings) instead of the installed one.\n");
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace zrp::ui
