// TSpArea: measures rooms, curves, balconies, hatches and drawn shapes, and prints, labels or keeps the result.
#include <algorithm>

#include "host/db/surfaces.h"
#include "module/app/coordinates.h"
#include "module/app/polyline_input.h"
#include "module/app/selection_helpers.h"
#include "module/rooms/query/block_contents.h"
#include "module/rooms/query/commands.h"
#include "module/rooms/query/hover_jigs.h"
#include "module/rooms/query/label_jig.h"
#include "module/rooms/query/search_area_dlg.h"
#include "module/rooms/room_codes.h"
#include "module/rooms/room_options.h"
#include "module/rooms/statistics/area_text.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/annotation/text.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/layers.h"
#include "package/services/path_jig.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"
#include "package/services/text_styles.h"

namespace {

// A measured region, with the name and type that a room made of it gets.
struct Shape {
    TGGeRegion2D region;
    // Kept beside the region because a hatch can report an area of its own.
    double squareMeters = 0;
    // The room keeps this name only while the dialog's name is kAutomaticName; otherwise
    // ApplySettings replaces it.
    CString name = L"面积";
    AreaType type = kAreaRoom;
};

// Erases, when it goes, what was added only to be seen or picked.
class TemporaryEntities {
public:
    // TSpArea makes a new AreaQuery for each round, so this runs at the end of every round, also
    // after a cancelled one.
    ~TemporaryEntities() {
        for (const AcDbObjectId id : ids_)
            if (const TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWriteOnLockedLayer); entity) entity->erase();
    }
    void Add(std::unique_ptr<AcDbEntity> entity) { ids_.push_back(AddToMSpace(std::move(entity))); }

private:
    AcDbObjectIdArray ids_;
};

// ---- Shapes

TGGePoly2D FlatOutline(TGGePoly2D path) {
    // The path is taken by value, so the caller's copy keeps its elevation and stays as open as it
    // was.
    path.SetClosed();
    path.SetElevation(0);
    path.Compress();
    return path;
}

Shape ShapeWithin(const TGGePoly2D& path) {
    const TGGePoly2D outline = FlatOutline(path);
    return {outline, ToSquareMeters(outline.Area())};
}

// The largest loop is the outline. A loop beside it, or within an island, is no hole of it.
Shape ShapeOfHatch(const AcDbHatch& hatch) {
    std::vector<TGGePoly2D> loops;
    for (const Path& loop : hatch.loops) {
        TGGePoly2D path = ToPoly2D(loop, true);
        // The loops are stored in the plane of the hatch and must be brought to world coordinates
        // before they are flattened and compared.
        path.TransformBy(AcGeMatrix3d::planeToWorld(hatch.normal));
        loops.push_back(FlatOutline(path));
    }
    // Sorting by size puts a container before its contents. With loops of 100, 40 and 10 nested in
    // each other, 100 becomes the outline and 40 a hole; 10 lies in that hole and is left out.
    std::ranges::stable_sort(loops, std::greater(), &TGGePoly2D::Area);
    TGGeRegion2D region;
    for (const TGGePoly2D& loop : loops) {
        const auto holds = [&](const TGGePoly2D& other) { return other.IsRegionInclude(loop); };
        if (region.outline.IsEmpty())
            region.outline = loop;
        else if (holds(region.outline) && std::ranges::none_of(region.holes, holds))
            region.holes.push_back(loop);
    }
    // A room can hold just one outline with its holes, so its area is that of the region. Without
    // a room the hatch's own figure is used, whatever loops were left out above.
    return {region, ToSquareMeters(g_areaQuery.createRoom ? region.Area() : hatch.getArea()), L"填充"};
}

Shape ShapeOf(const AcDbEntity& entity) {
    if (const AcDbHatch* hatch = AcDbHatch::cast(&entity)) return ShapeOfHatch(*hatch);
    const TDbBalcony* balcony = TDbBalcony::cast(&entity);
    // Other curves are read through their object id, so they must already be in the database.
    if (!balcony) return ShapeWithin(PathOfCurve(entity.objectId()));
    Shape shape = ShapeWithin(balcony->GetOutline());
    shape.name = L"阳台";
    shape.type = kAreaBalcony;
    return shape;
}

// ---- Results

double Counted(double squareMeters) {
    // Halving is left to the output, so Shape keeps the full area: 12.5 is printed and labelled as
    // 6.25. A room made of the shape gets the kSpaceHalfArea flag instead.
    return g_areaQuery.HalfArea() ? squareMeters / 2 : squareMeters;
}

void PrintArea(double squareMeters) {
    KyvGeLib::adsout << L"\n面积=" << Counted(squareMeters) << L" 平方米";
}

void WriteArea(TDbText& text, double squareMeters) {
    const CString unit = g_areaQuery.showUnit ? L"m^U2^U" : L"";
    text.SetText(FormatByDwgPrecision(Counted(squareMeters)) + unit);
}

std::unique_ptr<TDbText> NewAreaText(double squareMeters, const AcGePoint3d& location) {
    auto text = std::make_unique<TDbText>();
    text->SetTextStyle(InitTextStyle(kTextStyleLabel));
    text->SetAlignment(kAlignMiddleCenter);
    text->SetRotation(UcsAngleToWcs(0));
    text->setLayer(InitLayer(LAY_SPACE));
    text->SetMask(g_bMask);
    text->SetLocation(location);
    WriteArea(*text, squareMeters);
    return text;
}

void HangBelow(TDbText& text, const AcGePoint3d& pointer) {
    // The text is aligned by its middle, so lowering it by half its height brings its top to the
    // pointer. At y 100 and with a height of 6 it is placed at y 97.
    text.SetLocation(pointer - AcGeVector3d(0, text.GetHeight(SizeIn::Drawing) / 2));
}

// Called repeatedly while a label is dragged and once more by AddRoom, so it must only set values
// and not count anything up. The code is read here and moved on in AddRoom.
void ApplySettings(TDbSpace& room) {
    if (g_areaQuery.name != kAutomaticName) room.name = g_areaQuery.name;
    room.code = g_strSpaceCode;
    room.Set(kSpaceFloor3D, g_bFloor3D);
    room.Set(kSpaceHalfArea, g_areaQuery.HalfArea());
    room.slabThickness = g_dSlabThick * DocGetUnitFactor();
    room.SetMask(g_bMask);
    room.SetShowOutline(g_areaQuery.showOutline);
    room.SetDimNameAndCode(g_areaQuery.showName, g_areaQuery.showCode);
    room.SetDimArea(g_areaQuery.showArea);
    room.SetDimUnit(g_areaQuery.showUnit);
    g_areaQuery.hatch.ApplyTo(room);
}

std::unique_ptr<TDbSpace> RoomOfShape(const Shape& shape) {
    auto room = NewRoom(shape.name, shape.type, shape.region.outline.Center());
    room->SetPathPoly(shape.region.outline);
    room->SetHoles(shape.region.holes);
    room->SetCutouts(shape.region.holes);
    room->Set(kSpaceFromPolygon, true);
    return room;
}

// One input in the current mode. Each query answers false when its input was cancelled or left empty.
class AreaQuery {
public:
    explicit AreaQuery(CSearchAreaDlg& dialog) : dialog_(dialog) {}
    bool Run();

private:
    bool QueryUnderPointer(RoomHoverJig& jig, const CString& prompt);
    bool QueryInWindow();
    bool QueryObjects(const CString& what, const CString& types);
    bool QueryBalconies();
    bool QueryPolygon();
    bool QueryRectangle();

    bool Finish(const Shape& shape);
    bool PlaceRoom(const Shape& shape);
    void LabelAtCenter(const Shape& shape);
    void AddRoom(std::unique_ptr<TDbSpace> room);

    CSearchAreaDlg& dialog_;
    // Lives as long as the query, so that helper objects stay visible and can be picked until Run
    // is done.
    TemporaryEntities temporary_;
};

bool AreaQuery::Run() {
    switch (g_areaQuery.mode) {
        case AreaQueryMode::Room: {
            TAskSpAreaJig jig;
            QueryUnderPointer(jig, L"\n请点取面积标注位置<退出>:");
            // The jig has its own loop of picks, so Enter and Esc both end the query here. In the
            // Advanced mode Enter answers true instead, and the user is asked for another window.
            return false;
        }
        case AreaQueryMode::Curve:
            return QueryObjects(L"闭合多段线或圆", L"CIRCLE,LWPOLYLINE,POLYLINE");
        case AreaQueryMode::Balcony:
            return QueryBalconies();
        case AreaQueryMode::Polygon:
            return QueryPolygon();
        case AreaQueryMode::Hatch:
            return QueryObjects(L"填充", L"HATCH");
        case AreaQueryMode::Rectangle:
            return QueryRectangle();
        case AreaQueryMode::Advanced:
            return QueryInWindow();
    }
    return false;
}

// Goes on until Enter (true) or Esc.
bool AreaQuery::QueryUnderPointer(RoomHoverJig& jig, const CString& prompt) {
    int status = RTNORM;
    while ((status = jig.DoIt(prompt)) == RTNORM) {
        std::unique_ptr<TDbSpace> room = jig.RoomAt(jig.CurrentPoint());
        if (!room) {
            acutPrintf(L"请正确点取!");
            continue;
        }
        // The area is printed first because AddRoom takes the room away.
        PrintArea(room->GetArea());
        if (g_areaQuery.createRoom) {
            AddRoom(std::move(room));
        } else if (g_areaQuery.showArea) {
            auto text = NewAreaText(room->GetArea(), jig.CurrentPoint());
            HangBelow(*text, jig.CurrentPoint());
            AddToMSpace(std::move(text));
        }
    }
    return status == RTNONE;
}

bool AreaQuery::QueryInWindow() {
    AcGePoint3d first;
    AcGePoint3d second;
    if (acedGetPoint(nullptr, L"\n请框选需查询面积的建筑平面<退出>:", first) != RTNORM) return false;
    if (acedGetCorner(first, {}, second) != RTNORM) return false;
    const TGGeRectAngle window(UcsToWcs(first).WithZ(0), UcsToWcs(second).WithZ(0));
    // Drawn so that the user sees the window while picking in it; it is erased together with the
    // query.
    temporary_.Add(KyvExport2::PolyConvert(window.AsPoly2D()));
    if (DwgConfig().showWallBase) SetCurDwgConfigFlag(false);
    TAskSpAreaJigForRef jig(window);
    return QueryUnderPointer(jig, L"\n请点取面积标注位置<返回>:");
}

bool AreaQuery::QueryObjects(const CString& what, const CString& types) {
    TPickEntSet picked;
    SelectEntitiesRepeated(L"\n选择" + what + L"<退出>:", L"\n选择" + what + L":", picked, TRBList::Type(types));
    std::vector<Shape> shapes;
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(picked.Ids()))
        shapes.push_back(ShapeOf(*entity));
    FreePickSetAndRedraw(picked);
    // A single object goes through Finish, where its area is printed and its label can be dragged.
    // Several are labelled at their centres without a question, and an empty selection answers
    // false.
    if (shapes.size() == 1) return Finish(shapes.front());
    for (const Shape& shape : shapes)
        LabelAtCenter(shape);
    return !shapes.empty();
}

bool AreaQuery::QueryBalconies() {
    // A balcony within a block cannot be picked by itself, so each gets a temporary copy at its
    // place in the world. Those outside blocks are picked directly.
    for (const AcDbEntity* reference : EntitiesOf<AcDbEntity>(KyvExport::GetEntByDxf(L"INSERT").Ids()))
        VisitThroughBlocks(*reference, [&](const AcDbEntity& part, const AcGeMatrix3d& toWorld) {
            if (!TDbBalcony::cast(&part)) return;
            auto copy = part.getTransformedCopy(toWorld);
            copy->setPropertiesFrom(reference);  // the layers of an external reference are not this drawing's
            temporary_.Add(std::move(copy));
        });
    return QueryObjects(L"阳台", TDbBalcony::kDxfName);
}

bool AreaQuery::QueryPolygon() {
    AcGePoint3d start;
    if (acedGetPoint(nullptr, L"\n多边形起点<退出>: ", start) != RTNORM) return false;
    TGGePoly2D path;
    {
        // Object snaps are switched on, with intersections added, just for this block; the user's
        // setting comes back at its end. An OSMODE of 16385, endpoints but suppressed, becomes 33.
        const TPushAcadVar snaps(L"OSMODE", (SysVarInt(L"OSMODE") & ~kOsnapSuppressed) | kOsnapIntersection);
        if (GetPolylineByJig(UcsToWcs(start), path) != RTNORM) return false;
    }
    path.SetClosed();
    Make(path);
    return Finish(ShapeWithin(path));
}

bool AreaQuery::QueryRectangle() {
    AcGePoint3d first;
    if (acedGetPoint(nullptr, L"\n矩形的第一个角点<退出>: ", first) != RTNORM) return false;
    const AcGePoint3d base = UcsToWcs(first);
    const TGGeLine alongX(base, UcsAngleToWcs(0));
    const TGGeLine alongY(base, UcsAngleToWcs(kHalfPi));
    // Projecting the pointer on both UCS axes through the base gives the two missing corners, so
    // the rectangle turns with the UCS. With the base at (0,0) and the pointer at (4,3), the
    // corners are (0,0), (4,0), (4,3) and (0,3). The pointer takes the base's z to keep them in
    // one plane.
    PathJig jig(base, [&](const AcGePoint3d& corner) {
        return TGGePoly2D({base, corner.Project(alongX), corner.WithZ(base.z), corner.Project(alongY)});
    });
    {
        const TPushAcadVar ortho(L"ORTHOMODE", 0);  // it would flatten the rectangle
        if (jig.DoIt(L"\n另一个角点<退出>: ") != RTNORM) return false;
    }
    return Finish(ShapeWithin(jig.Result()));
}

bool AreaQuery::Finish(const Shape& shape) {
    // Too little to measure, yet true, so that the command asks again instead of ending.
    if (shape.region.outline.Length() < 2) return true;
    PrintArea(shape.squareMeters);
    if (g_areaQuery.createRoom) return PlaceRoom(shape);
    if (!g_areaQuery.showArea) return true;
    const AcGePoint3d center = shape.region.outline.Center();
    auto text = NewAreaText(shape.squareMeters, center);
    const bool placed = DragLabel(*text, center, [&](const AcGePoint3d& point) {
        // Written anew at each call, so a change of the unit or of the half area in the dialog
        // shows during the drag.
        WriteArea(*text, shape.squareMeters);
        text->SetLocation(point);
        if (point != center) HangBelow(*text, point);
    });
    // After a cancelled drag the text is freed with its pointer and nothing enters the drawing.
    if (placed) AddToMSpace(std::move(text));
    return placed;
}

bool AreaQuery::PlaceRoom(const Shape& shape) {
    auto room = RoomOfShape(shape);
    if (!room->IsValid()) return true;
    const auto place = [&](const AcGePoint3d& point) {
        room->textPosition = point;
        // ApplySettings leaves the name alone when it is automatic. Without this line, a name
        // chosen earlier in the drag would remain after the user goes back to the automatic one.
        room->name = shape.name;
        ApplySettings(*room);
    };
    // Without a label there is nothing to drag, and the room is added at once.
    const bool hasLabel = g_areaQuery.showName || g_areaQuery.showCode || g_areaQuery.showArea;
    if (hasLabel && !DragLabel(*room, shape.region.outline.Center(), place)) return false;
    AddRoom(std::move(room));
    return true;
}

void AreaQuery::LabelAtCenter(const Shape& shape) {
    // A shape without area is passed over silently, but QueryObjects still counts it as an answer.
    if (shape.squareMeters <= 0) return;
    if (g_areaQuery.createRoom)
        AddRoom(RoomOfShape(shape));
    else if (g_areaQuery.showArea)
        AddToMSpace(NewAreaText(shape.squareMeters, shape.region.outline.Center()));
}

void AreaQuery::AddRoom(std::unique_ptr<TDbSpace> room) {
    dialog_.AddCurrentSpaceName();
    // Rooms from the hover jig and from LabelAtCenter get their settings here for the first time;
    // for a dragged room this repeats them.
    ApplySettings(*room);
    // The code moves on only when the room was added, so a failure uses up no number.
    if (AddToMSpace(std::move(room))) g_strSpaceCode = IncreaseCodeString(g_strSpaceCode);
}

}  // namespace

void TSpArea() {
    // Rooms made here go on from the drawing's highest code, as those of the room searches do.
    g_strSpaceCode = GetNextRoomNumber();
    CSearchAreaDlg dialog;
    if (!dialog.Create()) return;
    for (bool goOn = true; goOn;) {
        const bool answered = AreaQuery(dialog).Run();
        // The interruption is asked for first, so the call is made in every round, even an
        // answered one. When there was one, the command goes on although the query answered false.
        goOn = dialog.TakeInterruption() || answered;
    }
}
