/*
 * Holds the sheet sizes and margins in two global tables and answers lookups on them. The loaders
 * empty both tables, then fill them from the XML file or fall back to the built-in sizes. The
 * built-in path adds no margins, so GetFrameMargins then answers from its constants. Size lookups
 * turn the typed texts into numbers before comparing, so they depend on value and not on spelling.
 * A loader must have run before any lookup.
 */
#include "module/blocks/frame_sizes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "package/services/data_files.h"
#include "package/services/xml.h"

std::set<TFrameGroup> g_frameGroups;
std::vector<TFrameEdge> g_frameEdges;

namespace {

// Millimetres; absorbs rounding when sizes parsed from text are compared.
constexpr double kSameSize = 1e-6;

// Every element of the name, anywhere below the node, in document order.
void CollectElements(const CXMLDOMNode& node, const CString& name, std::vector<CXMLDOMNode>& found) {
    // A match is stored before its descendants are searched, which gives document order. The
    // starting node itself is never tested.
    for (const CXMLDOMNode& child : node.GetChildrenNodes()) {
        if (child.GetNodeName() == name) found.push_back(child);
        CollectElements(child, name, found);
    }
}

std::vector<CXMLDOMNode> ChildrenNamed(const CXMLDOMNode& node, const CString& name) {
    std::vector<CXMLDOMNode> found;
    for (const CXMLDOMNode& child : node.GetChildrenNodes())
        if (child.GetNodeName() == name) found.push_back(child);
    return found;
}

bool HasAttribute(const CXMLDOMNode& node, const CString& name) {
    // An empty name marks the end of the attributes. The test is on the name, so an attribute
    // written with an empty value still counts as present.
    for (int i = 0; !node.GetAttributeName(i).IsEmpty(); ++i)
        if (node.GetAttributeName(i) == name) return true;
    return false;
}

// A margin that a group leaves out keeps the previous group's.
void ReadMargin(const CXMLDOMNode& group, const CString& name, double& margin) {
    if (HasAttribute(group, name)) margin = group.GetAttributeValue(name).ToInt();
}

// Truncated; a width beyond what an int holds is held as the largest one.
int WholeWidth(double width) {
    constexpr double kLargest = std::numeric_limits<int>::max();
    // The clamp must precede the cast, because converting a double outside the range of int is
    // undefined. 594.7 becomes 594.
    return static_cast<int>(std::clamp(width, -kLargest, kLargest));
}

CString IntegerText(int value) {
    return Format(L"%d", value);
}

struct StandardGroup {
    const wchar_t* name;
    int width;
    std::vector<std::pair<int, const wchar_t*>> pages;
};

}  // namespace

// Only adds and does not clear, so callers empty g_frameGroups first; a group whose idx is already
// there would be refused by the set.
void BuildStandardSheetSizes() {
    const StandardGroup groups[] = {
        {L"A0",
         841,
         {{1189, L"A0"},
          {1338, L"A0+1/8"},
          {1486, L"A0+1/4"},
          {1635, L"A0+3/8"},
          {1783, L"A0+1/2"},
          {1932, L"A0+5/8"},
          {2080, L"A0+3/4"},
          {2230, L"A0+7/8"},
          {2378, L"A0+1"}}},
        {L"A1",
         594,
         {{841, L"A1"},
          {1051, L"A1+1/4"},
          {1261, L"A1+1/2"},
          {1471, L"A1+3/4"},
          {1682, L"A1+1"},
          {1892, L"A1+5/4"},
          {2102, L"A1+3/2"}}},
        {L"A2",
         420,
         {{594, L"A2"},
          {743, L"A2+1/4"},
          {891, L"A2+1/2"},
          {1041, L"A2+3/4"},
          {1189, L"A2+1"},
          {1338, L"A2+5/4"},
          {1486, L"A2+3/2"},
          {1635, L"A2+7/4"},
          {1783, L"A2+2"},
          {1932, L"A2+9/4"},
          {2080, L"A2+5/2"}}},
        {L"A3",
         297,
         {{420, L"A3"},
          {630, L"A3+1/2"},
          {841, L"A3+1"},
          {1051, L"A3+3/2"},
          {1261, L"A3+2"},
          {1471, L"A3+5/2"},
          {1682, L"A3+3"},
          {1892, L"A3+7/2"}}},
        {L"A4", 210, {{297, L"A4"}, {445, L"A4+1/2"}, {594, L"A4+1"}}},
    };
    int idx = 0;
    for (const StandardGroup& standard : groups) {
        // A2, the third entry, gets idx 3 and width 420; its entry {1189, "A2+1"} becomes a page
        // with the texts "420" and "1189" and the same values as doubles.
        TFrameGroup group{standard.name, ++idx, standard.width, {}};
        for (const auto& [length, name] : standard.pages)
            group.pages.push_back({name, standard.name, IntegerText(standard.width), IntegerText(length),
                                   double(standard.width), double(length)});
        g_frameGroups.insert(std::move(group));
    }
}

void LoadTitleFrameXml(const CString& path) {
    g_frameGroups.clear();
    g_frameEdges.clear();
    CXMLDOMFile file;
    // Both tables are already empty here, so nothing of an earlier load mixes with the built-in
    // sizes.
    if (!file.Open(path)) return BuildStandardSheetSizes();
    std::vector<CXMLDOMNode> groups;
    // CollectElements looks only below its starting node, so a root that is itself a group has to
    // be added by hand.
    if (file.GetRoot().GetNodeName() == L"GROUP") groups.push_back(file.GetRoot());
    CollectElements(file.GetRoot(), L"GROUP", groups);

    // Declared outside the loop so that values carry over from group to group; the first group
    // falls back on the defaults of TFrameEdge. A group with no `name` attribute also passes on
    // the previous name here, though not in its TFrameGroup.
    TFrameEdge margins;
    for (const CXMLDOMNode& node : groups) {
        const CString name = node.GetAttributeValue(L"name");
        if (HasAttribute(node, L"name")) margins.name = name;
        ReadMargin(node, L"aedge", margins.aedge);
        ReadMargin(node, L"topedge", margins.topedge);
        ReadMargin(node, L"bottomedge", margins.bottomedge);
        ReadMargin(node, L"rightedge", margins.rightedge);
        const CString widthText = node.GetAttributeValue(L"width");
        const double width = widthText.ToDouble();

        TFrameGroup group{name, node.GetAttributeValue(L"idx").ToInt(), WholeWidth(width), {}};
        for (const CXMLDOMNode& page : ChildrenNamed(node, L"PAGE")) {
            // A page may have its own width; otherwise it takes the group's text, so the text and
            // the number stay in step.
            const bool ownWidth = HasAttribute(page, L"width");
            const CString pageWidth = ownWidth ? page.GetAttributeValue(L"width") : widthText;
            const CString length = page.GetAttributeValue(L"length");
            group.pages.push_back(
                {page.GetAttributeValue(L"name"), name, pageWidth, length, pageWidth.ToDouble(), length.ToDouble()});
        }
        g_frameGroups.insert(std::move(group));
        // One entry per group in document order, even when the set has refused the group for a
        // repeated idx. The set is sorted by idx, so the two tables must not be matched by
        // position.
        g_frameEdges.push_back(margins);
    }
}

void LoadTitleFrameXml() {
    const std::optional<CString> path = KyvExport::FindFile(L"ttitleframe.xml");
    if (path)
        LoadTitleFrameXml(*path);
    else {
        g_frameGroups.clear();
        g_frameEdges.clear();
        BuildStandardSheetSizes();
    }
}

const TFrameGroup* FrameGroupAt(int position) {
    if (position < 0 || position >= static_cast<int>(g_frameGroups.size())) return nullptr;
    // Walks the set from its start. The pointer stays good until the tables are loaded again,
    // since insertion does not move the elements of a set.
    return &*std::next(g_frameGroups.begin(), position);
}

FrameMargins GetFrameMargins(int sizeIndex) {
    enum SizeIndex { kA0, kA1, kA2, kA3, kA4, kSizeCount };
    static const wchar_t* const kNames[kSizeCount] = {L"A0", L"A1", L"A2", L"A3", L"A4"};
    // An index out of range gives an empty name, which the loop refuses to match, so a margin
    // entry without a name is not picked up by mistake.
    const CString name = sizeIndex >= 0 && sizeIndex < kSizeCount ? kNames[sizeIndex] : L"";
    for (const TFrameEdge& edge : g_frameEdges)
        if (!name.IsEmpty() && edge.name.CompareNoCase(name) == 0)
            return {edge.aedge, edge.topedge, edge.bottomedge, edge.rightedge};
    // Reached when no entry bears the name: index 3 gives 25, 5, 5, 5, while index 2 or an unknown
    // one gives 25, 10, 10, 10.
    const double edge = sizeIndex == kA3 || sizeIndex == kA4 ? FrameMargins::kNarrow : FrameMargins::kWide;
    return {FrameMargins::kBinding, edge, edge, edge};
}

// With the built-in table "1051" and "594" give "A1+1/4". The order of the arguments matters:
// "594" and "1051" match no page and come back as "594*1051".
CString GetSizeName(const CString& lengthText, const CString& widthText) {
    const double length = lengthText.ToDouble();
    const double width = widthText.ToDouble();
    for (const TFrameGroup& group : g_frameGroups)
        for (const TFramePage& page : group.pages)
            if (std::abs(page.width - width) < kSameSize && std::abs(page.length - length) < kSameSize)
                return page.name;
    return lengthText + L"*" + widthText;
}

// Compares the group's whole-number width, not that of each page, so a page with its own width is
// judged by its group here but not in GetSizeName.
bool IsStandardSheet(const CString& lengthText, const CString& widthText) {
    const double length = lengthText.ToDouble();
    const double width = widthText.ToDouble();
    for (const TFrameGroup& group : g_frameGroups) {
        if (std::abs(group.width - width) >= kSameSize) continue;
        for (const TFramePage& page : group.pages)
            if (std::abs(page.length - length) < kSameSize) return true;
        // Later groups of the same width are not tried. Built in, 630 by 420 stops at A2, which
        // has no such length, and is not standard.
        return false;
    }
    return false;
}

int LoadTitleFramePages() {
    LoadTitleFrameXml();
    // The same result whether the file or the built-in table was used.
    return 1;
}
