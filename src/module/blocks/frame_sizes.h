// The sheet sizes of the title frame and their margins, read once when the module loads from ttitleframe.xml, or the
// built-in A0 to A4 table when that file cannot be read. Lengths are millimetres of paper.
#pragma once

#include <set>
#include <vector>

#include "host/base/wide_string.h"

struct TFramePage {
    CString name;       // "A1", "A1+1/2": the label of a lengthened size, and the size tag of a frame
    CString groupName;  // of the group that holds it
    CString widthText;  // as written in the file
    CString lengthText;
    double width = 0;
    double length = 0;
};

struct TFrameGroup {
    CString name;  // the caption of its size button
    int idx = 0;   // orders the groups
    int width = 0;
    std::vector<TFramePage> pages;  // the first is the standard sheet

    bool operator<(const TFrameGroup& other) const { return idx < other.idx; }
};

struct TFrameEdge {
    CString name;       // "A0" to "A4"
    double aedge = 25;  // the binding margin, at the left of a landscape sheet
    double topedge = 10;
    double bottomedge = 10;
    double rightedge = 10;
};

// The first group of an idx wins.
extern std::set<TFrameGroup> g_frameGroups;
extern std::vector<TFrameEdge> g_frameEdges;

// Fills both tables from the file; the built-in table when it cannot be opened. Empties them first.
void LoadTitleFrameXml(const CString& path);
// The module calls this once as it starts, before any command, when the home and its SYS folder are known.
int LoadTitleFramePages();
void LoadTitleFrameXml();
void BuildStandardSheetSizes();

// The group at a position of g_frameGroups, or null.
const TFrameGroup* FrameGroupAt(int position);

// The margins of one of the five size indices, looked up by the fixed names "A0" to "A4".
struct FrameMargins {
    static constexpr double kBinding = 25;  // the edge that is bound
    static constexpr double kWide = 10;     // the other edges of the larger sheets
    static constexpr double kNarrow = 5;    // the other edges of A3 and A4
    double binding = kBinding;
    double top = kWide;
    double bottom = kWide;
    double right = kWide;
};
FrameMargins GetFrameMargins(int sizeIndex);

// The name of the first page of that length and width, else the two texts as typed: "1000*700".
CString GetSizeName(const CString& lengthText, const CString& widthText);

// Whether the first group of the width holds a page of the length.
bool IsStandardSheet(const CString& lengthText, const CString& widthText);
