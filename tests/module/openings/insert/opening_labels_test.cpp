// Numbering, comparing and validating labels, and filing from a dialog.
#include "host/base/home.h"
#include "host/editor/document.h"
#include "host/editor/input.h"
#include "module/app/entity_access.h"
#include "module/openings/edit/opening_comparison.h"
#include "module/openings/insert/auto_labels.h"
#include "module/openings/insert/door_or_win_dlg.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"
#include "support/dialog_bench.h"
#include "support/script.h"

namespace {

// Checks how openings get their labels, how labels are compared and validated, and how the
// insertion dialog files openings into walls. The fixture gives each test its own home directory,
// layers and new document, and its helpers append entities to model space and hand back references
// to them. Tests then call the label functions or drive the dialog, and read results from those
// references or from the openings in the drawing. The derived OpeningEdits plays a dialog edit on
// the middle of three equal doors.
class OpeningLabels : public DialogBench {
protected:
    OpeningLabels() {
        SetHomeDir(CString::FromUtf8(home.Path()));
        InitLayers();
        acDocManagerPtr()->newDocument();
    }
    ~OpeningLabels() override {
        // Empty rules replace whatever a test wrote, such as bySequence. The member home is
        // destroyed only after this body, so the settings are flushed while its directory still
        // exists.
        TOpeningLabelData().Write({});
        FlushSettings();
        acDocManagerPtr()->closeDocument(curDoc());
    }

    // The database takes over the door, so the reference is good only while the document stays
    // open.
    static TDbOpening& Add(const CString& label, double width, const CString& subKind = L"普通门") {
        auto door = std::make_unique<TDbOpening>();
        door->label = label;
        door->SetWidth(width);
        door->SetSubKind(subKind);
        return *TAcDbObjectPtr<TDbOpening>(AddToMSpace(std::move(door)));
    }
    static TDbWall& Wall(const TGGeCurveSegment& base) {
        return *TAcDbObjectPtr<TDbWall>(AddToMSpace(std::make_unique<TDbWall>(base)));
    }
    static std::vector<const TDbOpening*> Drawn() { return EntitiesOf<TDbOpening>(acdbCurDwg()->entities()); }

    TempDir home;
};

TEST_F(OpeningLabels, NumbersGoOnFromTheHighestAndEqualOpeningsShareOne) {
    TLabelSetDataTable rules;
    rules.bySequence = true;
    TOpeningLabelData().Write(rules);
    Add(L"M2", 900);
    Add(L"M5", 1000);
    Add(L"M1221", 1200);
    Add(L"FM20", 1200, L"甲级防火门");
    // An equal opening lends its label: M2 is also an ordinary door 900 wide.
    EXPECT_EQ(MakeUniqueAutoLabel(Add({}, 900)).Utf8(), "M2");
    // M1221 has the same width and sub kind but is neither shared nor taken as the highest number,
    // and FM20 does not count either. M5 is the highest, so M6 follows.
    EXPECT_EQ(MakeUniqueAutoLabel(Add({}, 1200)).Utf8(), "M6");
    Add(L"m-9", 1200, L"甲级防火门");
    // The lower-case m-9 counts as number 9 of the M series, although its sub kind differs.
    EXPECT_EQ(MakeUniqueAutoLabel(Add({}, 1200)).Utf8(), "M10");
}

TEST_F(OpeningLabels, ConflictsLastAndKeepALabelOutOfTheChoices) {
    Add(L"M1", 900, L"甲级防火门");
    Add(L"m1", 1000);
    const TDbOpening& likeFirst = Add(L"M1", 900, L"甲级防火门");
    Add(L"m2", 900);
    const TDbOpening& sound = Add(L"M3", 900);
    Add(L"M4", 900, L"隔断门");
    // likeFirst matches the first M1 exactly, yet it fails because m1, 1000 wide and of another
    // sub kind, counts as the same label.
    EXPECT_FALSE(CheckLabelConsistency(likeFirst));
    EXPECT_TRUE(CheckLabelConsistency(sound));
    // M1 is left out for its conflict. M4 is missing too, though nothing contradicts it: its sub
    // kind is the only difference from M3.
    EXPECT_EQ(Join(LabelChoices(OpeningKind::Door, true), L" ").Utf8(), "自动编号 M3 m2");

    TOpeningValidateTable table = TableOfListedOpenings(acdbCurDwg()->entities());
    table.Sort();
    // Sorting moves the conflicting entry behind the others, and Find looks it up by label.
    ASSERT_EQ(table.Find(L"m1"), &table.Entries().back());
    EXPECT_EQ(table.Entries().back().conflicts, TOpeningValidation::kType | TOpeningValidation::kWidth);
    EXPECT_EQ(Join(table.GetLabels(OpeningKind::Door), L" ").Utf8(), "m2 M3");
}

TEST_F(OpeningLabels, ComparisonGoesByKindAndClass) {
    TDbOpening a;
    TDbOpening b;
    b.SetKind(OpeningKind::Window);
    EXPECT_FALSE(IsSameOpeningType(&a, &b));
    a.SetKind(OpeningKind::BayWindow);
    b.SetKind(OpeningKind::BayWindow);
    // Two bay windows without bay data do not match, not even with each other. Once both carry
    // equal data, they do.
    EXPECT_FALSE(IsSameOpeningType(&a, &b));
    a.bay = b.bay = XBayWindow();
    EXPECT_TRUE(IsSameOpeningType(&a, &b));

    TDbCornerWin first;
    TDbCornerWin second;
    first.SetCornerLength(0, 1200);
    second.SetCornerLength(1, 1200);
    // The 1200 is set on leg 0 of one window and leg 1 of the other, so swapped legs still match.
    EXPECT_TRUE(IsSameOpeningType(&first, &second));
    const TDbBandWin band;
    EXPECT_FALSE(IsSameOpeningType(&first, &band));
    EXPECT_FALSE(IsSameOpeningType(nullptr, nullptr));
}

TEST_F(OpeningLabels, AWindowsSizeLabelFollowsItsHeightAndATypedOneStays) {
    TDbCornerWin window;
    window.SetCornerLength(0, 1200);
    // The label has to equal the automatic text for the height change below to renew it.
    window.label = window.GetAutoLabel().text;
    const CString before = window.label;
    SetWindowHeight(window, 2100);
    EXPECT_NE(window.label, before);
    EXPECT_EQ(window.label, window.GetAutoLabel().text);

    SetWindowLabel(window, L"ZJC-1");
    SetWindowHeight(window, 1500);
    // A null label leaves the typed one in place.
    SetWindowLabel(window, nullptr);
    EXPECT_EQ(window.label, L"ZJC-1");
    EXPECT_EQ(window.GetHeight(), 1500);
}

TEST_F(OpeningLabels, AnEvenRowByAngleLeavesThePickedPointFree) {
    CDoorOrWinDlg dialog(OpeningKind::Door);
    dialog.Create();
    dialog.SetText(dialog.kCount, L"2");
    dialog.SelectMode(kModeArcAngle);
    // The wall is a half circle of radius 3000 about the origin, picked at its top, so the two
    // doors lie at mirrored x.
    dialog.InsertIntoWall(Wall({{3000, 0}, {-3000, 0}, kPi}), {0, 3000});
    dialog.SelectMode(kModeFree);
    ASSERT_THAT(Drawn(), SizeIs(2));
    // 450 along a radius of 3000 is 0.15 rad to each side.
    EXPECT_NEAR(std::abs(Drawn()[0]->position.x), 3000 * std::sin(0.15), 1e-6);
    EXPECT_NEAR(Drawn()[1]->position.x, -Drawn()[0]->position.x, 1e-6);
}

TEST_F(OpeningLabels, ALockedWallTakesNothing) {
    CDoorOrWinDlg dialog(OpeningKind::Door);
    dialog.Create();
    const TDbWall& wall = Wall({{0, 0}, {6000, 0}});
    TAcDbObjectPtr<AcDbLayerTableRecord>(wall.layerId(), AcDb::kForWrite)->isLocked = true;
    // The lock sits on the wall's layer, not on the wall itself, and is enough to refuse the
    // insertion.
    EXPECT_FALSE(dialog.InsertIntoWall(wall, {3000, 0}));
    EXPECT_THAT(Drawn(), IsEmpty());
}

TEST_F(OpeningLabels, ANewSubKindMovesOnlyOpeningsOnTheirDefaultLayer) {
    CDoorOrWinDlg dialog(OpeningKind::Door);
    dialog.Create();
    dialog.SetText(dialog.kSubKind, L"甲级防火门");
    // Takes the typed sub kind out of the control, so it must come before the replacements.
    dialog.UpdateData();
    TDbOpening& usual = Add({}, 900);
    TDbOpening& own = Add({}, 900);
    own.setLayer(InitLayer(L"Mine"));
    dialog.ReplaceInOpening(usual.objectId());
    dialog.ReplaceInOpening(own.objectId());
    EXPECT_EQ(usual.labelLayer, InitLayer(LAY_FILEOPENING_DIM));
    EXPECT_EQ(own.layer().Utf8(), "Mine");
    EXPECT_NE(own.labelLayer, usual.labelLayer);
}

// Three doors M1, 900 wide, at x = 1000, 3000 and 5000; the middle one is edited.
class OpeningEdits : public OpeningLabels {
protected:
    void Edit(const CString& dialogSteps, const CString& answers) {
        const TDbWall& wall = Wall({{0, 0}, {6000, 0}});
        CDoorOrWinDlg dialog(OpeningKind::Door);
        dialog.SetLabel(L"M1");
        for (const double x : {1000, 3000, 5000})
            dialog.InsertIntoWall(wall, {x, 0});
        // The steps are queued before DoModal, which plays them; the final click on 1 ends it with
        // IDOK. The answers are queued afterwards for ApplyOpeningEdit. A failed ASSERT_EQ leaves
        // only this helper, not the calling test.
        Queue(dialogSteps + L"|click 1");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        QueueInput(answers);
        ApplyOpeningEdit(dialog, Drawn()[1]->objectId(), true);
    }
    static std::vector<double> Widths() {
        return {Drawn()[0]->GetWidth(), Drawn()[1]->GetWidth(), Drawn()[2]->GetWidth()};
    }
    // The flag is global, so a one-sided change would otherwise carry over into the next test.
    ~OpeningEdits() override { g_bOneSideWidthChange = false; }
};

TEST_F(OpeningEdits, AOneSidedChangeKeepsTheOtherJamb) {
    Edit(L"set 1090 1200|check 5004 on", L"0,500\nN");
    EXPECT_THAT(Widths(), ElementsAre(900, 1200, 900));
    // The door spans 2550 to 3450. With the right jamb held at 3450, a width of 1200 starts at
    // 2250 and centres on 2850.
    EXPECT_NEAR(Drawn()[1]->position.x, 2850, 1e-6);
}

TEST_F(OpeningEdits, AllOfTheLabelFollow) {
    Edit(L"set 1090 1200", L"A");
    EXPECT_THAT(Widths(), Each(1200));
}

TEST_F(OpeningEdits, OnlyThePickedOnesFollow) {
    // The window from 100 to 1900 takes in the door at 1000 but not the one at 5000, which keeps
    // its 900.
    Edit(L"set 1090 1200", L"S100,-900\n1900,1200\n\n");
    EXPECT_THAT(Widths(), ElementsAre(1200, 1200, 900));
}

}  // namespace
