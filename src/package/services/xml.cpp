#include "package/services/xml.h"

#include <pugixml.hpp>
#include <sstream>

CString CXMLDOMNode::GetNodeName() const {
    return CString::FromUtf8(pugi::xml_node(node_).name());
}

std::vector<CXMLDOMNode> CXMLDOMNode::GetChildrenNodes() const {
    std::vector<CXMLDOMNode> children;
    for (const pugi::xml_node child : pugi::xml_node(node_).children())
        if (child.type() == pugi::node_element) children.push_back(CXMLDOMNode(child.internal_object()));
    return children;
}

CString CXMLDOMNode::GetAttributeName(int index) const {
    for (const pugi::xml_attribute attribute : pugi::xml_node(node_).attributes())
        if (index-- == 0) return CString::FromUtf8(attribute.name());
    return {};
}

CString CXMLDOMNode::GetAttributeValue(const CString& name) const {
    return CString::FromUtf8(pugi::xml_node(node_).attribute(name.Utf8().c_str()).value());
}

CXMLDOMNode CXMLDOMNode::AppendNode(const CString& tag, const Attributes& attributes) {
    pugi::xml_node child = pugi::xml_node(node_).append_child(tag.Utf8().c_str());
    for (const auto& [name, value] : attributes)
        child.append_attribute(name.Utf8().c_str()).set_value(value.Utf8().c_str());
    return CXMLDOMNode(child.internal_object());
}

CXMLDOMFile::CXMLDOMFile() : document_(std::make_unique<pugi::xml_document>()) {}

CXMLDOMFile::~CXMLDOMFile() = default;

FileResult CXMLDOMFile::Open(const CString& path) {
    document_->reset();
    path_.Empty();
    FileResult result;
    auto bytes = ReadWholeFile(path, &result.error);
    if (!bytes) return result;
    const bool utf16 = bytes->starts_with("\xFF\xFE") || bytes->starts_with("\xFE\xFF");
    if (!utf16 && !IsValidUtf8(*bytes)) bytes = DecodeText(*bytes).Utf8();
    if (!document_->load_buffer(bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_comments)) {
        document_->reset();
        return {Format(L"文件 \"%s\" 不是有效的 XML 文档", path)};
    }
    path_ = path;
    return result;
}

void CXMLDOMFile::CreateNewXMLDoc(const CString& path, const CString& rootName) {
    document_->reset();
    document_->append_child(rootName.Utf8().c_str());
    path_ = path;
}

CXMLDOMNode CXMLDOMFile::GetRoot() const {
    return CXMLDOMNode(document_->document_element().internal_object());
}

FileResult CXMLDOMFile::Save() const {
    if (path_.IsEmpty()) return {L"没有可保存的 XML 文档"};
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    document_->save(text, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return WriteWholeFile(path_, text.str());
}
