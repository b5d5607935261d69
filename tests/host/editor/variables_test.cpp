// System variables and temporary graphics, in the test's own process.
#include <gmock/gmock.h>

#include "host/db/database.h"
#include "host/editor/graphics.h"
#include "host/editor/sysvars.h"
#include "support/editor_fixture.h"

namespace {

// Puts the type in front of the value, so that a real 0 and a whole 0 differ: PLINEWID must read
// "real 0.000000", and "int 0" would fail.
std::string Shown(const EditorValue& value) {
    if (const int* whole = std::get_if<int>(&value)) return "int " + std::to_string(*whole);
    if (const double* real = std::get_if<double>(&value)) return "real " + std::to_string(*real);
    if (const CString* text = std::get_if<CString>(&value)) return "text " + text->Utf8();
    return "other";
}

}  // namespace

TEST_F(Editor, VariablesStartAtTheirDefaultsAndRefuseValuesOutOfRange) {
    // Name, default and a value to refuse, which is out of range or, for the texts USERS1 and
    // USERS5, a number. VIEWMODE refuses even the 0 that it already holds.
    const std::tuple<const wchar_t*, EditorValue, EditorValue> cases[] = {
        {L"DELOBJ", 1, 4},           {L"ATTREQ", 1, 2},     {L"USERS1", CString(), 0},      {L"USERS5", CString(), 0},
        {L"LAYLOCKFADECTL", 50, 91}, {L"VISRETAIN", 1, -1}, {L"XREFOVERRIDE", 0, 2},        {L"PLINEWID", 0.0, -1.0},
        {L"FILLMODE", 1, 2},         {L"EXPERT", 0, 6},     {L"TRANSPARENCYDISPLAY", 1, 2}, {L"VIEWMODE", 0, 0},
    };
    for (const auto& [name, fresh, refused] : cases) {
        EXPECT_EQ(Shown(acedGetVar(name)), Shown(fresh)) << CString(name).Utf8();
        EXPECT_EQ(acedSetVar(name, refused), RTERROR) << CString(name).Utf8();
    }
    // Set in lower case and read in upper: names ignore case.
    EXPECT_EQ(acedSetVar(L"users3", CString(L"楼梯")), RTNORM);
    EXPECT_EQ(SysVarText(L"USERS3"), L"楼梯");
    // Negative values are in range here.
    EXPECT_EQ(acedSetVar(L"LAYLOCKFADECTL", -50), RTNORM);
    EXPECT_EQ(SysVarInt(L"LAYLOCKFADECTL"), -50);
    // Those of the drawing are undone with it.
    acdbCurDwg()->beginUndoGroup();
    // A whole number is accepted for a real variable and reads back as a real.
    EXPECT_EQ(acedSetVar(L"PLINEWID", 50), RTNORM);
    acdbCurDwg()->endUndoGroup();
    EXPECT_EQ(SysVarReal(L"PLINEWID"), 50);
    acdbCurDwg()->undo();
    EXPECT_EQ(SysVarReal(L"PLINEWID"), 0);
}

TEST_F(Editor, TheExtentsAreThoseOfWhatIsDrawnAndCannotBeSet) {
    // With nothing drawn, the minimum is a huge 1e20 rather than the origin.
    EXPECT_EQ(SysVarPoint(L"EXTMIN"), AcGePoint3d(1e20, 1e20, 1e20));
    Line(100, 200, -300, 400);
    EXPECT_EQ(SysVarPoint(L"EXTMIN"), AcGePoint3d(-300, 200, 0));
    EXPECT_EQ(SysVarPoint(L"EXTMAX"), AcGePoint3d(100, 400, 0));
    EXPECT_EQ(acedSetVar(L"EXTMAX", AcGePoint3d()), RTERROR);
}

TEST_F(Editor, AVectorDrawnAgainInTheInvertingColourGoesAway) {
    const AcGePoint3d a(0, 0);
    const AcGePoint3d b(100, 0);
    acedGrDraw(a, b, 1);
    acedGrDraw(b, AcGePoint3d(100, 100), 1);
    // Runs from b to a, against the first vector, and still takes it away; the second shares only
    // the point b and stays.
    acedGrDraw(b, a, kInvertingColor);
    ASSERT_EQ(curDoc()->graphics.vectors.size(), 1u);
    EXPECT_EQ(curDoc()->graphics.vectors[0].from, b);
    // Where nothing was drawn, the colour draws.
    acedGrDraw(a, AcGePoint3d(0, 50), kInvertingColor);
    EXPECT_EQ(curDoc()->graphics.vectors.size(), 2u);
    acedGrDraw(a, AcGePoint3d(0, 50), kInvertingColor);
    EXPECT_EQ(curDoc()->graphics.vectors.size(), 1u);
}
