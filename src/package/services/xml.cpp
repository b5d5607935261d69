/*
 * Reads, edits and writes XML through pugixml, with the file object owning the tree and the nodes
 * being bare pointers into it. Open or CreateNewXMLDoc fills the tree and sets the path, GetRoot
 * hands out the first node, and Save writes the tree back to that path. Text is converted to UTF-8
 * on its way into pugixml and from UTF-8 on its way out.
 */
#include "package/services/xml.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

namespace {

// What is wrong at the place where reading stopped.
CString ParseProblem(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_bad_pi:
            return L"处理指令有误";
        case pugi::status_bad_comment:
            return L"注释没有结束";
        case pugi::status_bad_cdata:
            return L"CDATA 段没有结束";
        case pugi::status_bad_doctype:
            return L"文档类型声明有误";
        case pugi::status_bad_pcdata:
            return L"文字有误";
        case pugi::status_bad_start_element:
            return L"元素的开始标记有误";
        case pugi::status_bad_attribute:
            return L"属性有误";
        case pugi::status_bad_end_element:
            return L"元素的结束标记有误";
        case pugi::status_end_element_mismatch:
            return L"结束标记与开始标记不配对，或元素没有结束";
        case pugi::status_no_document_element:
            return L"没有根元素";
        case pugi::status_append_invalid_root:
            return L"根元素之外还有内容";
        case pugi::status_out_of_memory:
            return L"内存不足";
        default:
            return L"无法识别的标记";
    }
}

}  // namespace

CString CXMLDOMNode::GetNodeName() const {
    return CString::FromUtf8(pugi::xml_node(node_).name());
}

// One child element is enough to give an empty text, even when there is text beside it.
CString CXMLDOMNode::GetText() const {
    const pugi::xml_node node(node_);
    for (const pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) return {};
    return CString::FromUtf8(node.text().get());
}

void CXMLDOMNode::SetNodeValue(const CString& text) {
    pugi::xml_node node(node_);
    if (!node) return;
    // Child elements and comments go as well as the old text. An empty new text then leaves the
    // element with no children at all.
    while (node.first_child())
        node.remove_child(node.first_child());
    if (!text.IsEmpty()) node.text().set(text.Utf8().c_str());
}

std::vector<CXMLDOMNode> CXMLDOMNode::GetChildrenNodes() const {
    std::vector<CXMLDOMNode> children;
    for (const pugi::xml_node child : pugi::xml_node(node_).children())
        if (child.type() == pugi::node_element) children.push_back(CXMLDOMNode(child.internal_object()));
    return children;
}

CString CXMLDOMNode::GetAttributeName(int index) const {
    // The index counts down to 0 at the wanted attribute. A negative one only moves further from
    // 0, so it ends in the empty result, as one past the last does.
    for (const pugi::xml_attribute attribute : pugi::xml_node(node_).attributes())
        if (index-- == 0) return CString::FromUtf8(attribute.name());
    return {};
}

CString CXMLDOMNode::GetAttributeValue(const CString& name) const {
    return CString::FromUtf8(pugi::xml_node(node_).attribute(name.Utf8().c_str()).value());
}

CXMLDOMNode::Attributes CXMLDOMNode::GetAttributes() const {
    Attributes attributes;
    for (const pugi::xml_attribute attribute : pugi::xml_node(node_).attributes())
        attributes.emplace_back(CString::FromUtf8(attribute.name()), CString::FromUtf8(attribute.value()));
    return attributes;
}

void CXMLDOMNode::SetAttributeValue(const CString& name, const CString& value) {
    pugi::xml_node node(node_);
    if (!node) return;
    const std::string key = name.Utf8();
    pugi::xml_attribute attribute = node.attribute(key.c_str());
    if (!attribute) attribute = node.append_attribute(key.c_str());
    attribute.set_value(value.Utf8().c_str());
}

CXMLDOMNode CXMLDOMNode::AppendNode(const CString& tag, const CString& text, const Attributes& attributes) {
    // Attributes are stored apart from children, so setting the text afterwards does not disturb
    // them.
    CXMLDOMNode child = AppendNode(tag, attributes);
    child.SetNodeValue(text);
    return child;
}

CXMLDOMNode CXMLDOMNode::AppendNode(const CString& tag, const Attributes& attributes) {
    // On an empty handle pugixml returns a null child and ignores the attributes, so the result is
    // again an empty handle.
    pugi::xml_node child = pugi::xml_node(node_).append_child(tag.Utf8().c_str());
    for (const auto& [name, value] : attributes)
        child.append_attribute(name.Utf8().c_str()).set_value(value.Utf8().c_str());
    return CXMLDOMNode(child.internal_object());
}

CXMLDOMFile::CXMLDOMFile() : document_(std::make_unique<pugi::xml_document>()) {}

CXMLDOMFile::~CXMLDOMFile() = default;

FileResult CXMLDOMFile::Open(const CString& path) {
    // Nodes handed out earlier point into the tree that is dropped here and must not be used
    // again. The path is set again only after a good parse, which is what keeps Save from writing
    // after a failure.
    document_->reset();
    path_.Empty();
    FileResult result;
    auto bytes = ReadWholeFile(path, &result.error);
    if (!bytes) return result;
    // UTF-16 is known by its byte order mark and left for pugixml to convert. Bytes that are
    // neither that nor valid UTF-8 are decoded first.
    const bool utf16 = bytes->starts_with("\xFF\xFE") || bytes->starts_with("\xFE\xFF");
    if (!utf16 && !IsValidUtf8(*bytes)) bytes = DecodeText(*bytes).Utf8();
    // The default flags drop comments, so without the extra flag opening and saving a file would
    // lose them.
    const pugi::xml_parse_result parsed =
        document_->load_buffer(bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_comments);
    if (!parsed) {
        // A failed parse can leave the part read so far in the tree.
        document_->reset();
        // pugixml reports a byte offset; the user counts lines.
        const auto end = bytes->begin() + std::min<ptrdiff_t>(parsed.offset, ptrdiff_t(bytes->size()));
        const int line = 1 + int(std::count(bytes->begin(), end, '\n'));
        return {Format(L"文件 \"%s\" 不是有效的 XML 文档：第 %d 行，%s", path, line, ParseProblem(parsed.status))};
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
    // The declaration is written by hand, and pugixml is told to leave out its own, or the file
    // would have two.
    text << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    document_->save(text, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return WriteWholeFile(path_, text.str());
}
