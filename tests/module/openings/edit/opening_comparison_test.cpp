// Which openings count as one type, and so may bear one label.
#include <gmock/gmock.h>

#include <functional>

#include "module/openings/edit/opening_comparison.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/openings/opening.h"
#include "package/entities/roofs/dormer.h"
#include "package/entities/walls/wall.h"
#include "package/services/library_item.h"
#include "support/editor_fixture.h"

namespace {

// Builds openings in memory and compares them in pairs. Opening makes one that belongs to no
// drawing, while Style needs the current drawing to hold its block. The tests start from two alike
// and change one property at a time, so a failed case points at the property that was weighed
// wrongly.
class OpeningComparison : public Editor {
protected:
    static std::unique_ptr<TDbOpening> Opening(OpeningKind kind, double width = 900, double height = 2100) {
        auto opening = std::make_unique<TDbOpening>();
        opening->SetKind(kind);
        opening->SetWidth(width);
        opening->SetHeight(height);
        return opening;
    }
    // A block loaded from a library entry, whose name is the opening's style name.
    static AcDbObjectId Style(const CString& key) {
        return acdbCurDwg()->addBlock(LibraryItem{L"DorLib2D", key}.BlockName());
    }
};

using Change = std::function<void(TDbOpening&)>;

// Each case starts from two openings with equal sizes, styles and sub-kind, changes the second and
// states whether they still count as one type.
TEST_F(OpeningComparison, GoesByKindSizesStylesAndSubKind) {
    const AcDbObjectId styleA = Style(L"00000001");
    const AcDbObjectId styleB = Style(L"00000002");
    struct Case {
        const char* what;
        OpeningKind first;
        OpeningKind second;
        // May be empty, for cases that differ in kind alone or not at all; the loop tests it
        // before the call.
        Change change;  // to the second
        bool same;
    };
    // Captures the text pointer by value, as the returned function outlives this call. The string
    // literals passed in live for the whole run.
    const auto subKind = [](const wchar_t* text) { return [=](TDbOpening& o) { o.SetSubKind(text); }; };
    // The width cases enclose the tolerance: 900.001 is another type, 900.0000001 is not. A
    // sub-kind is compared with regard to case for a door but without it for an arc window, and
    // holes and combined openings ignore the style that their cases change.
    const std::vector<Case> cases{
        {"door and door", OpeningKind::Door, OpeningKind::Door, {}, true},
        {"door and window", OpeningKind::Door, OpeningKind::Window, {}, false},
        {"wider door", OpeningKind::Door, OpeningKind::Door, [](TDbOpening& o) { o.SetWidth(900 + 1e-3); }, false},
        {"width within the tolerance", OpeningKind::Window, OpeningKind::Window,
         [](TDbOpening& o) { o.SetWidth(900 + 1e-7); }, true},
        {"higher window", OpeningKind::Window, OpeningKind::Window, [](TDbOpening& o) { o.SetHeight(1500); }, false},
        {"door of another plan style", OpeningKind::Door, OpeningKind::Door, [&](TDbOpening& o) { o.style2d = styleB; },
         false},
        {"door of another 3D style", OpeningKind::Door, OpeningKind::Door, [&](TDbOpening& o) { o.style3d = styleB; },
         false},
        {"door whose sub-kind differs in case", OpeningKind::Door, OpeningKind::Door, subKind(L"fm"), false},
        {"band opening of another style", OpeningKind::BandOpening, OpeningKind::BandOpening,
         [&](TDbOpening& o) { o.style2d = styleB; }, false},
        {"arc window whose sub-kind differs in case", OpeningKind::ArcWindow, OpeningKind::ArcWindow, subKind(L"fm"),
         true},
        {"arc window of another sub-kind", OpeningKind::ArcWindow, OpeningKind::ArcWindow, subKind(L"X"), false},
        {"hole of other styles", OpeningKind::Hole, OpeningKind::Hole, [&](TDbOpening& o) { o.style2d = styleB; },
         true},
        {"combined openings of other styles", OpeningKind::Group, OpeningKind::Group,
         [&](TDbOpening& o) { o.style3d = styleB; }, true},
        {"hole and combined opening", OpeningKind::Hole, OpeningKind::Group, {}, false},
        {"door with window, door wider", OpeningKind::DoorWindow, OpeningKind::DoorWindow,
         [](TDbOpening& o) { o.doorWidth = 800; }, false},
        {"door with window, window higher", OpeningKind::DoorWindow, OpeningKind::DoorWindow,
         [](TDbOpening& o) { o.windowHeight = 1500; }, false},
        {"two-leaf door, big leaf wider", OpeningKind::TwoLeafDoor, OpeningKind::TwoLeafDoor,
         [](TDbOpening& o) { o.doorWidth = 600; }, false},
        {"two-leaf door of another plan style", OpeningKind::TwoLeafDoor, OpeningKind::TwoLeafDoor,
         [&](TDbOpening& o) { o.style2d = styleB; }, false},
        {"bay windows", OpeningKind::BayWindow, OpeningKind::BayWindow, {}, true},
        {"bay window without its record", OpeningKind::BayWindow, OpeningKind::BayWindow,
         [](TDbOpening& o) { o.bay.reset(); }, false},
        {"bay window projecting further", OpeningKind::BayWindow, OpeningKind::BayWindow,
         [](TDbOpening& o) { o.bay->projection += 100; }, false},
        {"bay window of another shape", OpeningKind::BayWindow, OpeningKind::BayWindow,
         [](TDbOpening& o) { o.bay->style = BayShape::Trapezoid; }, false},
        {"bay window with a wider front", OpeningKind::BayWindow, OpeningKind::BayWindow,
         [](TDbOpening& o) { o.bay->trapezoidWidth += 100; }, false},
    };
    for (const Case& c : cases) {
        auto first = Opening(c.first);
        auto second = Opening(c.second);
        // Both sides get the same start before the change. The bay record is given to bay windows
        // alone, so the case that resets it compares one with a record to one without.
        for (TDbOpening* opening : {first.get(), second.get()}) {
            opening->style2d = opening->style3d = styleA;
            opening->SetSubKind(L"FM");
            if (opening->GetKind() == OpeningKind::BayWindow) opening->bay = XBayWindow();
        }
        if (c.change) c.change(*second);
        EXPECT_EQ(IsSameOpeningType(first.get(), second.get()), c.same) << c.what;
        // Asked in both orders, because the answer must not depend on which opening comes first.
        EXPECT_EQ(IsSameOpeningType(second.get(), first.get()), c.same) << c.what;
    }
}

// Corner windows, band windows, dormers and walls are compared by class first, and no pair of
// different classes here is of one type.
TEST_F(OpeningComparison, WindowsAndDormersOnlyMeetTheirOwnClass) {
    TDbCornerWin corner;
    TDbCornerWin legsSwapped;
    corner.SetCornerLength(0, 1200);
    corner.SetCornerLength(1, 900);
    legsSwapped.SetCornerLength(0, 900);
    legsSwapped.SetCornerLength(1, 1200);
    // Legs of 1200 + 900 and 900 + 1200 make one type, so the order of the legs is of no account.
    EXPECT_TRUE(IsSameOpeningType(&corner, &legsSwapped));
    // The steps build on each other: one bay and one flat window differ, two bays agree again, and
    // then 100 more projection on one leg parts them.
    legsSwapped.isBay = true;
    EXPECT_FALSE(IsSameOpeningType(&corner, &legsSwapped));
    corner.isBay = true;
    EXPECT_TRUE(IsSameOpeningType(&corner, &legsSwapped));
    legsSwapped.projection[0] += 100;
    EXPECT_FALSE(IsSameOpeningType(&corner, &legsSwapped));

    const TDbBandWin band;
    const TDbBandWin otherBand;
    const TDbDormer dormer;
    const TDbWall wall(TGGeCurveSegment({0, 0}, {1000, 0}));
    const auto door = Opening(OpeningKind::Door);
    EXPECT_TRUE(IsSameOpeningType(&band, &otherBand));
    EXPECT_TRUE(IsSameOpeningType(&dormer, &dormer));
    // The list type is spelled out because the pointers are of different classes, from which a
    // bare braced list could not deduce one.
    for (const AcDbEntity* other : std::initializer_list<const AcDbEntity*>{&band, &dormer, &wall, door.get()}) {
        EXPECT_FALSE(IsSameOpeningType(&corner, other));
        EXPECT_FALSE(IsSameOpeningType(other, &corner));
    }
    // Even compared with itself a wall is no opening type, so the same pointer on both sides is
    // not enough for a yes. A null on either side gives no as well.
    EXPECT_FALSE(IsSameOpeningType(&wall, &wall));
    EXPECT_FALSE(IsSameOpeningType(nullptr, door.get()));
    EXPECT_FALSE(IsSameOpeningType(door.get(), nullptr));
}

// Here a door's sub-kind is compared without regard to case, "fm" being the same as "FM", unlike
// in the comparison of whole types above. For the kinds that have no use for it, even "M" against
// "FM" counts as the same.
TEST_F(OpeningComparison, ASubKindCountsForDoorsWindowsAndArcWindowsOnly) {
    const std::vector<std::tuple<OpeningKind, const wchar_t*, bool>> cases{
        {OpeningKind::Door, L"fm", true},       {OpeningKind::Door, L"M", false},
        {OpeningKind::Window, L"M", false},     {OpeningKind::ArcWindow, L"M", false},
        {OpeningKind::DoorWindow, L"M", true},  {OpeningKind::TwoLeafDoor, L"M", true},
        {OpeningKind::BayWindow, L"M", true},   {OpeningKind::Hole, L"M", true},
        {OpeningKind::BandOpening, L"M", true}, {OpeningKind::Group, L"M", true},
    };
    for (const auto& [kind, subKind, same] : cases) {
        auto first = Opening(kind);
        auto second = Opening(kind, 1800, 900);  // sizes do not count
        first->SetSubKind(L"FM");
        second->SetSubKind(subKind);
        EXPECT_EQ(IsSameOpeningSubKind(*first, *second), same) << static_cast<int>(kind);
    }
    // Both kinds ignore the sub-kind, but the kinds themselves must still agree.
    EXPECT_FALSE(IsSameOpeningSubKind(*Opening(OpeningKind::Hole), *Opening(OpeningKind::Group)));
}

}  // namespace
