/*
 * Makes one of two lines translucent and checks that a filter for its raw transparency and one for
 * anything but 0 both select that line alone.
 */
#include "host/editor/selection.h"
#include "support/editor_fixture.h"

TEST_F(Editor, SelectionFiltersOnTransparency) {
    const AcDbObjectId clear = Line(0, 0, 100, 0);
    Line(0, 50, 100, 50);
    TAcDbObjectPtr<AcDbEntity>(clear, AcDb::kForWrite)->setTransparency(AcCmTransparency::fromAlpha(64));
    // The filter is given the raw value, not the alpha of 64.
    const double glass = AcCmTransparency::fromAlpha(64).raw();
    EXPECT_THAT(SelectAll(SelectionFilter::Field("transparency", glass)).Ids(), testing::ElementsAre(clear));
    EXPECT_THAT(SelectAll(SelectionFilter::Field("transparency", 0, SelectionFilter::Relation::NotEqual)).Ids(),
                testing::ElementsAre(clear));
}
