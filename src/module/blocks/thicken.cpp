/*
 * Sweeps picked curves and faces by a height along the UCS Z axis and adds the resulting meshes
 * and faces to model space. TSF3D picks the entities, runs the dialog for the height and switches,
 * and then converts points to UCS coordinates, where sweeping only adds to z; AddMesh and
 * MakeQuadFace turn the results back to world coordinates. Lines are gathered until the whole pick
 * has been read, so that BuildChains can join them, while other entities get their mesh at once.
 * The dialog and the command share the file-level settings, which also carry over to the next run.
 */
#include "module/blocks/thicken.h"

#include <cmath>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/polygon_mesh.h"
#include "host/db/surfaces.h"
#include "host/editor/prompts.h"
#include "host/editor/view.h"
#include "module/app/number_fields.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"

namespace {

constexpr wchar_t kInvalid[] = L"无效的拉伸厚度输入！";
// 21 points make 20 spans, both ends of the arc included.
constexpr int kArcPoints = 21;
// 20 points make 20 spans, because the closed mesh joins the last point to the first.
constexpr int kCirclePoints = 20;
constexpr double kNoThickness = 1e-8;  // a thickness no larger sweeps nothing

// Kept while the module is loaded.
bool g_cap = true;
bool g_eraseSources = true;
// Written by the dialog's data exchange and by TwoPoints; TSF3D reads it once the dialog has
// closed with OK.
double g_thickness = 3000.0;

using Points = std::vector<AcGePoint3d>;
using Segment = std::array<AcGePoint3d, 2>;

bool Same(const AcGePoint3d& a, const AcGePoint3d& b) {
    // Points closer than the snap distance count as one, so line ends need not meet exactly to be
    // chained.
    return (a - b).length() < KyvGeLib::_DIST_SNAP;
}

AcGePoint3d Raised(const AcGePoint3d& p, double h) {
    return p + AcGeVector3d(0, 0, h);
}

// The vertices are in UCS coordinates, two for each row, so their count must be twice the rows.
// With closed set, the last row is joined to the first.
void AddMesh(int rows, std::vector<AcGePoint3d> vertices, bool closed, const AcGeMatrix3d& ucs) {
    auto mesh = std::make_unique<AcDbPolygonMesh>(rows, 2, std::move(vertices));
    mesh->closedInM = closed;
    mesh->transformBy(ucs);
    KyvExport::AddToModelSpace(std::move(mesh));
}

void MakeSideMesh(const Points& points, double h, bool closed, const AcGeMatrix3d& ucs) {
    Points vertices;
    for (const AcGePoint3d& p : points) {
        // Each point is followed at once by its raised copy: that pair is one row of the mesh.
        vertices.push_back(p);
        vertices.push_back(Raised(p, h));
    }
    AddMesh(static_cast<int>(points.size()), std::move(vertices), closed, ucs);
}

void MakeCapMesh(const Points& points, const AcGeMatrix3d& ucs) {
    Points vertices;
    // An outline of 20 points gives 10 rows, and the mesh between neighbouring rows fills the
    // area.
    const auto rows = CapRows(points);
    for (const auto& [a, b] : rows) {
        vertices.push_back(a);
        vertices.push_back(b);
    }
    AddMesh(static_cast<int>(rows.size()), std::move(vertices), false, ucs);
}

void MakeQuadFace(const Segment& segment, double h, const AcGeMatrix3d& ucs) {
    auto face = std::make_unique<AcDbFace>();
    // The corners run round the face: along the base, up, and back along the top. Listing both
    // raised corners in base order would cross the edges.
    face->corners = {segment[0], segment[1], Raised(segment[1], h), Raised(segment[0], h)};
    face->transformBy(ucs);
    KyvExport::AddToModelSpace(std::move(face));
}

// The curve's own points, in its own plane, then into the UCS.
Points SampleArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal, double start, double sweep,
                 int count, bool closedCircle, const AcGeMatrix3d& toUcs) {
    // The angles count in the curve's own plane, so each offset is turned from that plane to world
    // before it is added to the centre.
    const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(normal);
    Points points;
    for (int k = 0; k < count; ++k) {
        // An open arc divides by count - 1, so k = 20 of 21 lands on the end angle. A circle
        // divides by count: 20 points are 18 degrees apart and the last is at 342, not on the
        // start again.
        const double angle = start + (closedCircle ? k * 2 * kPi / count : k * sweep / (count - 1));
        points.push_back(toUcs *
                         (center + plane * AcGeVector3d(radius * std::cos(angle), radius * std::sin(angle), 0)));
    }
    return points;
}

// Lines joined end to end: each chain as a mesh, a chain of one line as a face.
void BuildChains(std::vector<Segment> list, double h, const AcGeMatrix3d& ucs) {
    // Duplicate lines go first, drawn in either direction, as a copy would be taken for a
    // neighbour and fold the chain back on itself. The inner index runs downwards so that an erase
    // does not shift entries still to be tested.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = list.size(); j-- > i + 1;) {
            const bool same = (Same(list[i][0], list[j][0]) && Same(list[i][1], list[j][1])) ||
                              (Same(list[i][0], list[j][1]) && Same(list[i][1], list[j][0]));
            if (same) list.erase(list.begin() + j);
        }
    // Takes the first start and then each end, so every segment must begin where the one before it
    // ended. Three segments give four points.
    const auto build = [&](const std::vector<Segment>& chain) {
        if (chain.size() == 1) return MakeQuadFace(chain.front(), h, ucs);
        Points points{chain.front()[0]};
        for (const Segment& segment : chain)
            points.push_back(segment[1]);
        MakeSideMesh(points, h, false, ucs);
    };
    const auto reversed = [](const Segment& segment) { return Segment{segment[1], segment[0]}; };
    while (!list.empty()) {
        // The chain is list[0..i]: it grows at its end, and at its front until it first grew at its end.
        size_t i = 0;
        size_t atFront = 0;
        bool loop = false;
        for (bool grew = true; grew && !loop;) {
            grew = false;
            for (size_t j = i + 1; j < list.size(); ++j) {
                // Once i has moved on, list[0] is fixed as the front and only the end still grows.
                if (i == 0 && (Same(list[j][0], list[0][0]) || Same(list[j][1], list[0][0]))) {
                    // Turned if needed, so that its end meets the old front's start.
                    const Segment front = Same(list[j][0], list[0][0]) ? reversed(list[j]) : list[j];
                    list.erase(list.begin() + std::ptrdiff_t(j));
                    list.insert(list.begin(), front);
                    // More moves to the front than segments: the chain runs round in a loop.
                    if (++atFront > list.size()) {
                        loop = true;
                        break;
                    }
                    // The insert has shifted the list, so a match found earlier in this scan is no
                    // longer at i + 1. The new scan finds the old front at index 1 as the
                    // continuation.
                    grew = false;
                    j = 0;  // the scan begins again at 1
                    continue;
                }
                if (Same(list[j][0], list[i][1])) {
                    // The match moves to the place just after the chain. If several lines meet at
                    // this point, the last one scanned ends up there.
                    std::swap(list[j], list[i + 1]);
                    grew = true;
                } else if (Same(list[j][1], list[i][1])) {
                    std::swap(list[j], list[i + 1]);
                    list[i + 1] = reversed(list[i + 1]);
                    grew = true;
                }
            }
            // The segment placed at i + 1 becomes the chain's new end.
            if (grew && !loop) ++i;
        }
        size_t length = i + 1;
        if (loop) {
            // Up to the first segment that comes back to the loop's start.
            length = 1;
            // Lines outside the loop may follow it in the list. For a triangle the third segment
            // returns to the start, so the length is 3 and the points are four, the last equal to
            // the first; that closes the strip without the closed flag.
            for (size_t k = 0; k < list.size(); ++k)
                if (Same(list[k][1], list[0][0])) {
                    length = k + 1;
                    break;
                }
        }
        build(std::vector<Segment>(list.begin(), list.begin() + std::ptrdiff_t(length)));
        // At least one segment leaves the list in each pass, so the outer loop ends. What remains
        // starts a new chain.
        list.erase(list.begin(), list.begin() + std::ptrdiff_t(length));
    }
}

// Accepts digits with at most one dot, so "12.5" passes while "-5" and "1.2.3" do not. Empty text
// passes too, so the field can be cleared while typing.
bool IsThicknessText(const CString& text) {
    int dots = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == L'.')
            ++dots;
        else if (!iswdigit(text[i]))
            return false;
    }
    return dots <= 1;
}

// True for "0", "0." and "0.00", false for "0.05".
bool IsZeroText(const CString& text) {
    if (text == L"0") return true;
    if (!text.StartsWith(L"0.")) return false;
    for (int i = 2; i < text.GetLength(); ++i)
        if (text[i] != L'0') return false;
    return true;
}

}  // namespace

std::vector<std::pair<AcGePoint3d, AcGePoint3d>> CapRows(const std::vector<AcGePoint3d>& outline) {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> rows;
    const size_t n = outline.size();
    // Rounds half the points up: 4 points give the pairs 0-3 and 1-2, and 5 give 0-4, 1-3 and 2-2.
    const size_t count = n % 2 == 0 ? n / 2 : (n - 1) / 2 + 1;
    for (size_t i = 0; i < count; ++i)
        rows.emplace_back(outline[i], outline[n - 1 - i]);
    return rows;
}

CDlgThicken::CDlgThicken() : CModelessDialog(IDD) {
    // The exchange covers the whole dialog, so a click on a check box also reads the thickness
    // field.
    OnClick({kCap, kErase}, [this] { UpdateData(); });
    OnChange(kThickness, [this] { ThicknessTyped(); });
    OnKillFocus(kThickness, [this] { ThicknessLeft(); });
    OnClick(kTwoPoints, [this] { TwoPoints(); });
}

void CDlgThicken::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kCap, g_cap);
    DDX_Check(dx, kErase, g_eraseSources);
    DDX_Text(dx, kThickness, g_thickness);
    DDX_Text(dx, kHint, hint_);
}

void CDlgThicken::ThicknessTyped() {
    const CString text = GetText(kThickness);
    if (!IsThicknessText(text)) {
        // Writing the data back replaces the typed text with the last thickness taken and shows
        // the hint.
        hint_ = kInvalid;
        UpdateData(false);
        return;
    }
    // A zero gets the hint but stays in the field, as it may be the start of "0.5". Only the hint
    // is written here, so the typing is left alone.
    SetText(kHint, IsZeroText(text) ? CString(kInvalid) : CString());
}

// Checks the size of the number when the field is left. A refused value is replaced by the last
// one taken; an accepted one goes into g_thickness.
void CDlgThicken::ThicknessLeft() {
    // Too thin to sweep anything, or taller than any building.
    const double thickness = std::abs(GetText(kThickness).ToDouble());
    if (thickness < kNoThickness || thickness > kLargestFieldNumber) {
        hint_ = kInvalid;
        UpdateData(false);
        return;
    }
    UpdateData();
}

void CDlgThicken::TwoPoints() {
    // Takes the fields over first, since the write-back at the end would otherwise undo what was
    // typed or checked.
    UpdateData();
    const XPushAutoHide hidden(this);
    AcGePoint3d first;
    AcGePoint3d second;
    // Enter is no distance: only points or a cancel end the prompts.
    acedInitGet(RSG_NONULL);
    if (acedGetPoint(nullptr, L"\n请用两点指定距离:", first) != RTNORM) return;
    // Set again because acedInitGet holds for the next prompt only.
    acedInitGet(RSG_NONULL);
    if (acedGetPoint(&first, L"\n请输入下一点:", second) != RTNORM) return;
    // Rounded to a whole number: a distance of 2999.6 becomes 3000.
    g_thickness = std::floor((second - first).length() + 0.5);
    UpdateData(false);
}

void TSF3D() {
    acutPrintf(L"\n请选取要沿当前Z坐标方向加厚的平面或线段！");
    TPickEntSet picked;
    if (SelectEntities(L"\n选择对象:", picked, TRBList::Type(L"LINE,LWPOLYLINE,ARC,CIRCLE,3DFACE")) != RTNORM) return;
    CDlgThicken dialog;
    if (dialog.DoModal() != IDOK) return;
    const double h = g_thickness;
    const AcGeMatrix3d ucs = CurrentUcs();
    // Entities store world coordinates; this takes them into the UCS, and ucs takes the results
    // back.
    const AcGeMatrix3d toUcs = ucs.inverse();
    std::vector<Segment> segments;
    for (const AcDbObjectId id : picked) {
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
        if (!entity) continue;
        Points points;
        bool closed = false;
        if (const auto* line = AcDbLine::cast(entity.get())) {
            segments.push_back({toUcs * line->start, toUcs * line->end});
        } else if (const auto* polyline = AcDbPolyline::cast(entity.get())) {
            for (const PathVertex& vertex : polyline->path())
                points.push_back(toUcs * vertex.point);
            closed = polyline->isClosed();
        } else if (const auto* arc = AcDbArc::cast(entity.get())) {
            double sweep = arc->endAngle - arc->startAngle;
            // Equal angles are skipped before the wrap below, which would turn them into a full
            // circle. The source stays in the drawing, as the erase comes later.
            if (std::abs(sweep) < KyvGeLib::_DIST_SNAP) continue;
            // An arc across angle zero ends at a smaller angle than it starts: from 270 to 90
            // degrees is -180, and a full turn makes it 180.
            if (arc->endAngle <= arc->startAngle) sweep += 2 * kPi;
            points = SampleArc(arc->center, arc->radius, arc->normal, arc->startAngle, sweep, kArcPoints, false, toUcs);
        } else if (const auto* circle = AcDbCircle::cast(entity.get())) {
            points = SampleArc(circle->center, circle->radius, circle->normal, 0, 2 * kPi, kCirclePoints, true, toUcs);
            closed = true;
        } else if (const auto* face = AcDbFace::cast(entity.get())) {
            for (const AcGePoint3d& corner : face->corners)
                points.push_back(toUcs * corner);
            closed = true;
        } else {
            continue;
        }
        // The points have been copied by now, those of lines included, so the source is no longer
        // needed.
        if (g_eraseSources) entity->erase();
        if (points.size() < 2) continue;
        MakeSideMesh(points, h, closed, ucs);
        // Only closed outlines have an area to cap. The points are moved by the height first, so
        // the cap lies at the far end of the sweep.
        if (g_cap && closed) {
            for (AcGePoint3d& p : points)
                p = Raised(p, h);
            MakeCapMesh(points, ucs);
        }
    }
    if (segments.size() == 1)
        MakeQuadFace(segments.front(), h, ucs);
    else if (!segments.empty())
        BuildChains(segments, h, ucs);
}
