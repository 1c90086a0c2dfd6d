/*
 * Holds each message-box text of the program as a compiled English and Chinese pair, and turns a
 * FileRead result into a refusal message. FileRefusalText picks the text by the read's outcome and
 * fills its placeholders with the path and then with the byte limit or the reason. FileRefusal
 * does the same in the current language. The two texts at the end are plain char pointers, shown
 * untranslated.
 */
#pragma once

#include "core/app/file_read.h"
#include "core/lang/lang.h"

// The message table: every message box text of the program, per language.
namespace zrp::Msg {

// Shown by CloneEngine::confirmWrite when the image holds no channel, before the port is opened.
inline constexpr Tr NoChannelToWrite{
    "Only when it at least has data of one channel,  can it be writed.",
    "至少需要存在一个信道数据，才能写入！"};
inline constexpr Tr NewDocument{"All data will be cleared.", "所有数据将被清空。"};
inline constexpr Tr FileFilterLabel{"Data File", "数据文件"};
inline constexpr Tr FileError{"file error.", "文件错误。"};
inline constexpr Tr FileVersionError{"file version error.", "文件版本错误。"};
inline constexpr Tr PortError{"Cannot Open Communication Port.", "无法打开通信端口。"};
// The \r\n puts the question on a line of its own in the message box.
inline constexpr Tr ConfirmRead{"Read data from radio.\r\nDo you wish continue?",
                                "从对讲机读取数据。\r\n是否继续？"};
inline constexpr Tr ConfirmWrite{"Write data to radio.\r\nDo you wish continue?",
                                 "向对讲机写入数据。\r\n是否继续？"};
inline constexpr Tr UnsavedChanges{"File has been modify,save it now?",
                                   "当前文件已被修改，是否现在保存？"};
inline constexpr Tr Overwrite{"file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"};
// Shown with Retry and Cancel when a reply times out or the line reports an error; for an info
// read it is shown with OK only, and the line's reason is appended on a new line.
inline constexpr Tr NoAnswer{"Check Connection. Retry or Cancel?", "检测连接。重试或取消？"};
inline constexpr Tr ReadDone{"Read Data Completed.", "读取数据完成。"};
inline constexpr Tr WriteDone{"Write Data Completed.", "写入数据完成。"};
// CloneEngine appends the PC's and the radio's model tags on separate lines below this text.
inline constexpr Tr WrongModel{"Model type is wrong.", "机型类型错误。"};
// Asked with OK and Cancel; Cancel ends the operation as BandDeclined.
inline constexpr Tr BandDiffers{"Frequency band is different,Overwrite?",
                                "与机器频段不同，是否覆盖？"};
inline constexpr Tr BandChange{"Frequency data will be cleared.", "频率数据将被清除。"};
inline constexpr Tr WarningTitle{"Warning", "警告"};
inline constexpr Tr OutOfRange{"Frequency is out of range.", "频率超出范围。"};
// Shown after the entered password does not match the radio's; the read or write then ends as
// PasswordFailed.
inline constexpr Tr PasswordFailure{"PassWord Failure!", "密码错误！"};

// The safety steps around a read or write.
inline constexpr Tr BackupFailed{"The radio could not be backed up, so nothing was written to it.",
                                 "无法备份对讲机，因此未写入任何数据。"};
inline constexpr Tr WriteInterrupted{
    "The write did not complete: the radio may now hold a mixture of old and new data.",
    "写入未完成：对讲机中现在可能混有新旧数据。"};
// %1 names the backup made before the write.
inline constexpr Tr BackupNamed{"Backup of the radio made before writing: %1",
                                "写入前所做的对讲机备份：%1"};
inline constexpr Tr WriteAgainQuestion{"Write again?", "是否重新写入？"};
inline constexpr Tr NotVerified{
    "The radio was written but not verified: it did not answer the read-back.",
    "对讲机已写入，但未能校验：对讲机没有响应回读。"};
// %1 the number of blocks that differ, %2 the address of the first.
inline constexpr Tr VerifyMismatch{
    "Verify failed: %1 block(s) differ from what was written, the first at address %2.",
    "校验失败：%1 个数据块与写入的数据不同，第一个位于地址 %2。"};
inline constexpr Tr ReadUnstable{
    "The radio gave different data at address %1 in every read. Check the cable and read again.",
    "对讲机在地址 %1 处每次读取的数据都不相同。请检查连接线后重新读取。"};
// Shown when a restore's expected model tag or band does not match what the radio identified as.
inline constexpr Tr BackupOtherRadio{
    "The backup is of another model or band than this radio; nothing was written.",
    "该备份与这台对讲机的机型或频段不同，未写入任何数据。"};
inline constexpr Tr WriteRefused{
    "The data has errors (listed in the findings window), so it was not written.",
    "数据有错误（列在检查结果窗口中），因此未写入。"};
inline constexpr Tr ReviewChanges{
    "The changes this write makes to the radio are listed. Write them?",
    "已列出此次写入对对讲机所做的更改。是否写入？"};
inline constexpr Tr BackupFilter{"Radio Backup", "对讲机备份"};
inline constexpr Tr BackupUnreadable{"The backup cannot be used:", "无法使用该备份："};

// A file refused before it was read: its path, then why.
inline constexpr Tr FileNotRegular{"%1: not a regular file.", "%1：不是普通文件。"};
// %2 is filled with the read's byte limit.
inline constexpr Tr FileTooBig{"%1: larger than %2 bytes.", "%1：大于 %2 字节。"};
// %2 is the reason carried by the FileRead.
inline constexpr Tr FileUnreadable{"%1: %2", "%1：%2"};

// The message for a file that was refused or could not be read, in language
// `lang`; empty when it was read or is missing.
inline QString FileRefusalText(const QString& path, const FileRead& read, int lang) {
    // Each refusal fills %1 with the path first; e.g. TooBig with a limit of 1048576 shows "path:
    // larger than 1048576 bytes.".
    switch (read.outcome) {
    case FileRead::NotRegular:
        return FileNotRegular.text(lang).arg(path);
    case FileRead::TooBig:
        return FileTooBig.text(lang).arg(path, QString::number(read.limit));
    case FileRead::Unreadable:
        return FileUnreadable.text(lang).arg(path, read.reason);
    // A read file and a missing file are not refusals, so both leave the result empty.
    case FileRead::Read:
    case FileRead::Missing:
        break;
    }
    return {};
}
// Uses whatever language is current at the time of the call.
inline QString FileRefusal(const QString& path, const FileRead& read) {
    return FileRefusalText(path, read, LangIndex());
}

// Texts shown in English in every language.
inline constexpr const char* DecTableError = "Read dec.TBL File Error!";
// Kept as plain C strings because they are shown the same in every language.
inline constexpr const char* NotNumeric = "Not IsNumeric";

} // namespace zrp::Msg
