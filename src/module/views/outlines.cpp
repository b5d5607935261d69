// Outlines, boundaries, clipping and faces made from 2D objects: TElevOutline, TSeOutline, TCurvePoly, TBlockPoly,
// TClip and TPoly2Face, with TClipWindow, which no command runs.
#include "module/views/outlines.h"

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/face_model.h"
#include "host/db/surfaces.h"
#include "host/editor/graphics.h"
#include "host/editor/jig.h"
#include "host/editor/sysvars.h"
#include "host/geometry/mesh3d.h"
#include "host/geometry/path_split.h"
#include "host/geometry/triangulate.h"
#include "module/app/coordinates.h"
#include "module/app/number_fields.h"
#include "module/views/commands.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

const CString kOutlineTypes = L"LINE,ARC,CIRCLE,INSERT,KYV_BLOCK_INSERT,KYV_MVINSERT,POLYLINE,LWPOLYLINE";
const CString kClipTypes = L"LINE,ARC,CIRCLE,POLYLINE,LWPOLYLINE,INSERT,KYV_BLOCK_INSERT";
// Ends nearer than this meet, in millimetres.
constexpr double kOutlineTolerance = 0.1;
// Red: what is about to be made.
constexpr int kPreviewColor = 1;

// The width of TElevOutline's outline and the default answer of TCurvePoly, kept while the module is loaded.
double g_outlineWidth = 0;
// Each answer in TCurvePoly becomes the default of the next question, also within one run.
bool g_makeBoundary = true;

// The tolerance is given in millimetres and scaled to drawing units: a unit factor of 0.001 turns
// 0.1 into 0.0001.
double OutlineTolerance() {
    return kOutlineTolerance * DocGetUnitFactor();
}

// A clockwise copy.
TGGePoly2D Clockwise(TGGePoly2D path) {
    // PathArea is signed and positive for a counterclockwise path. The square (0,0), (1,0), (1,1),
    // (0,1) has area +1 and is therefore reversed.
    path.Compress(true);
    if (path.PathArea() > 0) path.Reverse();
    return path;
}

AcDbObjectId AddOutline(const TGGePoly2D& path, double width) {
    std::unique_ptr<AcDbPolyline> polyline = KyvExport2::PolyConvert(path);
    polyline->setConstantWidth(width);
    return KyvExport::AddToCurrentSpace(std::move(polyline));
}

// Shows an outline over the drawing, outside it, until the next redraw.
void ShowOutline(const TGGePoly2D& path) {
    std::unique_ptr<AcDbPolyline> shown = KyvExport2::PolyConvert(path);
    shown->setColorIndex(kPreviewColor);
    DrawTemporary(std::move(shown));
}

// The hatch serves as a picture for the jig and is not added to the drawing. The caller owns it.
std::unique_ptr<AcDbHatch> SolidHatch(const TGGePoly2D& outline) {
    auto hatch = std::make_unique<AcDbHatch>();
    hatch->setPattern(L"SOLID");
    hatch->loops.push_back(ToPath(outline));
    hatch->setColorIndex(kPreviewColor);
    return hatch;
}

// Picks regions, showing the one under the pointer filled.
class TRegionEdJig : public AcEdJig {
public:
    // The jig keeps a reference, so the regions must outlive it. Accepting an empty response lets
    // Enter end the drag with a status other than kNormal, which Pick reports as no outline.
    explicit TRegionEdJig(const CurveRegions& regions) : regions_(regions) {
        setDispPrompt(L"\n点取要生成的轮廓(提示:点取外部生成外轮廓; PLINEWID 系统变量设置pline宽度)<退出>:");
        setUserInputControls(kNullResponseAccepted);
    }

    // A picked outline, or none when the user ended.
    std::optional<TGGePoly2D> Pick() {
        if (drag() != kNormal) return std::nullopt;
        // The outline is looked up again at the last sampled point, so what is made matches what
        // was shown filled.
        return regions_.OutlineAt(point_);
    }

    DragStatus sampler() override {
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point);
        // A pointer at rest needs no new hatch. The check on `hatch_` makes sure that the first
        // sample still reaches update, even when it equals the initial point.
        if (status == kNormal && point.isEqualTo(point_) && hatch_) return kNoChange;
        point_ = point.WithZ(0);
        return status;
    }
    bool update() override {
        const std::optional<TGGePoly2D> outline = regions_.OutlineAt(point_);
        hatch_ = outline ? SolidHatch(*outline) : nullptr;
        return true;
    }
    // Lends the hatch for drawing while the jig keeps ownership. It is null when there is nothing
    // to show.
    AcDbEntity* entity() const override { return hatch_.get(); }

private:
    const CurveRegions& regions_;
    AcGePoint3d point_;
    std::unique_ptr<AcDbHatch> hatch_;
};

void PickRegions(const CurveRegions& regions) {
    // With FILLMODE off the solid hatch would not show as filled. Object snaps are turned off too,
    // because they would pull the pointer onto a curve, which is the border between areas and not
    // inside one.
    const TPushAcadVar fill(L"FILLMODE", 1);
    const TPushAcadVar snaps(L"OSMODE", 0);
    TRegionEdJig jig(regions);
    while (const std::optional<TGGePoly2D> outline = jig.Pick()) {
        if (!AddOutline(*outline, SysVarReal(L"PLINEWID")).isNull())
            acutPrintf(L"\n成功生成轮廓，接着点取生成其他轮廓!");
    }
}

// Both outline commands share the selection and the region search. After that, TSeOutline lets the
// user pick areas one after another, while TElevOutline takes the outer outline, opens it at the
// bottom and asks for a width.
void GenerateOutline(bool elevation) {
    TPickEntSet objects;
    if (SelectEntities(L"\n选择二维对象:", objects, TRBList::Type(kOutlineTypes)) != RTNORM) return;
    const CurveRegions regions(GatherCurves(objects), OutlineTolerance());
    if (regions.IsEmpty()) {
        acutPrintf(L"\n对不起, 找不出轮廓线!");
        return;
    }
    if (!elevation) return PickRegions(regions);

    const TGGePoly2D outline = ElevationOutline(regions.Outer());
    ShowOutline(outline);
    CString prompt = L"\n请输入轮廓线宽度(按模型空间的尺寸)<";
    prompt << g_outlineWidth;
    int result = RTNORM;
    // A width too large is asked for again.
    for (double width = g_outlineWidth;; width = g_outlineWidth) {
        // acedInitGet holds for a single prompt, so it is repeated in each pass. Zero can't be
        // typed, yet Enter still accepts the default, which starts as 0.
        acedInitGet(RSG_NOZERO | RSG_NONEG);
        result = acedGetReal(prompt + L">: ", width);
        // A cancel leaves the loop whatever the width. Just a typed width within the limit is
        // remembered; after Enter the old one stays.
        if ((result != RTNORM && result != RTNONE) || width <= kLargestFieldNumber) {
            if (result == RTNORM) g_outlineWidth = width;
            break;
        }
        acutPrintf(L"\n数值太大！");
    }
    // Takes the preview away before the result is tested, so that it also goes after a cancel.
    acedRedraw();
    if (result != RTNORM && result != RTNONE) return;
    AddOutline(outline, g_outlineWidth);
    acutPrintf(L"\n成功的生成了轮廓线!");
}

// ---- Clipping

// The pieces of a curve that lie inside the boundary.
std::vector<TGGeCurveSegment> InsidePieces(const TGGeCurveSegment& curve, const TGGePoly2D& boundary) {
    // The curve is cut wherever it meets the boundary, and each stretch is judged by its middle. A
    // line of length 10 that crosses at 3 and 7 gives the cuts 0, 3, 7, 10. The middles 1.5 and
    // 8.5 lie outside and 5 lies inside, so one piece from 3 to 7 remains.
    std::vector<double> cuts{0, curve.GetLength()};
    for (const TGGeCurveSegment& edge : boundary.Segments())
        for (const AcGePoint3d& meet : curve.Intersection(edge))
            cuts.push_back(curve.PathDistance(meet));
    std::sort(cuts.begin(), cuts.end());
    // Runs of inside pieces along the curve are kept whole.
    std::vector<TGGeCurveSegment> inside;
    std::optional<double> runStart;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        // A curve through a corner of the boundary meets two edges at the same place and yields
        // two equal cuts. The empty stretch between them is skipped without ending a run, as its
        // middle would sit on the boundary itself.
        if (cuts[i + 1] - cuts[i] < KyvGeLib::_DIST_SNAP) continue;
        const bool in = boundary.Encloses(curve.SubCurve(cuts[i], cuts[i + 1]).MidPoint());
        if (in && !runStart) runStart = cuts[i];
        if (!in && runStart) {
            inside.push_back(curve.SubCurve(*runStart, cuts[i]));
            runStart.reset();
        }
    }
    // A run that is still open here reaches the end of the curve, as the last cut is its length.
    if (runStart) inside.push_back(curve.SubCurve(*runStart, cuts.back()));
    return inside;
}

// The runs of pieces, each joined end to start.
std::vector<TGGePoly2D> Runs(const std::vector<TGGeCurveSegment>& pieces) {
    std::vector<TGGePoly2D> runs;
    for (const TGGeCurveSegment& piece : pieces) {
        // The pieces must come in order along the polyline. One that doesn't start where the last
        // run ended opens a new run, which is how a polyline that leaves the boundary and returns
        // falls into several.
        if (runs.empty() || !runs.back()[runs.back().Length() - 1].isEqualTo(piece.StartPoint())) {
            runs.emplace_back();
            runs.back().AppendNode(piece.StartPoint());
        }
        TGGePoly2D& run = runs.back();
        // A bulge belongs to the node at the start of its segment, so it is set on the last node
        // before the end point is appended.
        run.SetBulge(run.Length() - 1, piece.GetBulge());
        run.AppendNode(piece.EndPoint());
    }
    for (TGGePoly2D& run : runs) {
        run.SetClosed(false);
        // A run that returns to its start holds that point twice. A square of four pieces has five
        // nodes here; the last is dropped and the run is closed instead.
        if (run.Length() > 2 && run[0].isEqualTo(run[run.Length() - 1])) {
            run.Nodes().pop_back();
            run.SetClosed(true);
        }
    }
    return runs;
}

// What a clipped object becomes: its curves, or its exploded pieces for a reference, cut at the boundary.
EntityList ClippedPieces(const AcDbEntity& entity, const TGGePoly2D& boundary) {
    EntityList made;
    // A reference is exploded and each piece is clipped in turn, so references nested inside it
    // are resolved by the same call.
    if (AcDbBlockReference::cast(&entity)) {
        for (std::unique_ptr<AcDbEntity>& piece : entity.explode())
            for (std::unique_ptr<AcDbEntity>& clipped : ClippedPieces(*piece, boundary))
                made.push_back(std::move(clipped));
        return made;
    }
    std::vector<TGGeCurveSegment> inside;
    for (const TGGeCurveSegment& curve : entity.segments())
        for (const TGGeCurveSegment& piece : InsidePieces(curve, boundary))
            inside.push_back(piece);
    // Pieces of a flat polyline are joined again, so it stays a polyline with its arcs as bulges.
    // For other objects each piece becomes a curve of its own.
    if (AcDbFlatPolyline::cast(&entity)) {
        for (const TGGePoly2D& run : Runs(inside)) {
            auto polyline = std::make_unique<AcDbPolyline>(run, run.IsClosed(), run[0].z);
            polyline->setPropertiesFrom(&entity);
            made.push_back(std::move(polyline));
        }
        return made;
    }
    for (const TGGeCurveSegment& piece : inside) {
        std::unique_ptr<AcDbCurve> curve = MakeCurveEntity(piece);
        curve->setPropertiesFrom(&entity);
        made.push_back(std::move(curve));
    }
    return made;
}

// Tells whether an object can stay untouched. A reference never qualifies, so it is replaced by
// its pieces even when it lies wholly inside.
bool LiesInside(const AcDbEntity& entity, const TGGePoly2D& boundary) {
    if (AcDbBlockReference::cast(&entity)) return false;
    for (const TGGeCurveSegment& curve : entity.segments()) {
        const std::vector<TGGeCurveSegment> inside = InsidePieces(curve, boundary);
        // An uncut curve comes back as exactly one piece of its full length. No piece means it
        // lies outside, and several or a shorter one mean it was cut.
        if (inside.size() != 1 || std::abs(inside[0].GetLength() - curve.GetLength()) > KyvGeLib::_DIST_SNAP)
            return false;
    }
    return true;
}

// Asks for the boundary: points until Enter, or a closed polyline after S. In the world; none when cancelled.
std::optional<TGGePoly2D> AskClipBoundary() {
    std::vector<AcGePoint3d> corners;
    for (;;) {
        AcGePoint3d point;
        // The keyword is offered just for the first point, and the setting is renewed for each
        // prompt.
        KyvExport::InitGetBegin(0, corners.empty() ? L"S" : L"");
        const int result = corners.empty()
                               ? acedGetPoint(nullptr, L"\n裁剪边界的第一点或 [选择封闭多段线(S)]<退出>:", point)
                               : acedGetPoint(&corners.back(), L"\n下一点<结束>:", point);
        if (result == RTKWORD) {
            AcDbObjectId picked;
            if (SelectEntity(L"\n选择作为裁剪边界的封闭多段线<退出>:", picked,
                             TRBList::Type(L"POLYLINE,LWPOLYLINE") && TRBList::Where([](const AcDbEntity& entity) {
                                 const AcDbCurve* curve = AcDbCurve::cast(&entity);
                                 return curve && curve->isClosed();
                             })) != RTNORM)
                return std::nullopt;
            return PathOfCurve(picked);
        }
        if (result == RTNORM) {
            corners.push_back(point);
            continue;
        }
        // Enter ends the boundary, which needs at least three corners to enclose an area. With
        // fewer it counts as no answer.
        if (result != RTNONE || corners.size() < 3) return std::nullopt;
        std::vector<AcGePoint3d> world;
        for (const AcGePoint3d& corner : corners)
            world.push_back(UcsToWcs(corner).WithZ(0));
        return TGGePoly2D(world, true);
    }
}

}  // namespace

std::vector<TGGeCurveSegment> GatherCurves(const TPickEntSet& objects) {
    std::vector<TGGeCurveSegment> curves;
    for (const AcDbObjectId id : objects) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity) continue;
        // The loop takes each curve by value, so flattening it to z 0 leaves the object itself
        // alone.
        for (TGGeCurveSegment curve : entity->segments()) {
            if (curve.GetLength() < KyvGeLib::_DIST_SNAP) continue;
            curve.SetElevation(0);
            curves.push_back(curve);
        }
    }
    return curves;
}

CurveRegions::CurveRegions(const std::vector<TGGeCurveSegment>& curves, double tolerance)
    : arrangement_(curves, tolerance) {
    // The endless face's islands run round the free-standing figures: the largest is the outer outline.
    double largest = 0;
    for (const PlanarArrangement::Loop& island : arrangement_.Faces()[PlanarArrangement::kOuterFace].islands) {
        std::vector<TGGeCurveSegment> pieces;
        for (const PlanarArrangement::Step step : island)
            pieces.push_back(arrangement_.Curve(step));
        TGGePoly2D path = TGGePoly2D::FromSegments(pieces);
        path.SetClosed(true);
        // Starting from 0 with a strict comparison, a loop without area, such as that of a lone
        // line, is never taken. If no loop encloses an area, `outer_` stays empty and IsEmpty
        // tells the callers so.
        if (const double area = path.Area(); area > largest) {
            largest = area;
            outer_ = std::move(path);
        }
    }
    if (!outer_.IsEmpty()) outer_ = Clockwise(outer_);
}

std::optional<TGGePoly2D> CurveRegions::OutlineAt(const AcGePoint3d& point) const {
    if (IsEmpty()) return std::nullopt;
    const int face = arrangement_.FaceAt(point.WithZ(0));
    if (face == PlanarArrangement::kOuterFace) return outer_;
    // Just the outline of the face is returned, so islands inside the picked area do not appear in
    // the result.
    return Clockwise(arrangement_.FaceRegion(face).outline);
}

std::vector<TGGePoly2D> CurveRegions::Boundaries() const {
    std::vector<TGGePoly2D> boundaries;
    // Every face except the endless one is accepted, so neighbouring areas melt together. Two
    // rectangles that share a side give one boundary, without the line between them.
    for (const TGGeRegion2D& region :
         arrangement_.MergedRegions([](int face) { return face != PlanarArrangement::kOuterFace; }))
        boundaries.push_back(Clockwise(region.outline));
    return boundaries;
}

TGGePoly2D ElevationOutline(const TGGePoly2D& outline) {
    const int count = outline.Length();
    if (count < 3) return outline;
    double lowest = outline[0].y;
    for (int i = 1; i < count; ++i)
        lowest = std::min(lowest, outline[i].y);
    std::vector<int> bottom;
    for (int i = 0; i < count; ++i)
        if (outline[i].y - lowest < KyvGeLib::_DIST_SNAP) bottom.push_back(i);
    // The outline is opened when exactly two nodes lie on the lowest level. With a single lowest
    // point, or several feet, there is no one bottom edge to leave out.
    if (bottom.size() != 2) return outline;
    // The bottom edge runs from `from` to the node after it, also when it is the closing edge.
    int from = -1;
    // The two nodes must be neighbours. For (0,0), (0,5), (8,5), (8,0) they are 0 and 3, so the
    // edge is the closing one and `from` becomes 3. Nodes that are not neighbours leave `from` at
    // -1, and the outline is returned as it came.
    if (bottom[1] == bottom[0] + 1) from = bottom[0];
    if (bottom[0] == 0 && bottom[1] == count - 1) from = count - 1;
    if (from < 0 || outline.GetBulge(from) != 0) return outline;
    TGGePoly2D edge, rest;
    // Splits the outline at both ends of the bottom edge and keeps the other part. If the split
    // fails, the closed outline is returned.
    if (KyvExport2::SplitPoly2D(outline, outline[from], outline[(from + 1) % count], edge, rest) != RTNORM)
        return outline;
    return rest;
}

void TElevOutline() {
    GenerateOutline(true);
}

void TSeOutline() {
    GenerateOutline(false);
}

void TCurvePoly() {
    TPickEntSet objects;
    if (SelectEntities(L"\n选择二维对象:", objects, TRBList::Type(kOutlineTypes)) != RTNORM) return;
    const CurveRegions regions(GatherCurves(objects), OutlineTolerance());
    for (const TGGePoly2D& boundary : regions.Boundaries()) {
        ShowOutline(boundary);
        // The question is asked for each boundary while its preview is shown. No goes on to the
        // next one; a cancel ends the command, and the polylines already made stay.
        const int answer = KyvExport::YesNoQuestion(L"\n是否生成pline", g_makeBoundary);
        acedRedraw();
        if (answer == RTCAN) return;
        g_makeBoundary = answer == 1;
        if (g_makeBoundary) Make(boundary);
    }
}

void TBlockPoly() {
    AcDbObjectId reference;
    if (SelectEntity(L"\n请选择二维的图块<退出>: ", reference, TRBList::Type(L"INSERT")) != RTNORM) return;
    // The temporary regions can go at once, since Boundaries returns copies. Just the first
    // boundary, the largest, is offered.
    const std::vector<TGGePoly2D> boundaries =
        CurveRegions(GatherCurves(TPickEntSet({reference})), OutlineTolerance()).Boundaries();
    if (boundaries.empty()) return;
    ShowOutline(boundaries.front());
    const int answer = KyvExport::YesNoQuestion(L"\n是否生成pline", true);
    acedRedraw();
    if (answer == 1) Make(boundaries.front());
}

void ClipEntitiesByPoly(const TPickEntSet& objects, const TGGePoly2D& boundary) {
    for (const AcDbObjectId id : objects) {
        EntityList pieces;
        {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            // An object wholly inside is left as it is and keeps its identity. Any other is
            // replaced by new objects.
            if (!entity || LiesInside(*entity, boundary)) continue;
            pieces = ClippedPieces(*entity, boundary);
        }
        // The owner is read before the original is erased, so the pieces land in the same space,
        // which need not be the current one.
        const AcDbObjectId space = TAcDbObjectPtr<AcDbEntity>(id)->ownerId();
        for (std::unique_ptr<AcDbEntity>& piece : pieces)
            acdbCurDwg()->append(std::move(piece), space);
        // Erased even when no pieces were made, which is how an object wholly outside the boundary
        // disappears.
        EraseEntities(TPickEntSet({id}));
    }
}

void TClip() {
    TPickEntSet objects;
    if (SelectEntities(L"\n请选择被裁剪的对象:", objects, TRBList::Type(kClipTypes)) != RTNORM) return;
    if (const std::optional<TGGePoly2D> boundary = AskClipBoundary()) ClipEntitiesByPoly(objects, *boundary);
}

void TClipWindow() {
    AcGePoint3d first, second;
    if (acedGetPoint(nullptr, L"\n第一个角点", first) != RTNORM ||
        KyvExport2::GetCornerPoint(first, second, L"\n第二个角点: ") != RTNORM || first.isEqualTo(second))
        return;
    std::vector<AcGePoint3d> corners;
    // The rectangle is built in the UCS and its corners are converted afterwards, so its sides
    // follow the UCS axes even when those are turned against the world.
    for (const AcGePoint3d& corner : {first, AcGePoint3d(second.x, first.y), second, AcGePoint3d(first.x, second.y)})
        corners.push_back(UcsToWcs(corner).WithZ(0));
    const TGGePoly2D window(corners, true);
    ShowOutline(window);
    // Drops any objects selected beforehand, so the selection is made with the window already in
    // view.
    acedSSSetFirst({});
    TPickEntSet objects;
    const int result = SelectEntities(L"\n选择被裁减的对象:", objects, TRBList::Type(kClipTypes));
    acedRedraw();
    if (result == RTNORM) ClipEntitiesByPoly(objects, window);
}

void TPoly2Face() {
    AcDbObjectId picked;
    const TRBList closed = TRBList::Type(L"POLYLINE,LWPOLYLINE") && TRBList::Where([](const AcDbEntity& entity) {
                               const AcDbFlatPolyline* polyline = AcDbFlatPolyline::cast(&entity);
                               return polyline && polyline->closed;
                           });
    if (SelectEntity(L"\n选择封闭的多段线<退出>: ", picked, closed) != RTNORM) return;
    const TGGePoly2D outline = PathOfCurve(picked);
    // Triangles are computed in the plane, so the height of the polyline is kept here and given
    // back to each corner below.
    const double z = outline.IsEmpty() ? 0 : outline[0].z;
    // Arcs become chords that stay within the curve setting of the drawing, which counts in millimetres.
    const double deviation = KyvGeLib::g_nCirDeviation * DocGetUnitFactor();
    const TGGePoly2D chords(SweepPathPoints(outline.Nodes(), true, deviation), true);
    EntityList faces;
    for (const TGGeTriangle& triangle : Trianglize(TGGeRegion2D(chords))) {
        auto face = std::make_unique<AcDbFace>();
        // A face entity has four corners, so a triangle repeats its last one.
        face->corners = {triangle.a.WithZ(z), triangle.b.WithZ(z), triangle.c.WithZ(z), triangle.c.WithZ(z)};
        faces.push_back(std::move(face));
    }
    // The faces are just input for the mesh and are not added to the drawing one by one. The
    // message appears only if the mesh was both built and stored.
    const std::optional<TGGePface> mesh = ConstructPolyFace(faces);
    if (!mesh || mesh->Make().isNull()) return;
    acutPrintf(L"\n成功的转成面!");
}
