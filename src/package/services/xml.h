// XML files as a tree of elements whose attributes keep their order.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/base/file.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

// A handle to an element, valid while its file object lives. An empty one reads as empty and ignores changes.
class CXMLDOMNode {
public:
    using Attributes = std::vector<std::pair<CString, CString>>;

    CXMLDOMNode() = default;
    explicit operator bool() const { return node_ != nullptr; }

    CString GetNodeName() const;
    // The text inside the element; empty when it holds elements.
    CString GetText() const;
    // Replaces what the element holds by the text.
    void SetNodeValue(const CString& text);
    bool HasChildNodes() const { return !GetChildrenNodes().empty(); }
    // The child elements in document order.
    std::vector<CXMLDOMNode> GetChildrenNodes() const;

    // Empty, 0 or false for a missing attribute.
    CString GetAttributeName(int index) const;
    CString GetAttributeValue(const CString& name) const;
    // All of them, in the order of the document.
    Attributes GetAttributes() const;
    // Changes the attribute of that name, or adds it after the others.
    void SetAttributeValue(const CString& name, const CString& value);
    int GetAttributeValueToInt(const CString& name) const { return GetAttributeValue(name).ToInt(); }
    bool GetAttributeValueToBool(const CString& name) const { return GetAttributeValueToInt(name) != 0; }

    CXMLDOMNode AppendNode(const CString& tag, const Attributes& attributes = {});
    // An element with a text and its attributes in the order given.
    CXMLDOMNode AppendNode(const CString& tag, const CString& text, const Attributes& attributes);

private:
    friend class CXMLDOMFile;
    explicit CXMLDOMNode(pugi::xml_node_struct* node) : node_(node) {}

    pugi::xml_node_struct* node_ = nullptr;
};

using CXMLDOMNodes = std::vector<CXMLDOMNode>;

class CXMLDOMFile {
public:
    CXMLDOMFile();
    ~CXMLDOMFile();

    // Reads UTF-8, UTF-16 or code page 936. After a failure the document is empty and cannot be saved; the error names
    // the file, the line and what is wrong there.
    FileResult Open(const CString& path);
    // Starts an empty document; nothing is written before Save.
    void CreateNewXMLDoc(const CString& path, const CString& rootName);
    CXMLDOMNode GetRoot() const;
    // To the path it was opened or created with: UTF-8, indented with tabs.
    [[nodiscard]] FileResult Save() const;

private:
    std::unique_ptr<pugi::xml_document> document_;
    CString path_;
};
