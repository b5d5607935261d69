/*
 * Reads the institute sets of a special edition from XML and finds the library items they
 * prescribe. LoadSpecialtyOffices checks the edition and the file, then ReadSpecialtyOffices walks
 * the children of the root: general elements change the caller's switches in place, while an
 * institute element goes through ReadSet to become one entry of the result. Elements of an
 * unexpected shape are skipped without a message, so a partly wrong file still yields the rest.
 * The find methods then choose a bar by orientation and size index.
 */
#include "module/blocks/institute_sets.h"

#include <algorithm>

#include "host/base/ini_file.h"
#include "host/ui/message_box.h"
#include "package/services/data_files.h"
#include "package/services/xml.h"

namespace {

constexpr wchar_t kCaption[] = L"Varnel软件";
constexpr wchar_t kRoot[] = L"Varnel专版";
constexpr int kSizes = 5;

bool Is(const CXMLDOMNode& node, const CString& name) {
    return node.GetNodeName().EqualsNoCase(name);
}

int AttributeCount(const CXMLDOMNode& node) {
    // Attributes have no count of their own here; the first empty name ends them.
    int count = 0;
    while (!node.GetAttributeName(count).IsEmpty())
        ++count;
    return count;
}

// An extra attribute makes the element fail the test, even when the wanted one is there.
bool HasOnly(const CXMLDOMNode& node, const CString& attribute) {
    return AttributeCount(node) == 1 && node.GetAttributeName(0).EqualsNoCase(attribute);
}

CString Value(const CXMLDOMNode& node, int index) {
    return node.GetAttributeValue(node.GetAttributeName(index));
}

// Attribute names ignore case.
CString Attribute(const CXMLDOMNode& node, const CString& name) {
    for (int i = 0; !node.GetAttributeName(i).IsEmpty(); ++i)
        if (node.GetAttributeName(i).EqualsNoCase(name)) return Value(node, i);
    return {};
}

void ReadLineWidths(const CXMLDOMNode& node, std::vector<double>& widths) {
    // Anything but five attributes leaves the widths as they were.
    if (AttributeCount(node) != kSizes) return;
    for (int i = 0; i < kSizes; ++i) {
        const CString name = node.GetAttributeName(i);
        const CString value = Value(node, i);
        // The last character of the name must be the attribute's position. At position 2 a name
        // ending in 2 counts, while one ending in 3, or an empty value, gives 1.0; so the list
        // keeps one entry per size.
        const bool counts = name.Right(1) == Format(L"%d", i);
        widths.push_back(counts && !value.IsEmpty() ? value.ToDouble() : 1.0);
    }
}

void ReadCenteringMarks(const CXMLDOMNode& node, CSpecialtyOffice& set) {
    if (!HasOnly(node, L"dwb") || Value(node, 0).IsEmpty() || !node.HasChildNodes()) return;
    // Set once the library is known, whether or not any child below names a usable mark.
    set.hasCenteringMarks = true;
    set.markLibrary = Value(node, 0);
    for (const CXMLDOMNode& child : node.GetChildrenNodes()) {
        // Past this point the child has exactly one attribute, so index 0 is its value; what that
        // value means is decided by the element name.
        if (!HasOnly(child, L"blockid") && !HasOnly(child, L"style")) continue;
        const CString value = Value(child, 0);
        if (Is(child, L"上下图块"))
            set.topBottomMark = value;
        else if (Is(child, L"左图块"))
            set.leftMark = value;
        else if (Is(child, L"右图块"))
            set.rightMark = value;
        else if (Is(child, L"标注形式") && (value == L"0" || value == L"1" || value == L"2"))
            set.markStyle = value.ToInt();
    }
}

// The bars of 通长标题栏 (with `longtitle`) or 默认会签栏 (with `tickettitle`). Gives the library named.
std::optional<CString> ReadTitles(const CXMLDOMNode& node, const CString& itemAttribute,
                                  std::vector<CSpecialtyOffice::TitleInfo>& titles) {
    // Without a named library or any children the caller gets nothing and keeps the library it
    // had. Otherwise the library is returned even if no bar below is accepted.
    if (!HasOnly(node, L"dwb") || Value(node, 0).IsEmpty() || !node.HasChildNodes()) return std::nullopt;
    for (const CXMLDOMNode& child : node.GetChildrenNodes()) {
        // The order of the two attributes is part of the format, because they are read by index:
        // the size first, then the item.
        if (AttributeCount(child) != 2 || !child.GetAttributeName(0).EqualsNoCase(L"breadth") ||
            !child.GetAttributeName(1).EqualsNoCase(itemAttribute))
            continue;
        const CString breadth = Value(child, 0);
        const CString item = Value(child, 1);
        // Every element name other than 横栏 counts as not horizontal.
        if (!breadth.IsEmpty() && !item.IsEmpty()) titles.push_back({Is(child, L"横栏"), breadth, item});
    }
    return Value(node, 0);
}

std::optional<CSpecialtyOffice> ReadSet(const CXMLDOMNode& node) {
    CSpecialtyOffice set;
    // The first attribute is the name, whatever it is called; a set without one is dropped.
    set.name = Value(node, 0);
    if (set.name.IsEmpty()) return std::nullopt;
    for (const CXMLDOMNode& child : node.GetChildrenNodes()) {
        if (Is(child, L"对中标志")) {
            ReadCenteringMarks(child, set);
        } else if (Is(child, L"通长标题栏")) {
            if (const auto library = ReadTitles(child, L"longtitle", set.longTitles)) set.longTitleLibrary = *library;
        } else if (Is(child, L"默认会签栏")) {
            // Countersign items come from the long-title library.
            ReadTitles(child, L"tickettitle", set.ticketTitles);
        }
    }
    return set;
}

// Orientation 1 looks among the horizontal bars, any other value among the rest. `breadth` holds a
// size index and not a length: "2" answers for size index 2. The first match wins, and an empty
// text means there is none.
CString FindTitle(const std::vector<CSpecialtyOffice::TitleInfo>& titles, int orientation, int sizeIndex) {
    for (const CSpecialtyOffice::TitleInfo& title : titles)
        if (title.horizontal == (orientation == 1) && title.breadth.ToInt() == sizeIndex) return title.item;
    return {};
}

}  // namespace

CString CSpecialtyOffice::FindLongTitle(int orientation, int sizeIndex) const {
    return FindTitle(longTitles, orientation, sizeIndex);
}

CString CSpecialtyOffice::FindTicketTitle(int orientation, int sizeIndex) const {
    return FindTitle(ticketTitles, orientation, sizeIndex);
}

bool CSpecialtyOffice::HasHorizontalLongTitle() const {
    // True for a horizontal bar of any size, so FindLongTitle can still come back empty for a
    // particular one.
    return std::ranges::any_of(longTitles, &TitleInfo::horizontal);
}

bool IsSpecialEdition() {
    const std::optional<CString> ini = KyvExport::FindFile(L"kyv.ini");
    // A missing kyv.ini counts as an ordinary edition, as does a name without 版.
    if (!ini) return false;
    const CString edition = IniFile(*ini).GetString(L"Product", L"EName");
    return !edition.IsEmpty() && edition.Contains(L"版");
}

// An empty result can mean an error already shown to the user or a file without sets. On either
// error `switches` is untouched, since it is changed only after the root has been accepted.
std::vector<CSpecialtyOffice> ReadSpecialtyOffices(const CString& path, InstituteSwitches& switches) {
    CXMLDOMFile file;
    if (!file.Open(path)) {
        MessageBox(L"打开XML文档失败！请安装MSXML6.0组件", kCaption);
        return {};
    }
    const CXMLDOMNode root = file.GetRoot();
    if (!Is(root, kRoot) || !root.HasChildNodes()) {
        MessageBox(L"TSpecialtyOffice.xml文件格式发生错误！", kCaption);
        return {};
    }
    std::vector<CSpecialtyOffice> sets;
    for (const CXMLDOMNode& node : root.GetChildrenNodes()) {
        // Here a missing or empty `ticket` leaves the switch as it was; the attachment switch
        // below is assigned in any case.
        if (Is(node, L"会签栏") && HasOnly(node, L"ticket") && !Value(node, 0).IsEmpty()) {
            switches.countersignAllowed = Value(node, 0).ToInt() != 0;
        } else if (Is(node, L"附件栏")) {
            switches.attachmentAllowed = Attribute(node, L"ticket").ToInt() != 0;
        } else if (Is(node, L"图幅可用")) {
            // A0 to A4 go to positions 0 to 4, and all five are assigned whenever the element is
            // present, including those it does not mention.
            for (int i = 0; i < kSizes; ++i)
                switches.sizeAvailable[i] = Attribute(node, Format(L"A%d", i)).ToInt() != 0;
        } else if (Is(node, L"图框线宽")) {
            ReadLineWidths(node, switches.lineWidths);
        } else if (Is(node, L"显示图签边线")) {
            // Only the exact text 是 keeps the line; an element without the attribute turns it off.
            switches.borderLine = Attribute(node, L"borderLine") == L"是";
        } else if (Is(node, L"院别")) {
            if (auto set = ReadSet(node)) sets.push_back(std::move(*set));
        }
    }
    return sets;
}

std::vector<CSpecialtyOffice> LoadSpecialtyOffices(InstituteSwitches& switches) {
    if (!IsSpecialEdition()) return {};
    const std::optional<CString> path = KyvExport::FindFile(L"TSpecialtyOffice.xml");
    // An absent file is passed over without a message and leaves the switches alone; only one that
    // is found but cannot be read is reported.
    if (!path) return {};
    return ReadSpecialtyOffices(*path, switches);
}

CString InstituteItem(const CString& library, const CString& item) {
    // "Titleframe" and "00000001" give "Titleframe(00000001)".
    return library + L"(" + item + L")";
}
