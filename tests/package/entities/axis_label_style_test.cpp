// The drawing's axis-label style decides how a name too wide for its bubble is shown.
#include "host/db/draw.h"
#include "package/entities/annotation/axis_label_set.h"
#include "package/services/config.h"
#include "support/editor_fixture.h"

namespace {

using AxisLabelStyle = Editor;

struct Bubble {
    double radius = 0;
    double textHeight = 0;
};

Bubble Shown(AcDbObjectId id) {
    Bubble bubble;
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    for (const Primitive& piece : RecordPrimitives(*entity)) {
        if (piece.kind == Primitive::Kind::Text) bubble.textHeight = piece.text.height;
        // A circle is a closed path of two half turns.
        if (piece.kind == Primitive::Kind::Path && piece.closed && piece.path.size() == 2)
            bubble.radius = piece.path[0].point.Distance2d(piece.path[1].point) / 2;
    }
    return bubble;
}

TEST_F(AxisLabelStyle, AWideNameShrinksGrowsItsBubbleOrLeavesIt) {
    auto labels = std::make_unique<TDbAxisLabelSet>();
    labels->AddLabel(TGGeCurveSegment({0, 0}, {0, 10000}), L"1/A12");
    labels->SetPScale(100);
    const AcDbObjectId id = acdbCurDwg()->append(std::move(labels));
    // At 1:100 a bubble is 400 across and a name 500 high.
    const struct {
        int style;
        bool smallerText, largerBubble;
    } cases[] = {{kNoCircle, true, false}, {kOldCircle, false, true}, {kOpenCircle, false, false}};
    for (const auto& c : cases) {
        GetDwgGlobal(AcDb::kForWrite)->axisLabelStyle = c.style;
        const Bubble wide = Shown(id);
        EXPECT_EQ(wide.textHeight < 500 - 1e-9, c.smallerText) << c.style;
        EXPECT_EQ(wide.radius > 400 + 1e-9, c.largerBubble) << c.style;
    }
}

}  // namespace
