// The format of the settings file and its export.
#include "module/settings/settings_xml.h"

#include <charconv>

#include "host/base/path.h"
#include "host/ui/choosers.h"
#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "module/settings/config_files.h"
#include "module/settings/settings_sections.h"
#include "package/services/config.h"
#include "package/services/data_files.h"
#include "package/services/globals.h"

CString CXMLNodeInfoEx::Name() const {
    return AttributeValue(0);
}

CString CXMLNodeInfoEx::AttributeValue(size_t index) const {
    return index < attributes.size() ? attributes[index].second : CString();
}

int CXMLNodeInfoEx::OptionIndex() const {
    for (const auto& [attribute, value] : attributes) {
        if (attribute != L"options") continue;
        std::vector<CString> entries = value.Split(L' ');
        if (!entries.empty() && entries.back().IsEmpty()) entries.pop_back();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == text) return int(i);
        return -1;
    }
    return -1;
}

CXMLNodeInfoEx CXMLNodeInfoEx::Read(const CXMLDOMNode& node, const CString& parentPath) {
    CXMLNodeInfoEx info;
    info.name = node.GetNodeName();
    info.attributes = node.GetAttributes();
    info.hasChildren = node.HasChildNodes();
    info.text = node.GetText();
    info.path = parentPath + L"/" + info.Name();
    return info;
}

std::vector<CString> SplitPath(const CString& path) {
    std::vector<CString> parts = path.Split(L'/');
    if (!parts.empty() && parts.front().IsEmpty()) parts.erase(parts.begin());
    if (!parts.empty() && parts.back().IsEmpty()) parts.pop_back();
    return parts;
}

CString SectionOfPath(const CString& path) {
    const std::vector<CString> parts = SplitPath(path);
    if (parts.size() < 2) return {};
    if (parts[1] == kAdvancedSection) return kAdvancedSection;
    if ((parts[1] == L"图形设置" || parts[1] == L"自定义") && parts.size() >= 3) return parts[2];
    return {};
}

CString ExactNumber(double value, const CString& text) {
    if (text.ParseDouble() == value) return text;
    char shortest[32];
    const auto [end, error] = std::to_chars(shortest, shortest + sizeof shortest, value);
    return error == std::errc() ? CString::FromUtf8(std::string(shortest, end)) : text;
}

CString YesNo(bool yes) {
    return yes ? L"是" : L"否";
}

CXMLDOMNode AppendFolder(CXMLDOMNode parent, const CString& name, const CString& comment) {
    CXMLDOMNode::Attributes attributes{{L"name", name}};
    if (!comment.IsEmpty()) attributes.emplace_back(L"comment", comment);
    return parent.AppendNode(kFolderElement, attributes);
}

void AppendOption(CXMLDOMNode parent, const CString& name, const CString& value, const CString& comment,
                  const CString& options) {
    CXMLDOMNode::Attributes attributes{{L"name", name}};
    if (!comment.IsEmpty()) attributes.emplace_back(L"comment", comment);
    if (!options.IsEmpty()) attributes.emplace_back(L"options", options);
    parent.AppendNode(kOptionElement, value, attributes);
}

namespace {

// The dictionary's tree as folders and options, in its order.
void WriteDictionaryItems(CXMLDOMNode folder, const TWDict& dict) {
    for (const auto& item : dict.Items()) {
        if (const auto* inner = dynamic_cast<const TWDict*>(item.get())) {
            CXMLDOMNode child = folder.AppendNode(kFolderElement, {{L"name", inner->name}});
            child.SetAttributeValue(L"comment", inner->description);
            WriteDictionaryItems(child, *inner);
            continue;
        }
        CString options;
        if (item->GetType() == kDictBool) options = kYesNoOptions;
        if (const auto* select = dynamic_cast<const TWSelectItem*>(item.get()))
            for (const CString& entry : select->options)
                options += (options.IsEmpty() ? L"" : L" ") + entry;
        CXMLDOMNode::Attributes attributes{{L"name", item->name}, {L"comment", item->description}};
        if (!options.IsEmpty()) attributes.emplace_back(L"options", options);
        folder.AppendNode(kOptionElement, item->ValueText(), attributes);
    }
}

void WriteDictionary(CXMLDOMNode folder) {
    const auto files = FindConfigFiles();
    if (!files) return;
    const MergedConfig merged = ReadMergedConfig(*files);
    if (TellWorkingOnDefaults(merged.error, merged.dict, L"现导出默认值；该文件保持原样。"))
        WriteDictionaryItems(folder, merged.dict);
}

}  // namespace

FileResult TSettingsXml::ExportAll(const CString& path) {
    document_.CreateNewXMLDoc(path, kFolderElement);
    CXMLDOMNode root = document_.GetRoot();
    root.SetAttributeValue(L"name", kSettingsRootName);
    root.SetAttributeValue(L"comment", L"Varnel软件设置选项");

    CXMLDOMNode drawing = AppendFolder(root, L"图形设置", L"保存于图形内的设置参数、系统变量");
    WriteBasicSettings(AppendFolder(drawing, kBasicSection, L"图形基本参数设定"));
    WriteFillSettings(AppendFolder(drawing, kFillSection, L"墙、柱对象加粗填充设置"));
    WriteDictionary(AppendFolder(root, kAdvancedSection, L"全局参数设置"));
    CXMLDOMNode custom = AppendFolder(root, L"自定义", L"软件界面等用户使用接口设置");
    WriteInterfaceSettings(AppendFolder(custom, kInterfaceSection));
    WriteScreenMenuSettings(AppendFolder(custom, kScreenMenuSection));
    WriteCustomisation(custom);
    return document_.Save();
}

namespace {

constexpr const wchar_t* kExchangeBoxTitle = L"Varnel软件";

bool Opened(CXMLDOMFile& document, const CString& path) {
    const FileResult read = document.Open(path);
    if (!read) MessageBox(read.error, kExchangeBoxTitle, MB_ICONERROR);
    return bool(read);
}

}  // namespace

void ExportSettingsFile() {
    const auto path = ChooseFileToSave(
        {.filter = L"xml文档(*.xml)|*.xml||", .initialPath = L"Varnel配置.xml", .defaultExtension = L"xml"});
    if (!path) return;
    CXMLDOMFile document;
    if (FileResult written = TSettingsXml(document).ExportAll(*path); !written)
        MessageBox(written.error, kExchangeBoxTitle, MB_ICONERROR);
}

bool OpenSettingsFile(CXMLDOMFile& document) {
    const auto path = ChooseFileToOpen({.filter = L"xml Files (*.xml)|*.xml||"});
    if (!path) return false;
    if (!FileExists(*path)) {
        MessageBox(L"xml文件不存在", kExchangeBoxTitle);
        return false;
    }
    if (!Opened(document, *path)) return false;
    const CXMLDOMNode root = document.GetRoot();
    if (root.GetAttributeValue(root.GetAttributeName(0)) == kSettingsRootName) return true;
    MessageBox(L"该文件不是Varnel设置文件", kExchangeBoxTitle);
    return false;
}

bool OpenDefaultSettings(CXMLDOMFile& document) {
    const auto path = KyvExport::FindFile(L"TOptionsDef.xml");
    if (!path) {
        MessageBox(L"对不起，没有发现TOptionsDef.xml文件！", kExchangeBoxTitle);
        return false;
    }
    return Opened(document, *path);
}
