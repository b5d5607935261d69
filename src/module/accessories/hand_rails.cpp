// THandRail lays a handrail along a picked curve or stair flight, TStairHand along the nearer edge of a flight, and
// TLinkHand joins handrails into the first; EditHandRail is the double-click editor.
#include <cmath>

#include "host/db/curves.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/accessories/commands.h"
#include "module/accessories/hand_rail_dlg.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "package/entities/accessories/hand_rail.h"
#include "package/entities/stairs/flights.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace {

// Both drawing commands use this list: the stair command by itself, the general one joined to the
// plain curve types.
constexpr wchar_t kFlights[] = L"KYV_LINESTAIR,KYV_ARCSTAIR,KYV_CURVESTAIR";

// Remembered while the module is loaded, in millimetres.
double g_handRailWidth = 60;
double g_handRailHeight = 900;
// Kept in millimetres like the two above, although the prompt shows and takes it in the drawing's
// unit.
double g_handRailToEdge = 0;

// What a flight hands to a rail: a path with its heights in the first and last node, the edge it
// came from, and the views in which the flight itself shows.
struct FlightRail {
    TGGePoly2D path;
    bool leftEdge = true;
    bool has2D = true;
    bool has3D = true;
};

// Along the flight's edge nearer to the point, moved inwards by `inset`, from half a tread before the first riser to
// half a tread beyond the last, rising as the nosings do. A flight of one step gives no tread: the rail then runs its
// whole length.
std::optional<FlightRail> RailAlongFlight(const TDbStair& stair, const AcGePoint3d& picked, double inset) {
    // Edge 0 is the left one and edge 1 the right one. The comparison below is strict, so a point
    // equally far from both picks the right edge.
    const TGGeDirectionCurve left = stair.GetEdgeCurve(0);
    const TGGeDirectionCurve right = stair.GetEdgeCurve(1);
    FlightRail rail;
    rail.leftEdge = right.Distance2d(picked) > left.Distance2d(picked);
    // The left edge moves to its right to come inside, the right edge to its left.
    TGGeDirectionCurve path =
        (rail.leftEdge ? left.Parallel(-inset) : right.Parallel(inset)).value_or(rail.leftEdge ? left : right);
    const double z0 = stair.GetElevation();
    const double z1 = z0 + stair.GetStairHeight();
    // The edge spans one tread less than there are steps. With 10 steps and a path of 2700 the
    // tread is 300, so the rail starts at -150 and ends at 2850 along the path.
    const double tread = stair.GetStepNum() > 1 ? path.GetLength() / (stair.GetStepNum() - 1) : 0;
    AcGePoint3d start = path.PointAt(-tread / 2).WithZ(z0);
    // With this 2D flag the rail begins half a tread after the start of the edge and one step
    // height up, instead of half a tread before it at the flight's foot.
    if (stair.Get2DFlag() == 2) start = path.PointAt(tread / 2).WithZ(z0 + stair.GetStepHeight());
    const AcGePoint3d end = path.PointAt(path.GetLength() + tread / 2).WithZ(z1);
    // The ends go in at z 0, and the bulge is scaled with the added length: 2700 with a tread of
    // 300 gives a factor of 3000 / 2700, about 1.11. The lower bound on the divisor keeps an edge
    // of no length from dividing by zero.
    path.SetPoints(start.WithZ(0), end.WithZ(0),
                   path.GetBulge() * (path.GetLength() + (tread > 0 ? tread : 0)) /
                       std::max(path.GetLength(), KyvGeLib::_DIST_SNAP));
    rail.path = path.AsPoly2D();
    // Heights are written only now, because the plan path was built with its ends at z 0.
    rail.path[0].z = z0 + (stair.Get2DFlag() == 2 ? stair.GetStepHeight() : 0);
    rail.path[rail.path.Length() - 1].z = z1;
    rail.has2D = stair.Get2DFlag() != 0;
    rail.has3D = (stair.Get3DFlag() & 1) != 0;
    return rail;
}

// The object as a stair flight, or null.
const TDbStair* IsStairEntity(const AcDbObject* object) {
    // A null object also gives null here, so a failed open needs no test of its own.
    return dynamic_cast<const TDbStair*>(object);
}

// A rail of the default sizes, which are millimetres, in the drawing's unit.
std::unique_ptr<TDbHandRail> NewRail() {
    // Callers may still replace the width and height with sizes that are already in the drawing's
    // unit; these must not be scaled a second time.
    auto rail = std::make_unique<TDbHandRail>();
    const double unit = DocGetUnitFactor();
    rail->SetWidth(rail->GetWidth() * unit);
    rail->SetThickness(rail->GetThickness() * unit);
    rail->SetHeight(rail->GetHeight() * unit);
    return rail;
}

void AddRail(std::unique_ptr<TDbHandRail> rail) {
    AddToMSpace(std::move(rail));
}

// The three sizes are in the drawing's unit, so the caller has converted them from the remembered
// millimetres.
void HandRailAlongStair(AcDbObjectId flight, const AcGePoint3d& picked, double width, double height, double toEdge) {
    const TAcDbObjectPtr<TDbStair> stair(flight);
    if (!stair) return;
    // The inset places the path at the rail's middle: a rail 60 wide and 50 from the edge runs 80
    // inside it.
    const std::optional<FlightRail> along = RailAlongFlight(*stair, picked, width / 2 + toEdge);
    if (!along) return;
    auto rail = NewRail();
    rail->SetHas2D(along->has2D);
    rail->SetHas3D(along->has3D);
    rail->SetOutline(along->path);
    rail->SetWidth(width);
    rail->SetHeight(height);
    AddRail(std::move(rail));
}

// The curve as a path; a closed one returns to its first point.
std::optional<TGGePoly2D> PathOf(AcDbObjectId curve) {
    // A closed square of 4 nodes comes back as an open path of 5, the last equal to the first. A
    // curve that gives fewer than 2 nodes has no path.
    TGGePoly2D path = PathOfCurve(curve);
    if (path.Length() < 2) return std::nullopt;
    if (path.IsClosed()) {
        path.SetClosed(false);
        path.AppendNode(path[0]);
    }
    return path;
}

// Returns -1 for a cancel, which the caller tells from an alignment by testing for a value below
// 0. Enter, or any other answer without a keyword, means the middle.
int AskAlignment() {
    KyvExport::InitGetBegin(0, L"M L R");
    CString answer;
    const int status = GetKeywordToBuffer(L"\n输入对齐方式[中间对齐(M)/左边对齐(L)/右边对齐(R)]<M>:", answer);
    if (status == RTCAN) return -1;
    if (status != RTNORM || answer.IsEmpty()) return TDbHandRail::kMiddle;
    const wchar_t first = answer[0];
    return first == L'M' || first == L'm'   ? TDbHandRail::kMiddle
           : first == L'L' || first == L'l' ? TDbHandRail::kLeft
                                            : TDbHandRail::kRight;
}

}  // namespace

// Flights and plain curves share the width and height questions, then part: a flight is asked for
// the distance from its edge, a curve for the alignment.
void DrawHandRail() {
    PickedEntity picked;
    if (SelectEntity(L"\n请选择梯段或作为路径的曲线(线/弧/圆/多段线):", picked,
                     TRBList::Type(CString(L"LINE,ARC,CIRCLE,POLYLINE,LWPOLYLINE,") + kFlights)) != RTNORM)
        return;
    // The side of a flight is chosen by distances to its edges, so the picked point has to leave
    // the UCS first.
    const AcGePoint3d point = UcsToWcs(picked.point);
    // The temporary pointer lasts only to the end of this statement, so the answer is kept as a
    // bool and not as a pointer.
    const bool flight = IsStairEntity(TAcDbObjectPtr<AcDbObject>(picked.id).get()) != nullptr;
    const double unit = DocGetUnitFactor();
    if (!flight) {
        const TAcDbObjectPtr<AcDbEntity> curve(picked.id);
        // Only a curve that carries an extrusion normal is tested, and the normal must be the
        // world's Z axis; one pointing along -Z is refused too.
        const auto* flat = curve ? dynamic_cast<const Extrusion*>(curve.get()) : nullptr;
        if (!curve || (flat && !(flat->normal == AcGeVector3d::kZAxis))) {
            acutPrintf(L"\n所选对象的构造平面与当前构造平面不平行!");
            return;
        }
    }
    Highlight(picked.id);
    // A cancelled width skips the height question.
    if (GetLengthWithDefault(L"\n扶手宽度", g_handRailWidth, RSG_NOZERO | RSG_NONEG) == RTCAN ||
        GetLengthWithDefault(L"\n扶手顶面高度", g_handRailHeight, RSG_NOZERO | RSG_NONEG) == RTCAN) {
        Highlight(picked.id, false);
        return;
    }
    if (flight) {
        // The distance is converted for the prompt and back for storing. In a drawing in metres,
        // with a factor of 0.001, a typed 0.05 is kept as 50. Rounding to six decimals stops the
        // division from leaving a tail, and Enter leaves the stored value alone.
        double distance = g_handRailToEdge * unit;
        const CString prompt = L"\n扶手距边<" + FormatNumberByLuprec(distance) + L">:";
        const int status = GetRealWithin(prompt, distance, 0);
        Highlight(picked.id, false);
        if (status == RTCAN) return;
        if (status == RTNORM) g_handRailToEdge = std::round(distance / unit * 1e6) / 1e6;
        return HandRailAlongStair(picked.id, point, g_handRailWidth * unit, g_handRailHeight * unit,
                                  g_handRailToEdge * unit);
    }
    const std::optional<TGGePoly2D> path = PathOf(picked.id);
    if (!path) return;
    const int alignment = AskAlignment();
    Highlight(picked.id, false);
    if (alignment < 0) return;
    // The curve may go now: its path has been copied, and a cancelled alignment has already
    // returned with the curve untouched.
    if (SysVarInt(L"DELOBJ") != 0) acdbEntDel(picked.id);
    auto rail = NewRail();
    rail->SetWidth(g_handRailWidth * unit);
    rail->SetHeight(g_handRailHeight * unit);
    rail->SetAlignment(alignment);
    rail->SetOutline(*path);
    AddRail(std::move(rail));
}

// Asks for nothing but the flight, and keeps the default sizes that NewRail has scaled.
void DrawStairHandRail() {
    PickedEntity picked;
    if (SelectEntity(L"\n选择梯段: ", picked, TRBList::Type(kFlights)) != RTNORM) return;
    const TAcDbObjectPtr<TDbStair> stair(picked.id);
    if (!stair) return;
    // With no inset the path lies on the edge itself, and the alignment set below decides on which
    // side of it the rail stands.
    const std::optional<FlightRail> along = RailAlongFlight(*stair, UcsToWcs(picked.point), 0);
    if (!along) return;
    auto rail = NewRail();
    rail->SetHas2D(along->has2D);
    rail->SetHas3D(along->has3D);
    // The rail stands on the flight, inside its edge.
    rail->SetAlignment(along->leftEdge ? TDbHandRail::kRight : TDbHandRail::kLeft);
    rail->SetOutline(along->path);
    AddRail(std::move(rail));
}

// Joins the rails in the order of the selection, so each one is fitted to the end of those before
// it.
void LinkHandRails() {
    acedSSSetFirst({});
    TPickEntSet rails;
    if (SelectEntities(L"\n选择待连接的扶手(注意与顶点顺序一致): ", rails, TRBList::Type(L"KYV_HANDRAIL")) != RTNORM)
        return;
    const AcDbObjectIdArray ids = rails.Ids();
    TGGePoly2D joined;
    for (const TDbHandRail* rail : EntitiesOf<TDbHandRail>(ids)) {
        TGGePoly2D path = rail->GetPath3d();
        if (joined.IsEmpty()) {
            // The first path is taken as it runs and is never turned, so it sets the direction of
            // the whole.
            joined = path;
            continue;
        }
        const AcGePoint3d& last = joined.Nodes().back().point;
        // The next path is turned when its far end is nearer. If the joined path ends at x 1000
        // and the next runs from 5000 to 1100, the distances are 4000 and 100, so it is reversed.
        if (last.Distance2d(path[0]) > last.Distance2d(path[path.Length() - 1])) {
            // The heights are saved before the turn and written back in opposite order, so that
            // each point keeps its own: 0, 450, 900 becomes 900, 450, 0.
            const std::vector<double> z = [&] {
                std::vector<double> heights;
                for (const PolyNode& node : path.Nodes())
                    heights.push_back(node.point.z);
                return heights;
            }();
            path.Reverse();
            for (int i = 0; i < path.Length(); ++i)
                path[i].z = z[z.size() - 1 - i];
        }
        // The gap between two rails is bridged by a straight segment; a bulge left on the last
        // node would bend it.
        joined.Nodes().back().bulge = 0;
        for (const PolyNode& node : path.Nodes())
            joined.AppendNode(node.point, node.bulge);
    }
    if (ids.empty()) return;
    // Only the outline of the first rail is set, and the rails joined to it are then erased.
    if (TAcDbObjectPtr<TDbHandRail> first(ids.front(), AcDb::kForWrite); first) first->SetOutline(joined);
    for (std::size_t i = 1; i < ids.size(); ++i)
        acdbEntDel(ids[i]);
}

int EditHandRail(AcDbObjectId id) {
    // The rail is opened just to test its type and is released before the dialog runs, which gets
    // the id alone. A dialog left without OK returns RTERROR as well.
    if (!TAcDbObjectPtr<TDbHandRail>(id)) return RTERROR;
    CHandRailDlg dialog(id);
    return dialog.DoModal() == IDOK ? RTNORM : RTERROR;
}
