// The settings dictionary: a tree of named, typed values with a description each, kept in two text files, the
// shipped defaults and the user's values.
//
//     TWDict dict;
//     if (FileResult read = dict.ReadFile(path); !read) AfxMessageBox(read.error);
//     if (const TWDictItem* item = dict.Find(L"墙基线颜色号")) colour = item->ValueText().ToInt();
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "host/base/file.h"

enum DictItemType : int {
    kDictUnknown = -1,
    kDictFolder = 0,
    kDictBool = 1,
    kDictChar = 2,
    kDictLong = 3,
    kDictDouble = 4,
    kDictString = 5,
    kDictSelect = 6,
};

// The type of a name that the grid shows ("布尔型"...), kDictUnknown for any other.
int DictTypeCode(const CString& typeName);
// Empty for a folder or an unknown type.
CString DictTypeName(int type);

class TWDictItem {
public:
    TWDictItem(CString name, CString description) : name(std::move(name)), description(std::move(description)) {}
    virtual ~TWDictItem() = default;

    virtual int GetType() const = 0;
    virtual std::unique_ptr<TWDictItem> Clone() const = 0;
    // The value as a person reads and types it: "是" or "否", a number, the chosen option. Empty for a folder.
    virtual CString ValueText() const { return {}; }
    // Takes a typed value: "是" is yes and anything else no; a character keeps the low 8 bits of the first; a number
    // that does not read is 0; an option that is none of the options leaves the choice as it was.
    virtual void SetValueText(const CString&) {}
    // Takes the value of an item of the same type; another type is left alone.
    virtual void CopyData(const TWDictItem& other) = 0;

    CString name;
    CString description;
};

// Makes a leaf of a type from a typed value; null for a folder or an unknown type.
std::unique_ptr<TWDictItem> MakeDictItem(int type, const CString& name, const CString& description,
                                         const CString& value, const std::vector<CString>& options = {});

class TWBoolItem : public TWDictItem {
public:
    using TWDictItem::TWDictItem;
    int GetType() const override { return kDictBool; }
    std::unique_ptr<TWDictItem> Clone() const override { return std::make_unique<TWBoolItem>(*this); }
    CString ValueText() const override { return value ? L"是" : L"否"; }
    void SetValueText(const CString& text) override { value = text == L"是"; }
    void CopyData(const TWDictItem& other) override;
    int value = 0;
};

class TWCharItem : public TWDictItem {
public:
    using TWDictItem::TWDictItem;
    int GetType() const override { return kDictChar; }
    std::unique_ptr<TWDictItem> Clone() const override { return std::make_unique<TWCharItem>(*this); }
    CString ValueText() const override { return value ? CString(wchar_t(value)) : CString(); }
    void SetValueText(const CString& text) override { value = char(text.GetAt(0) & 0xFF); }
    void CopyData(const TWDictItem& other) override;
    char value = 0;
};

class TWLongItem : public TWDictItem {
public:
    using TWDictItem::TWDictItem;
    int GetType() const override { return kDictLong; }
    std::unique_ptr<TWDictItem> Clone() const override { return std::make_unique<TWLongItem>(*this); }
    CString ValueText() const override { return Format(L"%d", value); }
    void SetValueText(const CString& text) override { value = text.ToInt(); }
    void CopyData(const TWDictItem& other) override;
    int value = 0;
};

class TWDoubleItem : public TWDictItem {
public:
    using TWDictItem::TWDictItem;
    int GetType() const override { return kDictDouble; }
    std::unique_ptr<TWDictItem> Clone() const override { return std::make_unique<TWDoubleItem>(*this); }
    CString ValueText() const override { return Format(L"%lg", value); }
    void SetValueText(const CString& text) override { value = text.ToDouble(); }
    void CopyData(const TWDictItem& other) override;
    double value = 0;
};

class TWCStringItem : public TWDictItem {
public:
    using TWDictItem::TWDictItem;
    int GetType() const override { return kDictString; }
    std::unique_ptr<TWDictItem> Clone() const override { return std::make_unique<TWCStringItem>(*this); }
    CString ValueText() const override { return value; }
    void SetValueText(const CString& text) override { value = text; }
    void CopyData(const TWDictItem& other) override;
    CString value;
};

class TWSelectItem : public TWDictItem {
public:
    using TWDictItem::TWDictItem;
    int GetType() const override { return kDictSelect; }
    std::unique_ptr<TWDictItem> Clone() const override { return std::make_unique<TWSelectItem>(*this); }
    CString ValueText() const override { return GetSelString(); }
    // The last option of that text is chosen.
    void SetValueText(const CString& text) override;
    // Keeps the own options and takes the other's choice by its text.
    void CopyData(const TWDictItem& other) override;
    CString GetSelString() const;

    std::vector<CString> options;
    int selected = 0;
};

// A folder of items; the root is the whole dictionary, and its description tells the version of its tree.
class TWDict : public TWDictItem {
public:
    explicit TWDict(CString name = {}, CString description = {})
        : TWDictItem(std::move(name), std::move(description)) {}
    TWDict(const TWDict& other);
    TWDict& operator=(const TWDict& other);
    TWDict(TWDict&&) = default;
    TWDict& operator=(TWDict&&) = default;
    int GetType() const override { return kDictFolder; }
    std::unique_ptr<TWDictItem> Clone() const override { return std::make_unique<TWDict>(*this); }
    // Takes the values of the other's items of the same names and types, folder by folder; keeps this tree.
    void CopyData(const TWDictItem& other) override;

    // False, and the item dropped, for a null or nameless one.
    bool AppendItem(std::unique_ptr<TWDictItem> item);
    const std::vector<std::unique_ptr<TWDictItem>>& Items() const { return items_; }
    void Clear() { items_.clear(); }
    // Moves all items of the other to the end of this one.
    void Combine(TWDict& other);

    // The leaf of that name anywhere in the tree; where two share it, the later in tree order.
    TWDictItem* Find(const CString& name) const;
    // Leaves in tree order.
    void ForEachLeaf(const std::function<void(const TWDictItem&)>& visit) const;

    // A failed read leaves the dictionary as it was; a failed write leaves the file as it was. Both name the file and
    // the reason. A write through a symbolic link whose file is gone creates that file.
    [[nodiscard]] FileResult ReadFile(const CString& path);
    [[nodiscard]] FileResult WriteFile(const CString& path) const;
    // The text of the file, and its reading.
    std::vector<CString> ToLines() const;
    // An error message without the file's name, or empty.
    CString FromLines(const std::vector<CString>& lines);

    // The comment lines above the file's header, which a save writes back.
    std::vector<CString> headComments;

private:
    std::vector<std::unique_ptr<TWDictItem>> items_;
};

// The name-to-value-text map of all leaves with a name and a value, a later leaf of the same name replacing the
// earlier.
std::map<CString, CString> CollectValueTexts(const TWDict& dict);
