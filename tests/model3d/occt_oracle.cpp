/*
 * Builds a planar face from each mesh face, runs Open CASCADE's hidden-line removal on them as one
 * compound and flattens the visible edges to page segments. The faces are not sewn together, so an
 * edge that two of them share can come back twice, and a caller that sums lengths has to merge
 * first.
 */
#include "occt_oracle.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>

namespace {

TopoDS_Wire Wire(const std::vector<AcGePoint3d>& points) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const AcGePoint3d& p : points)
        polygon.Add(gp_Pnt(p.x, p.y, p.z));
    polygon.Close();
    return polygon.Wire();
}

void AddEdges(const TopoDS_Shape& shape, std::vector<Segment2d>& segments) {
    // A kind of edge that the view lacks comes as a null shape.
    if (shape.IsNull()) return;
    for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
        const BRepAdaptor_Curve curve(TopoDS::Edge(edges.Current()));
        const GCPnts_QuasiUniformDeflection points(curve, 0.01);
        // Points count from 1: a straight edge with two points gives one segment, a curve a chain
        // of them.
        for (int i = 1; points.IsDone() && i < points.NbPoints(); ++i) {
            const gp_Pnt a = points.Value(i), b = points.Value(i + 1);
            segments.push_back({AcGePoint3d(a.X(), a.Y()), AcGePoint3d(b.X(), b.Y())});
        }
    }
}

}  // namespace

std::vector<Segment2d> OracleVisibleEdges(const Mesh3d& faces, const HiddenLineView& view) {
    TopoDS_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const MeshFace& face : faces.Faces()) {
        // With true, only a flat outline makes a face; one that fails is left out below.
        BRepBuilderAPI_MakeFace make(Wire(face.outline.points), true);
        for (const MeshLoop& hole : face.holes)
            make.Add(Wire(hole.points));
        if (make.IsDone()) builder.Add(compound, make.Face());
    }
    // The eye's direction is the main axis and the view's right its x axis, so projected x and y
    // are page coordinates.
    const AcGeVector3d z = view.TowardsEye(), x = view.Right();
    Handle(HLRBRep_Algo) algo = new HLRBRep_Algo;
    algo->Add(compound);
    algo->Projector(HLRAlgo_Projector(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(z.x, z.y, z.z), gp_Dir(x.x, x.y, x.z))));
    // Hiding works on the projected outlines, so the update comes first.
    algo->Update();
    algo->Hide();
    HLRBRep_HLRToShape shapes(algo);
    std::vector<Segment2d> segments;
    AddEdges(shapes.VCompound(), segments);
    AddEdges(shapes.Rg1LineVCompound(), segments);
    AddEdges(shapes.RgNLineVCompound(), segments);
    AddEdges(shapes.OutLineVCompound(), segments);
    return segments;
}
