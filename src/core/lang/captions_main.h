/*
 * Holds the bilingual captions of the main window, its print window and its small dialogs as Tr
 * pairs, English first and Chinese second, grouped by where they show. The pairs are constants
 * with no shared state and need no call order. An ampersand marks the next letter as the keyboard
 * accelerator; many Chinese texts set it in parentheses after the words, as in 打开(&O). A few plain
 * strings carry one text for every language.
 */
#pragma once

#include "core/lang/lang.h"

// Captions of the main window (menus, toolbar, tree, status bar, title), the
// language dialog and the model dialog.
namespace zrp {

// The product word: window titles, message box titles and the settings store.
inline constexpr const char* AppTitle = "ZRP614TX";

namespace MenuText {
// The Chinese text puts &F straight after the words, without parentheses.
inline constexpr Tr File{"&File", "文件&F"};
inline constexpr Tr FileNew{"&New", "新建(&N)"};
inline constexpr Tr FileOpen{"&Open", "打开(&O)"};
inline constexpr Tr FileSave{"&Save", "保存(&S)"};
inline constexpr Tr FileSaveAs{"Save &As", "另存为(&A)"};
inline constexpr Tr FilePrint{"&Print", "打印(&P)"};
inline constexpr Tr FileExit{"E&xit", "退出(&X)"};
inline constexpr Tr Model{"&Model", "机型(&M)"};
inline constexpr Tr ModelInfo{"&Model Information", "机型信息(&M)"};
inline constexpr Tr Edit{"&Edit", "编辑(E)"};
inline constexpr Tr ChannelInfo{"&Channel Information", "信道信息(&C)"};
inline constexpr Tr OptFeature{"&Function Setup", "功能设定(&O)"};
inline constexpr Tr KeyAssignm{"&Key Setting", "键设置(&K)"};
inline constexpr Tr ScanInfo{"&Scan Information", "扫描信息(&S)"};
// The Chinese text adds an explanation in parentheses ahead of the accelerator.
inline constexpr Tr Dtmf{"&DTMF", "DTMF(双音多频)(&D)"};
inline constexpr Tr FleetSync{"&Fleet Sync", "Fleet Sync(队列同步)(&F)"};
inline constexpr Tr TestFre{"&Test FreQuence", "测试频率(&T)"};
inline constexpr Tr EmbeddedMsg{"Embedded &Message", "嵌入信息(&M)"};
inline constexpr Tr Emg{"&Local Message", "本机信息(&L)"};
inline constexpr Tr TestData{"Test Data &Information", "测试数据(&I)"};
inline constexpr Tr Batch{"&Batch ChannelEdit", "批信道编辑(&B)"};
inline constexpr Tr Program{"&Program", "编程(&P)"};
// The toolbar's Read and Write buttons carry the short forms of this item and of WriteToRadio.
inline constexpr Tr ReadFromRadio{"&Read from Radio", "从对讲机读取数据(&R)"};
inline constexpr Tr WriteToRadio{"&Write to Radio", "向对讲机写入数据(&W)"};
inline constexpr Tr Test{"&Test Mode", "测试模式(&T)"};
// The same wording as ProductionWindowText::Title, with an accelerator added.
inline constexpr Tr MWriteToRadio{"Write to &Group of Radios", "成批向对讲机写入数据(&G)"};
inline constexpr Tr ProPassWord{"&PassWord", "密码(&P)"};
inline constexpr Tr Tools{"&Tools", "工具(&T)"};
inline constexpr Tr RadioInfo{"&Radio Information", "对讲机信息(&R)"};
inline constexpr Tr SetRadioInfo{"&Set Radio Information", "设置对讲机信息(&S)"};
inline constexpr Tr Set{"&Setting", "设置(&S)"};
inline constexpr Tr Comm{"Set &COM", "串口设置(&C)"};
inline constexpr Tr Language{"Set &Language", "语言设置(&L)"};
inline constexpr Tr Safety{"Safety &Settings...", "安全设置(&S)..."};
inline constexpr Tr RestoreBackup{"Restore Radio from &Backup...", "从备份恢复对讲机(&B)..."};
inline constexpr Tr View{"&View", "视图(&V)"};
inline constexpr Tr TreeView{"Tree &View", "树视图(&V)"};
inline constexpr Tr ViewToolbar{"&Toolbar", "工具栏(&T)"};
inline constexpr Tr ViewStatusBar{"&Status Bar", "状态栏(&S)"};
inline constexpr Tr Window{"&Window", "窗口(&W)"};
inline constexpr Tr WindowCascade{"&Cascade", "层叠(&C)"};
inline constexpr Tr WindowTileHorizontal{"Tile Windows &Horizontally", "横向平铺窗口(&H)"};
inline constexpr Tr WindowTileVertical{"Tile Windows &Vertically", "纵向平铺窗口(&V)"};
inline constexpr Tr WindowArrangeIcons{"&Arrange Icons", "排列图标(&A)"};
inline constexpr Tr CloseAll{"Close All &Windows", "关闭所有窗口(&W)"};
inline constexpr Tr Help{"&Help", "帮助(&H)"};
inline constexpr Tr HelpTopic{"&Help topics", "帮助主题(&H)"};
// Spells the product word out rather than using AppTitle, so a change of AppTitle leaves this item
// as it is.
inline constexpr Tr HelpAbout{"&About ZRP614TX", "关于 ZRP614TX(&A)"};
} // namespace MenuText

// Toolbar button texts; the keys the buttons are told apart by never change.
namespace ToolbarText {
inline constexpr Tr New{"New", "新建"};
inline constexpr Tr Open{"Open", "打开"};
inline constexpr Tr Save{"Save", "保存"};
inline constexpr Tr Print{"Print", "打印"};
inline constexpr Tr Read{"Read", "读取"};
inline constexpr Tr Comm{"Comm", "串口"};
inline constexpr Tr Write{"Write", "写入"};
// MWrite is left untranslated; the menu item MWriteToRadio gives its meaning in words.
inline constexpr Tr MWrite{"MWrite", "MWrite"};
inline constexpr Tr About{"Help", "关于"};
} // namespace ToolbarText

namespace MainText {
// The same text in both languages.
inline constexpr Tr TreeLabel{"614T", "614T"};
inline constexpr Tr FileName{"File Name", "文件名"};
inline constexpr Tr PortLabel{"COM", "通信口"};
inline constexpr Tr SetCom{"Set COM", "通信端口"};
// Ends in a space, so text appended after it stays apart from the word.
inline constexpr Tr Version{"Version ", "版本 "};
// Both slots hold the Chinese title, so the English interface shows it too.
inline constexpr Tr PrintListTitle{"打印列表", "打印列表"};
// Only the Chinese About box offers the system information tool.
inline constexpr const char* SystemInfoButton = "系统信息(&S)...";
// Plain strings, not Tr pairs, so no language choice applies to them.
inline constexpr const char* SystemInfoMissing = "此时系统信息不可用";
} // namespace MainText

// The CSV items of the File menu and their messages.
namespace CsvText {
inline constexpr Tr ImportItem{"&Import Channels from CSV...", "从 CSV 导入信道(&I)..."};
inline constexpr Tr ExportItem{"&Export Channels to CSV...", "导出信道到 CSV(&E)..."};
// Only the label; ProductionWindowText::CsvFilter, by contrast, carries its "(*.csv)" pattern too.
inline constexpr Tr FileFilterLabel{"CSV File", "CSV 文件"};
// Followed by the refused cells, one a line.
inline constexpr Tr Refused{"The CSV file was not imported:", "CSV 文件未导入："};
// Names the Compare window by its title text, so a change of CompareWindowText::Title needs the
// same change here.
inline constexpr Tr ApplyQuestion{"Import the changes listed in the Compare window?",
                                  "是否导入“比较”窗口中列出的更改？"};
} // namespace CsvText

// The print window (its title is MainText::PrintListTitle) and the printed pages.
namespace PrintText {
inline constexpr Tr Parts{"Print these parts:", "打印以下内容："};
inline constexpr Tr Print{"&Print...", "打印(&P)..."};
inline constexpr Tr Preview{"Print Pre&view...", "打印预览(&V)..."};
inline constexpr Tr SavePdf{"Save as P&DF...", "另存为 PDF(&D)..."};
// Like FileFilterLabel, only the label of the filter.
inline constexpr Tr PdfFilterLabel{"PDF File", "PDF 文件"};
// %1 is the page and %2 the page count: page 2 of 5 reads "Page 2 of 5".
inline constexpr Tr PageNumber{"Page %1 of %2", "第 %1 页，共 %2 页"};
inline constexpr Tr NoChannels{"No channels.", "没有信道。"};
} // namespace PrintText

namespace LanguageDialogText {
inline constexpr Tr Title{"Set Language", "语言设置"};
inline constexpr Tr Label{"Language Select", "语言选择"};
// Each language name is itself translated, so the Chinese dialog offers 英语 and 中文.
inline constexpr Tr English{"English", "英语"};
inline constexpr Tr Chinese{"Chinese", "中文"};
} // namespace LanguageDialogText

namespace ModelDialogText {
inline constexpr Tr Title{"Model Information", "机型信息"};
inline constexpr Tr Model{"Model", "机型"};
inline constexpr Tr Frequency{"Frequency", "频率"};
} // namespace ModelDialogText

// Answer buttons of message boxes.
namespace AnswerText {
inline constexpr Tr Yes{"&Yes", "是(&Y)"};
inline constexpr Tr No{"&No", "否(&N)"};
inline constexpr Tr WriteAgain{"&Write Again", "重新写入(&W)"};
inline constexpr Tr RestoreBackup{"&Restore Backup", "恢复备份(&R)"};
// Shares its words with ProductionWindowText::Retry, which carries no accelerator.
inline constexpr Tr Retry{"&Retry", "重试(&R)"};
} // namespace AnswerText

} // namespace zrp
