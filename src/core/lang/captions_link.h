#pragma once

#include "core/lang/captions_common.h"

// Captions of the radio link windows: the port dialog (FrmComSet), the progress
// window (FrmProgress), the password dialog (FrmPassWord) and the radio
// information window (FrmEMG).
namespace zrp {

namespace PortDialogText {
inline constexpr Tr Title{"Set COM", "串口设置"};
inline constexpr Tr Port{"Comm Port", "串口"};
// Shown beside the list when the selected device cannot be opened by this user.
inline constexpr Tr AccessWarning{"This user may not open the port: %1.",
                                  "当前用户无权打开该端口：%1。"};
} // namespace PortDialogText

namespace ProgressText {
inline constexpr Tr ReadTitle{"Read data from radio", "从对讲机读取数据"};
inline constexpr Tr WriteTitle{"Write data to radio", "向对讲机写入数据"};
inline constexpr Tr Completion{"Completion percentage:", "完成进度:"};
inline constexpr Tr Cancel{"Cancel", "取消"};
// The steps of a read or write with its safety steps.
inline constexpr Tr StepBackup{"Backing up the radio", "正在备份对讲机"};
inline constexpr Tr StepRead{"Reading the radio", "正在读取对讲机"};
inline constexpr Tr StepReadAgain{"Reading again to compare", "再次读取以进行比较"};
inline constexpr Tr StepWrite{"Writing the radio", "正在写入对讲机"};
inline constexpr Tr StepVerify{"Reading back to verify", "正在回读校验"};
} // namespace ProgressText

namespace SafetyText {
inline constexpr Tr Title{"Safety Settings", "安全设置"};
inline constexpr Tr Check{"Check the data before writing; refuse data with errors",
                          "写入前检查数据；有错误时拒绝写入"};
inline constexpr Tr Backup{"Back up the radio before writing, into this folder:",
                           "写入前备份对讲机，备份到此文件夹："};
inline constexpr Tr Browse{"&Browse...", "浏览(&B)..."};
inline constexpr Tr Verify{"Verify after writing", "写入后校验"};
inline constexpr Tr ReadTwice{"Read twice and compare", "读取两次并比较"};
inline constexpr Tr ShowChanges{"Show the changes before writing", "写入前显示更改"};
} // namespace SafetyText

namespace PasswordText {
inline constexpr Tr Title{"Program PassWord", "编程密码"};
inline constexpr Tr Password{"PassWord", "密码"};
} // namespace PasswordText

namespace RadioInfoText {
inline constexpr Tr Title{"Embedded Message", "嵌入信息"};
inline constexpr Tr AreaCode{"Area Code", "地区码"};
inline constexpr Tr RadioType{"Radio Type", "机型"};
inline constexpr Tr Frequency{"Frequency", "频段"};
inline constexpr Tr SerialNumber{"Serial Number", "序列号"};
inline constexpr Tr ProductDate{"Producted Date", "生产日期"};
inline constexpr Tr MaintDate{"Maintained Date", "维修日期"};
// The two lines of the label in front of the maintenance reason.
inline constexpr Tr MaintReasonLine1{"Maintained", "维修"};
inline constexpr Tr MaintReasonLine2{"Description", "说明"};
inline constexpr Tr Version{"Version", "版本"};
inline constexpr Tr MakerCode{"Manufacture Code", "厂家代码"};
inline constexpr Tr UserCode{"User Code", "用户代码"};
// The frame around the four sales fields, and their labels.
inline constexpr Tr SalesFrame{"Sales", "销售信息"};
inline constexpr Tr DealerCode{"Dealer Code", "经销商代码"};
inline constexpr Tr StockDate{"Stock Date", "入库日期"};
inline constexpr Tr SellDate{"Sell Date", "销售日期"};
inline constexpr Tr Seller{"Seller", "销售商"};
} // namespace RadioInfoText

} // namespace zrp
