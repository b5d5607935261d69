// The pieces that the settings file's sections share, and the sections that the current drawing keeps.
#pragma once

#include <vector>

#include "module/settings/settings_xml.h"

inline constexpr const wchar_t* kFolderElement = L"目录";
inline constexpr const wchar_t* kOptionElement = L"选项";
inline constexpr const wchar_t* kBasicSection = L"基本设定";
inline constexpr const wchar_t* kFillSection = L"墙柱加粗填充";
inline constexpr const wchar_t* kAdvancedSection = L"高级选项";
inline constexpr const wchar_t* kToolbarSection = L"工具条";
inline constexpr const wchar_t* kShortcutSection = L"快捷键";
inline constexpr const wchar_t* kInterfaceSection = L"基本设置";
inline constexpr const wchar_t* kOldInterfaceSection = L"基本界面";  // the same, as older files call it
inline constexpr const wchar_t* kScreenMenuSection = L"屏幕菜单";
inline constexpr const wchar_t* kOperationSection = L"操作配置";
inline constexpr const wchar_t* kYesNoOptions = L"是 否";
inline constexpr int kYes = 0;  // option indexes of 是 and 否
inline constexpr int kNo = 1;

// The text, when it reads back as the value; else the shortest text that does.
CString ExactNumber(double value, const CString& text);
CString YesNo(bool yes);
// A comment or options that are empty are not written.
CXMLDOMNode AppendFolder(CXMLDOMNode parent, const CString& name, const CString& comment = {});
void AppendOption(CXMLDOMNode parent, const CString& name, const CString& value, const CString& comment = {},
                  const CString& options = {});

// 基本设定 and 墙柱加粗填充, from and into the current drawing's settings record.
void WriteBasicSettings(CXMLDOMNode folder);
void WriteFillSettings(CXMLDOMNode folder);
void ImportBasicSettings(const std::vector<CXMLNodeInfoEx>& options);
void ImportFillSettings(const std::vector<CXMLNodeInfoEx>& options);

// 工具条 and 快捷键 into the folder 自定义: the toolbar of the command table, the shortcut keys and the command
// aliases.
void WriteCustomisation(CXMLDOMNode folder);
void ImportToolbar(const std::vector<CXMLNodeInfoEx>& options);
void ImportShortcuts(const std::vector<CXMLNodeInfoEx>& options);

// 基本设置 and 屏幕菜单 into 自定义: the window's look and the screen menu's, from and into their globals, which the
// import also saves in the user's settings.
void WriteInterfaceSettings(CXMLDOMNode folder);
void WriteScreenMenuSettings(CXMLDOMNode folder);
void ImportInterfaceSettings(const std::vector<CXMLNodeInfoEx>& options);
void ImportScreenMenuSettings(const std::vector<CXMLNodeInfoEx>& options);
// The right-click menu, the zoom keys and the cursor's return, which 操作配置 may carry as well; false for another
// option.
bool ImportPointerOption(const CXMLNodeInfoEx& option);
