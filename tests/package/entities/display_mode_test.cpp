// The drawing's display mode decides, for every building object on screen, whether a view shows its plan, its 3D
// form or both; anything else that draws objects gets the form that it asks for.
#include "host/db/draw.h"
#include "package/entities/annotation/text.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "support/editor_fixture.h"

namespace {

using DisplayMode = Editor;

struct Forms {
    bool plan = false;  // lines of the plan
    bool body = false;  // faces of the 3D form
    bool operator==(const Forms&) const = default;
};

Forms Shown(AcDbObjectId id, ViewKind view, bool onScreen = true) {
    Forms forms;
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    for (const Primitive& piece : RecordPrimitives(*entity, {.view = view, .onScreen = onScreen})) {
        if (piece.kind == Primitive::Kind::Face) forms.body = true;
        if (piece.kind == Primitive::Kind::Path || piece.kind == Primitive::Kind::Text) forms.plan = true;
    }
    return forms;
}

TEST_F(DisplayMode, DecidesWhatEveryViewShowsOfAnObject) {
    const AcDbObjectId wall = acdbCurDwg()->append(std::make_unique<TDbWall>(TGGeCurveSegment({0, 0}, {6000, 0})));
    constexpr Forms kPlan{true, false}, k3D{false, true}, kBoth{true, true};
    const struct {
        int mode;
        bool showAll;
        Forms inPlan, in3D;
    } cases[] = {
        {kDisplay2D, false, kPlan, kPlan},  {kDisplay3D, false, k3D, k3D},    {kDisplayAuto, false, kPlan, k3D},
        {kDisplayAuto, true, kBoth, kBoth}, {kDisplay2D, true, kPlan, kPlan},  // 显示全部 belongs to the automatic mode
    };
    for (const auto& c : cases) {
        GetDwgGlobal(AcDb::kForWrite)->displayMode = c.mode;
        g_bShowAll = c.showAll;
        EXPECT_EQ(Shown(wall, ViewKind::Plan), c.inPlan) << c.mode << c.showAll;
        EXPECT_EQ(Shown(wall, ViewKind::Model3D), c.in3D) << c.mode << c.showAll;
        // The plan kept in a file and the bodies of a model are of one form whatever the mode.
        EXPECT_EQ(Shown(wall, ViewKind::Plan, false), kPlan);
        EXPECT_EQ(Shown(wall, ViewKind::Model3D, false), k3D);
    }
    g_bShowAll = false;
}

TEST_F(DisplayMode, AnObjectWithout3DFormKeepsItsPlanIn3D) {
    auto text = std::make_unique<TDbText>();
    text->SetText(L"客厅");
    const AcDbObjectId id = acdbCurDwg()->append(std::move(text));
    GetDwgGlobal(AcDb::kForWrite)->displayMode = kDisplay3D;
    EXPECT_TRUE(Shown(id, ViewKind::Plan).plan);
    EXPECT_TRUE(Shown(id, ViewKind::Model3D).plan);
}

}  // namespace
