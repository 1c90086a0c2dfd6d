/*
 * Keeps the bilingual texts of a production run and a fleet audit: the roster's refusals, the
 * job's messages and the production window's captions. Each %n marker is filled by its number, so
 * a translation has to keep every marker but may reorder them, as several Chinese texts do. In
 * each RosterText entry %1 and %2 lead, naming the place before the reason.
 */
#pragma once

#include "core/lang/captions_common.h"

// Texts of a production run and a fleet audit: the roster's refusals, the job's
// messages and the production window.
namespace zrp {

namespace RosterText {
// %3 is the unknown name, %4 the list of accepted columns.
inline constexpr Tr UnknownColumn{"%1 line %2: unknown column \"%3\" (the columns are %4)",
                                  "%1 第 %2 行：未知的列“%3”（可用的列为 %4）"};
inline constexpr Tr ColumnTwice{"%1 line %2: the column %3 appears twice",
                                "%1 第 %2 行：列 %3 出现了两次"};
// %3 counts the fields of this line, %4 the columns of the header.
inline constexpr Tr FieldCount{"%1 line %2: %3 fields, but the header names %4",
                               "%1 第 %2 行：有 %3 个字段，但表头有 %4 列"};
inline constexpr Tr OpenQuote{"%1 line %2: a quoted field is not closed",
                              "%1 第 %2 行：引号字段没有结束"};
// %3 names the column, %4 gives the value, %5 the character limit.
inline constexpr Tr TooLong{"%1 line %2: %3 \"%4\" is longer than %5 characters",
                            "%1 第 %2 行：%3“%4”超过 %5 个字符"};
inline constexpr Tr BadCharacter{"%1 line %2: %3 \"%4\" holds a character the editors refuse",
                                 "%1 第 %2 行：%3“%4”含有编辑窗口不接受的字符"};
// %5 and %6 are the lowest and highest numbers accepted.
inline constexpr Tr NotInRange{"%1 line %2: %3 \"%4\" is not a number from %5 to %6",
                               "%1 第 %2 行：%3“%4”不是 %5 到 %6 之间的数字"};
// %4 is the other line holding the same serial number.
inline constexpr Tr SerialTwice{"%1 line %2: SerialNo \"%3\" is also on line %4",
                                "%1 第 %2 行：序列号“%3”也在第 %4 行"};
inline constexpr Tr NoRows{"%1: the roster has no radio rows", "%1：名单中没有对讲机行"};
} // namespace RosterText

namespace ProductionText {
inline constexpr Tr NoSuchFile{"%1: no such file", "%1：文件不存在"};
inline constexpr Tr LogUnusable{"%1: not a job log of this kind (its header differs)",
                                "%1：不是此类作业日志（表头不同）"};
// %2 carries the reason the log could not be written.
inline constexpr Tr LogUnwritable{"%1: the job log cannot be written: %2",
                                  "%1：无法写入作业日志：%2"};
inline constexpr Tr GoldenHasErrors{"The golden document has errors; nothing was started.",
                                    "母版数据有错误，作业未开始。"};
// %1 is the roster line whose data was refused.
inline constexpr Tr RowHasErrors{"Roster line %1 gives data with errors; nothing was written.",
                                 "名单第 %1 行产生的数据有错误，未写入。"};
// The English is split over two literals that the compiler joins into one string.
inline constexpr Tr NoRosterMatch{"No roster row has the serial number %1; compared with the "
                                  "golden document alone.",
                                  "名单中没有序列号为 %1 的行；仅与母版数据比较。"};
} // namespace ProductionText

// The production window.
namespace ProductionWindowText {
inline constexpr Tr Title{"Write to Group of Radios", "成批向对讲机写入数据"};
inline constexpr Tr Ports{"Ports", "端口"};
inline constexpr Tr Mode{"Mode", "模式"};
inline constexpr Tr Production{"Production", "批量写入"};
inline constexpr Tr Audit{"Audit", "核查"};
inline constexpr Tr Roster{"Roster:", "名单："};
inline constexpr Tr Log{"Job log:", "作业日志："};
inline constexpr Tr BackupFolder{"Backup folder:", "备份文件夹："};
inline constexpr Tr ArchiveFolder{"Archive folder:", "存档文件夹："};
inline constexpr Tr Skipped{"skipped", "已跳过"};
inline constexpr Tr Retried{"retried", "已重试"};
inline constexpr Tr Browse{"...", "..."};
inline constexpr Tr AutoStart{"Start when a radio is plugged in", "插入对讲机后自动开始"};
inline constexpr Tr Start{"Start", "开始"};
inline constexpr Tr Stop{"Stop", "停止"};
inline constexpr Tr Retry{"Retry", "重试"};
inline constexpr Tr Skip{"Skip", "跳过"};
// %1 and %2 count good and failed radios, %3 the rate; runs of spaces keep the three apart.
inline constexpr Tr Counts{"Good: %1    Failed: %2    Radios per hour: %3",
                           "成功：%1    失败：%2    每小时台数：%3"};
// The text names Enter and Space, so a change to the keys that start a run needs this text changed
// too.
inline constexpr Tr Waiting{"Plug in a radio and press Start (Enter or Space).",
                            "插入对讲机后按“开始”（回车或空格）。"};
inline constexpr Tr Running{"Programming...", "正在写入..."};
inline constexpr Tr Finished{"The job has ended.", "作业已结束。"};
inline constexpr Tr NoPort{"Tick at least one port.", "请至少选择一个端口。"};
// A complete file dialog filter, label then pattern in parentheses, unlike the label-only
// CsvText::FileFilterLabel.
inline constexpr Tr CsvFilter{"CSV files (*.csv)", "CSV 文件 (*.csv)"};
} // namespace ProductionWindowText

} // namespace zrp
