#include <gtest/gtest.h>

#include "host/db/face_model.h"
#include "host/geometry/mesh3d.h"
#include "package/entities/accessories/ascent.h"
#include "package/entities/accessories/hand_rail.h"

namespace {

using P = AcGePoint3d;

void ExpectClosed(const AcDbEntity& entity, const char* what) {
    const Mesh3d mesh = RecordMesh(entity);
    ASSERT_FALSE(mesh.IsEmpty()) << what;
    WeldedMesh welded = mesh.Weld();
    EXPECT_TRUE(welded.IsClosed()) << what;
}

// A swept rail is one closed body, also round a corner and up a slope.
TEST(AccessoryBodies, HandRailsAreClosed) {
    TDbHandRail rail;
    rail.SetOutline(TGGePoly2D({P(0, 0), P(3000, 0), P(3000, 2000, 1500)}, false));
    ExpectClosed(rail, "square rail");
    rail.SetStyle(TDbHandRail::kRound);
    ExpectClosed(rail, "round rail");
    rail.SetStyle(TDbHandRail::kParapet);
    ExpectClosed(rail, "parapet");
}

// The side slopes continue the wedge under the main slope; the anti-slip strips are bodies of their own.
TEST(AccessoryBodies, RampsAreClosed) {
    TDbAscent ramp;
    for (const double ident : {300.0, -300.0, 0.0}) {
        ramp.SetIdent(ident);
        ExpectClosed(ramp, "ramp");
    }
    ramp.SetAlignment(0, true);
    ExpectClosed(ramp, "ramp with a flush side");
}

}  // namespace
