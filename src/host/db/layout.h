// Paper space: the layouts of a drawing, each a sheet with a block of its own, and the viewports on a sheet through
// which the model space is seen at a scale.
#pragma once

#include "host/db/entity.h"
#include "host/db/saved_views.h"

// A window in paper space onto the model space. Number 1 of a layout is the sheet itself and shows nothing.
class AcDbViewport : public AcDbClass<AcDbViewport, AcDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"VIEWPORT";
    static constexpr int kSheetNumber = 1;

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    AcDbExtents geomExtents() const override;

    // Paper units. The centre's z is free for what its owner wants to keep there.
    AcGePoint3d centerPoint() const { return center; }
    void setCenterPoint(const AcGePoint3d& point);
    double width() const { return paperWidth; }
    void setWidth(double value);
    double height() const { return paperHeight; }
    void setHeight(double value);
    // The middle of what it shows, in the model's display coordinates, and how much of the model's height it shows.
    AcGePoint3d viewCenter() const { return AcGePoint3d(viewCenterX, viewCenterY, 0); }
    void setViewCenter(const AcGePoint3d& point);
    double viewHeight() const { return modelHeight; }
    void setViewHeight(double value);
    // Paper units for one model unit; setting it keeps the paper size and the view centre.
    double customScale() const { return modelHeight > 0 ? paperHeight / modelHeight : 1; }
    void setCustomScale(double scale);

    int number() const { return id; }
    bool isOn() const { return on; }
    void setOn();
    void setOff();
    // A locked viewport's view does not change when the model is zoomed or panned through it.
    bool isLocked() const { return locked; }
    void setLocked();
    void setUnlocked();

    bool isLayerFrozenInViewport(AcDbObjectId layer) const;
    void freezeLayersInViewport(const AcDbObjectIdArray& layers);
    void thawLayersInViewport(const AcDbObjectIdArray& layers);

    AcGePoint3d center;
    double paperWidth = 0;
    double paperHeight = 0;
    double viewCenterX = 0;
    double viewCenterY = 0;
    double modelHeight = 1;
    // The rest of its view, as a tiled viewport's: the model seen from `viewTarget + viewDirection`, the picture turned
    // anticlockwise by `twist` (radians); the lens in millimetres, clip distances from the target towards the viewer,
    // VIEWMODE bits, and how the model is shown as a RenderMode, shaded with edges as a tiled viewport starts.
    AcGeVector3d viewDirection{0, 0, 1};
    AcGePoint3d viewTarget;
    double twist = 0;
    double lensLength = kDefaultLens;
    double frontClip = 0;
    double backClip = 0;
    int viewMode = 0;
    int renderMode = kRenderFlatWithEdges;
    int id = 2;
    bool on = true;
    bool locked = false;
    AcDbObjectIdArray frozenLayers;
};

// A sheet: its name and tab, the block that holds its paper space, and the paper, in millimetres. The model has a
// layout too, with the tab 0.
class AcDbLayout : public AcDbClass<AcDbLayout, AcDbObject> {
public:
    static constexpr const wchar_t* kDxfName = L"LAYOUT";
    void Fields(FieldVisitor& fields) override;

    bool isModel() const { return tabOrder == 0; }

    CString name;
    int tabOrder = 1;
    AcDbObjectId block;
    double paperWidth = 420;  // an A3 sheet across
    double paperHeight = 297;
    // Plotted in black with grey fills, rather than in the colours shown.
    bool monochrome = false;
};

// The ISO sheets that a layout is laid out on, in millimetres, lying.
struct PaperSize {
    const wchar_t* name;
    double width;
    double height;
};
inline constexpr PaperSize kPaperSizes[] = {
    {L"A4", 297, 210}, {L"A3", 420, 297}, {L"A2", 594, 420}, {L"A1", 841, 594}, {L"A0", 1189, 841}};
// The sheet of that size, lying or upright, within a millimetre; null for another size.
const PaperSize* StandardPaper(double width, double height);

// The layouts in tab order, the model's first; none when the drawing was never given any.
AcDbObjectIdArray Layouts(const AcDbDatabase& database);
// The same, and a drawing that has none gets the model's and "Layout1".
AcDbObjectIdArray EnsureLayouts(AcDbDatabase& database);
// Gives a sheet that lacks it, as one from another program may, its viewport number 1. True when one was added.
bool EnsureSheetViewport(AcDbObjectId layout);
// Lays a sheet out on paper of that size, in millimetres: its paper and its viewport number 1. False for the model's.
bool SetLayoutPaper(AcDbObjectId layout, double width, double height);
// Null when there is no such layout.
AcDbObjectId FindLayout(const AcDbDatabase& database, const CString& name);
AcDbObjectId LayoutOfBlock(const AcDbDatabase& database, AcDbObjectId block);
// A new layout at the end of the tabs, with its own paper space and its sheet viewport. Null when the name is taken,
// empty or not a valid name.
AcDbObjectId AddLayout(AcDbDatabase& database, const CString& name);
bool IsValidLayoutName(const CString& name);
// The viewports of a layout's paper space, the sheet's first when it has one.
std::vector<AcDbObjectId> ViewportsOf(AcDbObjectId paperBlock);
// The viewport of that number in the paper space, or null.
AcDbObjectId ViewportNumbered(AcDbObjectId paperBlock, int number);
// The next free number among all viewports of the drawing.
int NextViewportNumber(const AcDbDatabase& database);
