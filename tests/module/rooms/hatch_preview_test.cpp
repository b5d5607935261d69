/*
 * Checks that the hatch preview draws one outline, and strokes only for a known pattern, in the
 * same number whether the drawing is in millimetres or metres.
 */
#include "module/rooms/hatch_preview.h"

#include "package/services/config.h"
#include "support/editor_fixture.h"

namespace {

using HatchPreview = Editor;

// The strokes of the hatch, or nothing when the preview shows the rectangle alone.
std::size_t Strokes(const CString& pattern) {
    CHatchPreviewCtrl preview;
    preview.pattern = pattern;
    preview.UpdatePreview();
    // Updated twice so that primitives left from the first update would show as a second outline.
    preview.UpdatePreview();
    std::size_t strokes = 0;
    int outlines = 0;
    for (const Primitive& primitive : preview.Primitives()) {
        std::vector<AcGePoint3d> pairs;
        if (primitive.kind == Primitive::Kind::Pattern && PatternSegments(primitive, pairs)) strokes += pairs.size();
        outlines += primitive.kind == Primitive::Kind::Path;
    }
    EXPECT_EQ(outlines, 1) << pattern.Utf8();
    return strokes;
}

TEST_F(HatchPreview, APatternLooksTheSameInAMetreDrawing) {
    const std::size_t inMillimetres = Strokes(L"ANSI31");
    EXPECT_GT(inMillimetres, 0u);
    EXPECT_EQ(Strokes(L""), 0u);
    EXPECT_EQ(Strokes(L"NO_SUCH_PATTERN"), 0u);
    DocSetCurMeterUnitDraw(true);
    // The scale shrinks along with the unit, so the pattern keeps its size relative to the
    // preview.
    DocSetPScale(DocGetPScale() / 1000);
    EXPECT_EQ(Strokes(L"ANSI31"), inMillimetres);
}

}  // namespace
