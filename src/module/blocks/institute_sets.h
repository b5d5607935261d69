// The title-block sets of an institute edition (TSpecialtyOffice.xml): for each set, the long title bar and the
// default countersign bar of every sheet size and orientation, and the marks at the centres of the sheet edges. The
// file also switches the bars, the sizes and the inner frame's line widths.
#pragma once

#include <vector>

#include "module/blocks/frame_geometry.h"

class CSpecialtyOffice {
public:
    struct TitleInfo {
        bool horizontal = false;  // the element is named 横栏
        CString breadth;          // the size index 0 to 4, as text
        CString item;             // in the set's long-title library
    };
    using longTitleInfo = TitleInfo;
    using ticketTitleInfo = TitleInfo;

    // Empty when no entry fits the orientation (0 landscape, 1 portrait) and size index.
    CString FindLongTitle(int orientation, int sizeIndex) const;
    CString FindTicketTitle(int orientation, int sizeIndex) const;
    bool HasHorizontalLongTitle() const;

    CString name;
    CString longTitleLibrary;
    std::vector<longTitleInfo> longTitles;
    std::vector<ticketTitleInfo> ticketTitles;
    bool hasCenteringMarks = false;
    CString markLibrary;
    CString topBottomMark;
    CString leftMark;
    CString rightMark;
    int markStyle = 0;
};

// What the file says beside the sets; the defaults hold without one.
struct InstituteSwitches {
    bool countersignAllowed = true;
    bool attachmentAllowed = true;
    std::array<bool, 5> sizeAvailable{true, true, true, true, true};
    std::vector<double> lineWidths;
    bool borderLine = true;
};

// An edition whose name in kyv.ini ([Product] EName) contains 版.
bool IsSpecialEdition();
// Reads the file of an institute edition; a file that cannot be read or has the wrong root is reported.
std::vector<CSpecialtyOffice> LoadSpecialtyOffices(InstituteSwitches& switches);
// The same from a given file, whatever the edition.
std::vector<CSpecialtyOffice> ReadSpecialtyOffices(const CString& path, InstituteSwitches& switches);

// "library(item)"
CString InstituteItem(const CString& library, const CString& item);
