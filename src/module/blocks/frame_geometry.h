// Drawing a title frame: the sheet border, the inner frame, the separator of a long title bar and the library blocks
// of its bars and centering marks. Built unscaled (one unit a millimetre of paper) and level around a base point in
// the world; the command turns, scales and places it afterwards.
#pragma once

#include <vector>

#include "host/db/database.h"
#include "host/geometry/point.h"

enum class FrameOrientation { Landscape = 0, Portrait = 1 };

// The centering marks of an institute set: items for the top and bottom, the left and the right edge, and how
// they are placed.
struct CenteringMarks {
    // At the middle of each sheet edge; at the middle of each margin; at the margins, the top and bottom marks moved
    // clear of a long title bar.
    enum Style { kAtSheetEdges, kAtMargins, kClearOfLongTitle };
    CString topBottom;
    CString left;
    CString right;
    int style = kAtSheetEdges;
};

// What the title-frame dialog has chosen.
struct TitleFrameChoice {
    CString lengthText = L"594";
    CString widthText = L"420";
    FrameOrientation orientation = FrameOrientation::Landscape;
    int sizeIndex = 2;

    bool standardTitle = true;
    bool longTitle = false;
    bool countersign = true;
    bool attachment = false;
    bool rightAligned = true;
    bool directFrame = false;

    CString standardTitleItem;
    CString longTitleItem;
    CString countersignItem;
    CString attachmentItem;
    CString frameItem;

    // What an institute set allows; without one all is allowed and no mark is placed.
    bool countersignAllowed = true;
    bool attachmentAllowed = true;
    bool borderLine = true;
    std::vector<double> lineWidths;  // of the inner frame, one for each size when there are five
    std::optional<CenteringMarks> marks;
};

// The sheet and its inner frame around a base point.
struct FrameLayout {
    double sheetX = 0;  // across
    double sheetY = 0;  // up
    AcGePoint3d innerCenter;
    double innerWidth = 0;
    double innerHeight = 0;

    AcGePoint3d InnerLowerRight() const;
    AcGePoint3d InnerUpperLeft() const;
    AcGePoint3d InnerUpperRight() const;
};
FrameLayout ComputeFrameLayout(const TitleFrameChoice& choice, const AcGePoint3d& base);

// Where one library item goes.
struct FramePlacement {
    CString item;
    AcGePoint3d position;
    double rotation = 0;
    bool tagged = false;  // carries the size name, for the sheet list
};

// The bars in the order they are placed: countersign, standard title, long title, attachment. `measure` gives an
// item's width and height, or nothing when it cannot be loaded.
using ItemMeasure = std::function<std::optional<std::pair<double, double>>(const CString& item)>;
std::vector<FramePlacement> PlaceFrameBars(const TitleFrameChoice& choice, const AcGePoint3d& base,
                                           const ItemMeasure& measure);
// The centering marks of an institute set, when it has them.
std::vector<FramePlacement> PlaceCenteringMarks(const TitleFrameChoice& choice, const AcGePoint3d& base,
                                                const ItemMeasure& measure);

// Into a block of any database, on its LAY_BORDER layer: the border, the inner frame and the long-title separator,
// and in a preview also the bars with red markers at their insertion points. Gives the span that a view needs.
struct FrameField {
    double width = 0;
    double height = 0;
};
FrameField DrawFrameOutline(AcDbDatabase& database, AcDbObjectId block, const TitleFrameChoice& choice,
                            const AcGePoint3d& base, bool preview);

// Into the current space of the current drawing, with attributes; the title bars carry the size name.
void InsertFrameBlocks(const TitleFrameChoice& choice, const AcGePoint3d& base);
// The ready-made frame, its lower right corner at the sheet's, for a sheet centred on the base point.
void InsertDirectFrame(const TitleFrameChoice& choice, const AcGePoint3d& base);

// An item's block loaded into the database: its width and height. Nothing when it cannot be loaded.
std::optional<std::pair<double, double>> GetItemSize(const CString& item, AcDbDatabase& database);

// A new reference in the current space, with one attribute for each of the block's definitions at its default.
AcDbObjectId InsertBlockWithAttributes(AcDbObjectId block, const AcGePoint3d& position, const AcGeVector3d& scale,
                                       double rotation);

// The size name in the extended data "_KYV_VARNEL" of a title bar reference. Other entities are left alone.
void SetFrameSizeXData(AcDbObjectId reference, const CString& sizeName);
// Empty when the entity has none.
CString GetTitleFrameSizeName(const AcDbEntity& entity);
