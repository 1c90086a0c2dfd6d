#pragma once

#include <QLatin1String>

// The object names of the program's windows: the main window opens its
// editors and dialogs by these names (see window_registry.h), windows find
// each other by them, and tests and help pages know the windows by them.
// They keep the spelling of the historical forms.
namespace zrp::ui::WindowName {

// The main window and what it shows by itself.
inline constexpr QLatin1String frmMain("frmMain");
inline constexpr QLatin1String frmSplash("frmSplash");
inline constexpr QLatin1String frmAbout("frmAbout");
inline constexpr QLatin1String FrmModelInfo("FrmModelInfo");
inline constexpr QLatin1String FrmPrintList("FrmPrintList");
inline constexpr QLatin1String FrmLanguage("FrmLanguage");

// Channels.
inline constexpr QLatin1String frmCommChInfo("frmCommChInfo");
inline constexpr QLatin1String FrmCHInfoEdit("FrmCHInfoEdit");
inline constexpr QLatin1String FrmCHBatch("FrmCHBatch");

// Radio-wide features.
inline constexpr QLatin1String FrmOptFeatures("FrmOptFeatures");
inline constexpr QLatin1String FrmKeyAssignm("FrmKeyAssignm");
inline constexpr QLatin1String FrmScanInfo("FrmScanInfo");
inline constexpr QLatin1String FrmEmbMsg("FrmEmbMsg");

// Service.
inline constexpr QLatin1String FrmTestData("FrmTestData");

// The link to the radio.
inline constexpr QLatin1String FrmComSet("FrmComSet");
inline constexpr QLatin1String FrmPassWord("FrmPassWord");
inline constexpr QLatin1String FrmProgress("FrmProgress");
inline constexpr QLatin1String FrmEMG("FrmEMG");
inline constexpr QLatin1String FrmSafety("FrmSafety");
inline constexpr QLatin1String FrmProduction("FrmProduction");

// Checks and comparisons.
inline constexpr QLatin1String FrmFindings("FrmFindings");
inline constexpr QLatin1String FrmCompare("FrmCompare");

} // namespace zrp::ui::WindowName
