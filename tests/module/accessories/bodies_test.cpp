#include <gtest/gtest.h>

#include "host/db/face_model.h"
#include "host/geometry/mesh3d.h"
#include "package/entities/accessories/ascent.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/accessories/hand_rail.h"
#include "package/entities/accessories/step.h"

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
    // Back to its first point: a ring with no ends.
    rail.SetOutline(TGGePoly2D({P(0, 0), P(3000, 0), P(3000, 2000), P(0, 2000), P(0, 0)}, false));
    ExpectClosed(rail, "ring");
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

// The treads, risers and the upright faces along the edges without steps close round the steps and the platform.
TEST(AccessoryBodies, StepsAreClosed) {
    const TGGePoly2D box({P(0, 0), P(0, 900), P(3000, 900), P(3000, 0)});
    const struct {
        const char* what;
        std::vector<int> noSteps;
        double width, height;
    } cases[] = {
        {"one side", {0, 2, 3}, 300, 150}, {"three sides", {3}, 300, 150}, {"corner", {2, 3}, 300, 150},
        {"all round", {}, 300, 150},       {"sunken", {3}, 300, -150},     {"outer contour", {3}, -300, -150},
    };
    for (const auto& c : cases) {
        TDbStep step;
        step.SetPolyOutline(box);
        for (const int edge : c.noSteps)
            step.SetStepAt(edge, false);
        step.SetStepWidth(c.width);
        step.SetStepHeight(c.height);
        ExpectClosed(step, c.what);
    }
    TGGePoly2D arc({P(0, 0), P(3000, 0)}, true);
    arc.SetBulge(0, -2.1616780010823367);
    TDbStep step;
    step.SetPolyOutline(arc);
    step.SetStepAt(1, false);
    ExpectClosed(step, "arc");
}

// Slab, girder and parapets are one body, whichever edges have a rail and on whichever side of the outline it stands.
TEST(AccessoryBodies, BalconiesAreClosed) {
    const TGGePoly2D box({P(0, 0), P(0, -1500), P(3000, -1500), P(3000, 0)});
    const struct {
        const char* what;
        std::vector<int> railed;
        double railWidth, railHeight, girder;
    } cases[] = {
        {"three sides", {0, 1, 2}, 100, 1000, 100},  {"with a girder", {0, 1, 2}, 100, 1000, 300},
        {"all round", {0, 1, 2, 3}, 100, 1000, 300}, {"one edge", {1}, 100, 1000, 100},
        {"outside", {0, 1, 2}, -100, 1000, 300},     {"no parapet, a girder", {0, 1, 2}, 100, 0, 300},
        {"no parapet", {0, 1, 2}, 100, 0, 100},
    };
    for (const auto& c : cases) {
        TDbBalcony balcony;
        balcony.SetOutline(box, c.railed);
        balcony.SetRailWidth(c.railWidth);
        balcony.SetRailHeight(c.railHeight);
        balcony.SetGirderThickness(c.girder);
        ExpectClosed(balcony, c.what);
    }
    TGGePoly2D arc({P(0, 0), P(3000, 0)}, true);
    arc.SetBulge(0, -2.1616780010823367);
    TDbBalcony curved;
    curved.SetOutline(arc, {0});
    ExpectClosed(curved, "arc");
}

}  // namespace
