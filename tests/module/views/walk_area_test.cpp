#include "host/editor/view.h"
#include "module/views/walk.h"
#include "support/editor_fixture.h"

namespace {

class WalkArea : public Editor {};

TEST_F(WalkArea, ViewportsLoseTwoPixelsAtEachEdgeUnlessTheyAreTiny) {
    SetDrawingAreaSize(1200, 700);
    std::vector<Viewport>& viewports = curDoc()->layout.viewports;
    // The left third, the rest above a strip 4 pixels high, and that strip, current.
    viewports = {{2, 0, 0, 1 / 3.0, 1, {}}, {3, 1 / 3.0, 4 / 700.0, 1, 1, {}}, {4, 1 / 3.0, 0, 1, 4 / 700.0, {}}};
    curDoc()->layout.current = 2;
    struct Case {
        int viewport;
        PixelRect rect;
    };
    const Case cases[] = {
        {2, {2, 2, 398, 698}},
        {3, {402, 2, 1198, 694}},
        {4, {400, 696, 1200, 700}},  // 4 pixels high: as it is
        {7, {400, 696, 1200, 700}},  // no such viewport: the current one
    };
    for (const Case& c : cases) {
        const PixelRect rect = GetViewportScreenRect(c.viewport);
        EXPECT_EQ(std::tie(rect.left, rect.top, rect.right, rect.bottom),
                  std::tie(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom))
            << c.viewport;
    }
}

}  // namespace
