#pragma once

#include "core/app/settings.h"
#include "core/channels/batch.h"
#include "core/features/test_data_fields.h"
#include "core/link/memory_map.h"
#include "core/link/safety_settings.h"

#include <functional>

namespace zrp::ui {

// The settings and choices of the desktop program that live for the whole run:
// read at start-up, written back at exit (Setting.ini) or when the window that
// changes them accepts or changes them.
struct ProgramState {
    PortSettings ports;           // comPort is the port every link operation opens
    SettingFlags settingFlags{};  // merged after every complete read of a radio
    SafetySettings safety;        // read at start-up, written when its dialog accepts
    BatchItemSettings batchItems; // "BatchFun.ini", loaded when the program starts
    TestDataSession testData;     // the test-data window's choices until the program ends
};

// The radio commands of the main window, bound to the program's link session;
// a command left empty does nothing.
struct RadioCommands {
    // "&Read from Radio" and the "ReadRadio" button.
    std::function<void()> readFromRadio;
    // "&Write to Radio" and the "WriteRadio" button: runs when the main
    // window's WaitSaveDataTimer fires, after the open editors committed.
    std::function<void()> writeToRadio;
    // "&Local Message" (ReadRMGDataFromRadio) and tree node "N9".
    std::function<void()> readRadioInfo;
    // "Restore Radio from Backup...": writes a backup's memory back.
    std::function<void(const RadioBuf& backup)> restoreBackup;
    // "Compare with Radio...": reads the radio and shows what differs from the
    // document (DiffWithRadio, showDifferences).
    std::function<void()> compareWithRadio;
};
} // namespace zrp::ui
