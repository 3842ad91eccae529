// Fixed texts of the task manager: window titles, file names of the program folder and the
// messages the windows show. Chinese literals are written here in UTF-8; Qt keeps them as
// QString and the task list is stored in UTF-8, so no GBK conversion happens in this program.
#pragma once

#include <QString>

namespace lorvik::taskmanager::apptext {

// Window caption and application title.
inline const QString kProductTitle = QStringLiteral("Lorvik互联网舆情监测系统 标准版 V1.0");
inline const QString kVersion = QStringLiteral("1.0");
inline const QString kFooterText = QStringLiteral("Lorvik舆情监测工作室 出品　　版权所有 © Lorvik");

// Files and folders of the program folder.
inline const QString kTaskListFile = QStringLiteral("0renwu.xml");
inline const QString kCollectorProgram = QStringLiteral("lorvikmetaspider_excel");
inline const QString kUpdaterProgram = QStringLiteral("LorvikUpdate");
inline const QString kReadmePicture = QStringLiteral("readme.jpg");
inline const QString kHelpDocument = QStringLiteral("Lorvik帮助说明文件.doc");
inline const QString kResultFolder = QStringLiteral("result");
inline const QString kRepostFolder = QStringLiteral("转载文章");
inline const QString kSettingsFile = QStringLiteral("lorvikmain.ini");

// Grid texts.
inline const QString kNewestReport = QStringLiteral("最新报告");
inline const QString kRepostList = QStringLiteral("转载列表");
inline const QString kEdit = QStringLiteral("编辑");
inline const QString kDelete = QStringLiteral("删除");
inline const QString kEnabled = QStringLiteral("启用");
inline const QString kDisabled = QStringLiteral("停用");

// Messages of the main window.
inline const QString kNoReportYet = QStringLiteral("还没有生成监测报告，请先启动采集！ ");
inline const QString kNoRepostYet = QStringLiteral("还没有生成转载列表，请先启动服务！ ");
inline const QString kConfirmDelete = QStringLiteral("确认删除这个搜索设置?");
inline const QString kNoTasks = QStringLiteral("采集任务为空，请新增采集任务！");

// Texts and messages of the editor.
inline const QString kEditorCaption = QStringLiteral("新增搜索任务");
inline const QString kEditorHeading = QStringLiteral("新增任务");
inline const QString kNameOrConditionEmpty = QStringLiteral("任务名称、搜索条件不能为空！ ");
inline const QString kAskStartCollector = QStringLiteral("是否启动数据采集服务?");

}  // namespace lorvik::taskmanager::apptext
