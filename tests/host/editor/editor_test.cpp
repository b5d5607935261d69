// The editor under a front end that plays lines in the test's own process.
#include <gmock/gmock.h>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/xrefs.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/graphics.h"
#include "host/editor/input.h"
#include "host/editor/jig.h"
#include "host/editor/modules.h"
#include "host/editor/osnap.h"
#include "host/editor/progress_meter.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "support/editor_fixture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using Ids = AcDbObjectIdArray;
using Filter = SelectionFilter;

namespace {

// Drags the end of a line from the origin, rounded to hundreds unless its length is typed into the dimension.
struct RoundingJig : AcEdJig {
    DragStatus sampler() override {
        setUserInputControls(kNullResponseAccepted | kNoZeroResponseAccepted);
        setKeywordList(L"A `");
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point, {});
        if (status != kNormal) return status;
        point = {std::round(point.x / 100) * 100, std::round(point.y / 100) * 100};
        return std::exchange(end, point) == point ? kNoChange : kNormal;
    }
    bool update() override { return ++updates; }
    AcDbEntity* entity() const override { return nullptr; }
    std::vector<DynamicDimension> dimData() override {
        return {{.to = end}, {.kind = DynamicDimension::Kind::Angle, .to = end}};
    }
    bool setDimValue(int index, double value) override {
        const AcGeVector3d now = end.asVector();
        end = AcGePoint3d().Polar(index == 1 ? value : now.Angle(), index == 0 ? value : now.length());
        return true;
    }

    AcGePoint3d end;
    int updates = 0;
};

}  // namespace

TEST_F(Editor, TypedPointsAreInTheUcsAndRelativeToTheBase) {
    SetCurrentUcs(AcGeMatrix3d::translation({1000, 0}) * AcGeMatrix3d::rotation(kHalfPi));
    const AcGePoint3d base(10, 20);
    Type(L"1,2,3|@5,5|@100<90");
    EXPECT_EQ(AskPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(PointerPosition(), AcGePoint3d(998, 1, 3));
    EXPECT_EQ(AskPoint(), AcGePoint3d(6, 7, 3));
    EXPECT_EQ(AskPoint(&base), AcGePoint3d(10, 120));
}

TEST_F(Editor, SnapsAndOrthoMoveClicksButNotTypedPoints) {
    Line(0, 0, 1000, 0);
    Line(300, -500, 300, 700);
    const ScopedSysVar ortho(L"ORTHOMODE", 1);
    const AcGePoint3d base(0, 2000);
    Point(InputEvent::Kind::LeftButtonDown, 304, 3);
    Point(InputEvent::Kind::LeftButtonDown, 800, 2100);
    Type(L"997,2");
    Point(InputEvent::Kind::PointerMove, 30, 2500);
    Type(L"1200");
    EXPECT_THAT((std::vector{AskPoint(&base), AskPoint(&base), AskPoint(&base), AskPoint(&base)}),
                ElementsAre(AcGePoint3d(300, 0), AcGePoint3d(800, 2000), AcGePoint3d(997, 2), AcGePoint3d(0, 3200)));
}

// Seen from the south-west and above, a post 3000 high stands at the origin, a beam runs along x on its top, and a
// line on the ground passes where the post's top is seen. A point on the ground on the line of sight through a
// point of the post is seen where that point is: the snaps find the post's points in space.
TEST_F(Editor, SnapsInA3DViewFindThePointsInSpace) {
    const auto line = [](const AcGePoint3d& from, const AcGePoint3d& to) {
        acdbCurDwg()->append(std::make_unique<AcDbLine>(from, to));
    };
    line({0, 0, 0}, {0, 0, 3000});
    line({2000, 4000, 0}, {4000, 2000, 0});
    const auto snap = [](const AcGePoint3d& pointer, int modes) {
        const std::optional<SnapPoint> found = FindObjectSnap(pointer, modes, 50);
        return found ? found->point : AcGePoint3d(-1, -1, -1);
    };
    const AcGePoint3d none(-1, -1, -1);
    EXPECT_EQ(snap({3000, 3000, 0}, kOsnapEnd), none) << "in plan the post is far away";
    CurrentView().direction = AcGeVector3d(-1, -1, 1);
    EXPECT_EQ(snap({3010, 2990, 0}, kOsnapEnd), AcGePoint3d(0, 0, 3000));
    EXPECT_EQ(snap({1510, 1500, 0}, kOsnapMid), AcGePoint3d(0, 0, 1500));
    EXPECT_TRUE(snap({2007, 1993, 0}, kOsnapNearest).isEqualTo({0, 0, 2000}, 0.01));
    // The ground line only seems to cross the post; the beam meets it.
    EXPECT_EQ(snap({3000, 3000, 0}, kOsnapIntersection), none);
    line({0, 0, 3000}, {4000, 0, 3000});
    EXPECT_EQ(snap({3000, 3000, 0}, kOsnapIntersection), AcGePoint3d(0, 0, 3000));
}

// A 3D snap draws only the entities whose box in space is seen near the pointer, and finds what the walk over every
// entity finds: also an arc's centre far from the arc, a reference's insertion point far from its contents, and,
// in perspective, what lies around and behind the eye.
TEST_F(Editor, SnapsInA3DViewFindTheSameAsTheWalkOverEveryEntity) {
    AcDbDatabase& drawing = *acdbCurDwg();
    const auto beam = drawing.append(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 3000), AcGePoint3d(4000, 0, 3000)));
    drawing.append(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 3000)));
    drawing.append(std::make_unique<AcDbLine>(AcGePoint3d(2000, 4000, 0), AcGePoint3d(4000, 2000, 0)));
    drawing.append(std::make_unique<AcDbArc>(AcGePoint3d(6000, 6000, 2000), 5000, -kHalfPi, -kHalfPi + 0.3));
    const auto block = drawing.addBlock(L"B");
    const auto member = drawing.append(
        std::make_unique<AcDbLine>(AcGePoint3d(-8000, 2500, 1000), AcGePoint3d(-7000, 2500, 1000)), block);
    drawing.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(9000, 0, 0), block));
    struct Target {
        AcGePoint3d point;
        int mode;
    };
    std::vector<Target> targets{{{0, 0, 3000}, kOsnapEnd},
                                {{0, 0, 1500}, kOsnapMid},
                                {{2000, 0, 3000}, kOsnapMid},
                                {{6000, 6000, 2000}, kOsnapCenter},
                                {{6000, 1000, 2000}, kOsnapQuadrant},
                                {{9000, 0, 0}, kOsnapInsertion},
                                {{2000, 2500, 1000}, kOsnapEnd},
                                {{0, 0, 3000}, kOsnapIntersection}};
    const int everyMode =
        kOsnapEnd | kOsnapMid | kOsnapCenter | kOsnapQuadrant | kOsnapIntersection | kOsnapInsertion | kOsnapNearest;
    const auto check = [&](const char* view) {
        const ViewProjector projector(CurrentView(), ViewportPixels().x, ViewportPixels().y);
        int found = 0;
        for (const Target& target : targets) {
            const AcGePoint3d seen = projector.ToPixels(target.point);
            for (const auto& [dx, dy] : {std::pair{0, 0}, {4, -3}, {-7, 6}, {40, 0}}) {
                const auto pointer = projector.ToWorld(seen.x + dx, seen.y + dy, target.point, CurrentView().direction);
                if (!pointer) continue;
                for (const int modes : {target.mode, everyMode, static_cast<int>(kOsnapNearest)}) {
                    const auto near = FindObjectSnap(*pointer, modes, 50);
                    const auto every = FindObjectSnap(*pointer, modes, 50, nullptr, {}, SpaceWalk::Every);
                    EXPECT_EQ(near.has_value(), every.has_value()) << view << " at " << target.point.x;
                    if (!near || !every) continue;
                    EXPECT_EQ(near->point, every->point) << view << " at " << target.point.x;
                    EXPECT_EQ(near->glyph, every->glyph) << view << " at " << target.point.x;
                }
                const auto own = FindObjectSnap(*pointer, target.mode, 50);
                if (dx == 0 && projector.InFront(target.point) && own && own->point.isEqualTo(target.point, 0.01))
                    ++found;
            }
        }
        return found;
    };
    CurrentView().direction = AcGeVector3d(-1, -1, 1);
    EXPECT_EQ(check("from the south-west"), static_cast<int>(targets.size()));
    CurrentView().direction = AcGeVector3d(1, -2, 0.5);
    EXPECT_EQ(check("from the south-east"), static_cast<int>(targets.size()));
    CurrentView().LookFrom({-5000, -8000, 4000}, {3000, 2000, 1000}, 35);
    EXPECT_EQ(check("from afar in perspective"), static_cast<int>(targets.size()));
    CurrentView().LookFrom({3000, 1000, 1500}, {0, 0, 1500}, 35);
    EXPECT_GE(check("from within in perspective"), 2);

    // The boxes follow changes of the entities and of the blocks that references show.
    CurrentView() = View{};
    CurrentView().direction = AcGeVector3d(-1, -1, 1);
    TAcDbObjectPtr<AcDbLine>(beam, AcDb::kForWrite)->transformBy(AcGeMatrix3d::translation({0, -6000, 0}));
    targets = {{{4000, -6000, 3000}, kOsnapEnd}};
    EXPECT_EQ(check("after the beam moved"), 1);
    TAcDbObjectPtr<AcDbLine>(member, AcDb::kForWrite)->transformBy(AcGeMatrix3d::translation({0, 0, 2000}));
    targets = {{{2000, 2500, 3000}, kOsnapEnd}};
    EXPECT_EQ(check("after the block changed"), 1);
}

TEST_F(Editor, APointFartherOutThanObjectsMayLieIsRefusedHoweverItIsTyped) {
    const AcGePoint3d base(10, 0);
    // Coordinates, a step from the base, an angle and a distance along the pointer.
    Type(L"2e8,0|@1e8,0|-1e9<0|2147483648|5,5");
    EXPECT_EQ(AskPoint(&base), AcGePoint3d(5, 5, 0));
    const std::string refused = "需要点或选项关键字。";
    std::size_t count = 0;
    for (std::size_t at = transcript.find(refused); at != std::string::npos; at = transcript.find(refused, at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << transcript;
    EXPECT_THAT(transcript, HasSubstr("point: 2147483648\n数值太大！")) << "a distance is a number beyond the bound";
}

TEST_F(Editor, NonsenseGetsAMessageAndTheCallersPromptAgain) {
    Type(L"abc|nan|1e999|0|-5|0,0|30,40");
    double distance = 0;
    acutPrintf(L"\nwidth<%d>:", 240);
    acedInitGet(RSG_NOZERO | RSG_NONEG);
    EXPECT_EQ(acedGetDist(nullptr, L"", distance), RTNORM);
    EXPECT_EQ(distance, 50);
    EXPECT_THAT(transcript, HasSubstr("width<240>:0\n值必须为正且非零。\nwidth<240>:-5\n"));
    EXPECT_EQ(acedGetDist(nullptr, L"", distance), RTCAN) << "the input has ended";
}

TEST_F(Editor, AnOptionLetterThatEndsThePromptDropsItsEnter) {
    Type(L"a|q|un|7,8");
    AcGePoint3d point;
    acedInitGet(RSG_ONEKEY, L"A `");
    EXPECT_EQ(acedGetPoint(nullptr, L"", point), RTKWORD);
    {
        const ScopedInputFilter filter([](InputEvent& event) {
            if (event.key == 'Q') event.key = kKeySpace;
            return false;
        });
        SelectionSet none;
        EXPECT_EQ(acedSSGet({.singlePass = true}, {}, none), RTERROR);
        EXPECT_EQ(SysVarInt(L"ERRNO"), kErrnoEmptyAnswer);
    }
    acedInitGet(0, L"Close Undo");
    EXPECT_EQ(acedGetPoint(nullptr, L"", point), RTKWORD);
    EXPECT_EQ(acedGetInput(), L"Undo");
    EXPECT_EQ(AskPoint(), AcGePoint3d(7, 8));
}

// By hand, the Enter comes as a key of its own after the letter has answered, also after the pointer moved.
TEST_F(Editor, AnOptionLetterTypedByHandDropsTheEnterThatFollowsIt) {
    const auto type = [this](const CString& keys) {
        for (const wchar_t key : keys)
            steps.push_back([key] { FeedText(CString(key)); });
    };
    type(L"C");
    Point(InputEvent::Kind::PointerMove, 10, 10);
    type(L"\n7,8\n\n");
    AcGePoint3d point;
    acedInitGet(RSG_ONEKEY, L"C U");
    EXPECT_EQ(acedGetPoint(nullptr, L"", point), RTKWORD);
    EXPECT_EQ(AskPoint(), AcGePoint3d(7, 8));
    EXPECT_EQ(acedGetPoint(nullptr, L"", point), RTNONE) << "an Enter after a typed point is an answer";
}

// Typed on, the rest of the word is dropped with its Enter or blank, and never reaches the next prompt.
TEST_F(Editor, TheRestOfAWordAfterAnOptionLetterIsDroppedUpToItsEnterOrBlank) {
    for (const wchar_t* keys : {L"CLOSE\n7,8\n", L"UNDO 7,8\n", L"Cx\b\bq\n7,8\n"}) {
        steps.push_back([keys] {
            for (const wchar_t key : CString(keys))
                FeedText(CString(key));
        });
        AcGePoint3d point;
        acedInitGet(RSG_ONEKEY, L"C U");
        EXPECT_EQ(acedGetPoint(nullptr, L"", point), RTKWORD) << keys;
        EXPECT_EQ(acedGetPoint(nullptr, L"", point), RTNORM) << keys;
        EXPECT_EQ(point, AcGePoint3d(7, 8)) << keys;
    }
    EXPECT_THAT(transcript, Not(HasSubstr("需要")));
}

// A walk through a model waits at an empty prompt and takes the arrows with their Shift and Ctrl, which its filter
// turns into empty answers; an arrow types nothing, where its code is also a character's.
TEST_F(Editor, ArrowsWithShiftAndCtrlReachAFilterAtAPromptAndTypeNothing) {
    std::vector<std::tuple<int, bool, bool>> seen;
    int answer = 0;
    {
        const ScopedInputFilter walk([&](InputEvent& event) {
            const bool arrow = event.key >= kKeyLeft && event.key <= kKeyDown;
            if (event.kind != InputEvent::Kind::KeyDown || !arrow) return false;
            seen.emplace_back(event.key, event.shift, event.ctrl);
            QueueInput(L"\n");
            return true;
        });
        steps.push_back([] {
            FeedKey(kKeyLeft, true, false);
            FeedKey(kKeyUp, false, true);
        });
        EXPECT_EQ(acedGetInt(L"", answer), RTNONE);
        EXPECT_EQ(acedGetInt(L"", answer), RTNONE);
    }
    EXPECT_THAT(seen, ElementsAre(std::tuple(kKeyLeft, true, false), std::tuple(kKeyUp, false, true)));

    // Unfiltered, an arrow leaves the typed number as it was.
    steps.push_back([] {
        FeedText(L"4");
        FeedKey(kKeyRight);
        FeedKey(kKeyDown, true, true);
        FeedText(L"2\n");
    });
    EXPECT_EQ(acedGetInt(L"", answer), RTNORM);
    EXPECT_EQ(answer, 42);
}

TEST_F(Editor, ADialogMayPromptAndQueueInputWhileAPromptWaits) {
    AcGePoint3d inner;
    steps.push_back([&] {
        inner = AskPoint();
        FeedLine(L"9,9");
        QueueInput(L"\x1b");
    });
    Type(L"1,1");
    AcGePoint3d outer;
    EXPECT_EQ(acedGetPoint(nullptr, L"\nouter: ", outer), RTCAN);
    EXPECT_EQ(inner, AcGePoint3d(1, 1));
    EXPECT_EQ(AskPoint(), AcGePoint3d(9, 9));
}

TEST_F(Editor, SelectionTestsWhatIsDrawn) {
    const auto diagonal = Line(0, 0, 1000, 1000);
    const auto stub = Line(2000, 0, 2100, 0, L"AXIS");
    const auto hidden = Line(2000, 5, 2100, 5, L"OFF");
    TAcDbObjectPtr<AcDbLayerTableRecord>(acdbCurDwg()->layerId(L"OFF"), AcDb::kForWrite)->isOff = true;
    const std::pair<const wchar_t*, Ids> cases[] = {
        {L"2050,6|500,505|", {stub, diagonal}},
        {L"400,-100|2200,600|", {stub}},
        {L"2200,600|400,-100|", {diagonal, stub}},
        {L"1000,100|800,300|", {}},
        {L"F|0,500|600,500|2050,-50||", {diagonal}},
        {L"WP|-9,-9|1100,-9|1100,1100|600,100|-9,50||", {}},
        {L"ALL|R|2050,0|", {diagonal}},
        {L"P|", {diagonal}},
    };
    for (const auto& [lines, expected] : cases) {
        Type(lines);
        SelectionSet found;
        EXPECT_EQ(acedSSGet({}, {}, found), expected.empty() ? RTERROR : RTNORM) << CString(lines).Utf8();
        EXPECT_EQ(found.Ids(), expected) << CString(lines).Utf8();
        EXPECT_TRUE(steps.empty() && curDoc()->graphics.highlighted.empty());
    }
    EXPECT_EQ(SelectAll(Filter::Type(L"arc,l*e") && !Filter::Layer(L"A[W-Z]??")).Ids(), (Ids{diagonal, hidden}));
    EXPECT_EQ(SelectAll(Filter::Field("layer", L"~@@@@") && Filter::Field("visible", 1)).Ids(),
              (Ids{diagonal, hidden}));
}

TEST_F(Editor, PicksReachIntoBlocksAndTellAMissFromEnter) {
    const auto block = acdbCurDwg()->addBlock(L"B");
    const auto member = acdbCurDwg()->append(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(100, 0)), block);
    const auto reference = acdbCurDwg()->append(std::make_unique<AcDbBlockReference>(AcGePoint3d(500, 500), block));
    Type(L"550,504|550,520|");
    NestedPick pick;
    ASSERT_EQ(acedNEntSelP(L"", pick), RTNORM);
    EXPECT_EQ(pick.id, member);
    EXPECT_THAT(pick.containers, ElementsAre(reference));
    EXPECT_EQ(pick.toWorld.Origin(), AcGePoint3d(500, 500));
    for (const int reason : {kErrnoPickMissed, kErrnoEmptyAnswer}) {
        EXPECT_EQ(acedNEntSelP(L"", pick), RTERROR);
        EXPECT_EQ(SysVarInt(L"ERRNO"), reason);
    }
}

namespace {

// A referenced drawing with one line on the layer, placed in the drawing as the reference of that name.
std::shared_ptr<AcDbDatabase> Referenced(const CString& layer, const AcGePoint3d& end) {
    auto drawing = std::make_shared<AcDbDatabase>();
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(), end);
    line->setLayer(drawing->ensureLayer(layer));
    drawing->append(std::move(line));
    return drawing;
}

AcDbObjectId AttachReferenced(AcDbDatabase& host, const CString& name, std::shared_ptr<AcDbDatabase> drawing,
                              const AcGePoint3d& at) {
    auto record = std::make_unique<AcDbBlockTableRecord>();
    record->name = name;
    record->pathName = name + L".dxf";
    record->xrefDatabase = std::move(drawing);
    return host.append(std::make_unique<AcDbBlockReference>(at, host.addRecord(std::move(record))));
}

}  // namespace

TEST_F(Editor, APickInsideAReferenceNamesTheLayerAsTheDrawingHasIt) {
    // plan holds a line on WALL and a reference to inner, whose line lies on PIPE.
    const auto plan = Referenced(L"WALL", AcGePoint3d(100, 0));
    const auto inner = Referenced(L"PIPE", AcGePoint3d(0, 100));
    const AcDbObjectId innerReference = AttachReferenced(*plan, L"inner", inner, AcGePoint3d(0, 50));
    const AcDbObjectId planReference = AttachReferenced(*acdbCurDwg(), L"plan", plan, AcGePoint3d(500, 500));
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"550,500", L"plan|WALL"}, {L"500,600", L"inner|PIPE"}};
    for (const auto& [point, layer] : cases) {
        Type(point);
        NestedPick pick;
        ASSERT_EQ(acedNEntSelP(L"", pick), RTNORM);
        EXPECT_EQ(pick.layer, layer);
        EXPECT_EQ(pick.containers.back(), planReference);
    }
    EXPECT_EQ(LayerNameHere(inner->entities().front(), std::vector{innerReference, planReference}), L"inner|PIPE");
}

TEST_F(Editor, EveryAnswerUpdatesAJig) {
    const std::pair<const wchar_t*, int> cases[] = {{L"0,0", AcEdJig::kNormal}, {L"", AcEdJig::kNull}, {L"`", 2}};
    Type(L"0,0");
    AskPoint();
    for (const auto& [line, status] : cases) {
        RoundingJig jig;
        Type(line);
        EXPECT_EQ(jig.drag(), status);
        EXPECT_EQ(jig.updates, 1);
    }
}

TEST_F(Editor, NumbersTypedAtAJigGoIntoItsDimensions) {
    RoundingJig jig;
    Point(InputEvent::Kind::PointerMove, 0, 900);
    Type(L"0|1234");
    EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.end, AcGePoint3d(0, 1234));
    steps.push_back([] { FeedText(L"750\t180\n"); });
    EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.end, AcGePoint3d(-750, 0));
}

TEST_F(Editor, AFailingCommandIsReportedAndIsOneUndoStep) {
    Define(L"FAIL", [] {
        const ScopedSysVar snaps(L"OSMODE", 0);
        Line(0, 0, 1, 1);
        Line(0, 0, 2, 2);
        throw std::runtime_error("broken");
    });
    Type(L"fail||nosuch");
    RunEditor();
    EXPECT_THAT(failures,
                ElementsAre(EditorFailure::Exception, EditorFailure::Exception, EditorFailure::UnknownCommand));
    EXPECT_NE(SysVarInt(L"OSMODE"), 0);
    acdbCurDwg()->undo();
    EXPECT_EQ(acdbCurDwg()->entities().size(), 2u);
}

TEST_F(Editor, CommandsTakeThePickFirstSetAndRunTransparentlyOrAsFunctions) {
    const auto line = Line(0, 0, 100, 0);
    SelectionSet taken;
    std::string order;
    Define(
        L"TAKE", [&] { acedSSGet({}, {}, taken), AskPoint(), order += "take "; }, ACRX_CMD_USEPICKSET);
    Define(
        L"PEEK", [&] { order += "peek "; }, ACRX_CMD_TRANSPARENT);
    acedDefun(L"C:Later", [&](const auto&) { return order += "later", EditorValue(); });
    Type(L"50,0|TAKE|'peek|'take|5,5");
    steps.push_back([] { QueueInput(L"\n(C:later)\n"); });
    RunEditor();
    EXPECT_EQ(taken.Ids(), Ids{line});
    EXPECT_EQ(order, "peek take later");
}

TEST_F(Editor, ValuesFromCodeNeverWaitForTheUser) {
    std::vector<int> statuses;
    Define(L"TWO", [&] {
        double value = 0;
        statuses = {acedGetReal(L"", value), acedGetReal(L"", value)};
    });
    Type(L"1");
    EXPECT_EQ(acedCommandS(L".TWO", 2.5), RTNORM);
    EXPECT_THAT(statuses, ElementsAre(RTNORM, RTCAN));
    EXPECT_EQ(acedCommandS(L"TWO", L"wrong", 3), RTERROR);
    EXPECT_THAT(statuses, ElementsAre(RTCAN, RTCAN));
    EXPECT_EQ(steps.size(), 1u);
}

// A stand-in shown highlighted goes when it is taken away, and all go with the highlight at the end of a command.
TEST_F(Editor, HighlightedStandInsEndWithTheHighlight) {
    const auto kept = HighlightTemporary(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(100, 0)));
    const auto taken = HighlightTemporary(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(0, 100)));
    RemoveTemporary(taken);
    EXPECT_THAT(curDoc()->graphics.highlightedEntities, ElementsAre(kept));
    Highlight(Line(0, 0, 50, 50));
    Define(L"NOTHING", [] {});
    EXPECT_EQ(acedCommandS(L"NOTHING"), RTNORM);
    EXPECT_TRUE(curDoc()->graphics.highlighted.empty());
    EXPECT_TRUE(curDoc()->graphics.highlightedEntities.empty());
}

TEST_F(Editor, VariablesRefuseWhatTheyCannotHold) {
    const std::pair<const wchar_t*, EditorValue> refused[] = {
        {L"OSMODE", 1.5}, {L"ORTHOMODE", 2}, {L"CHAMFERA", -1}, {L"CLAYER", L"none"}, {L"DWGNAME", L"x"}, {L"NO", 1}};
    for (const auto& [name, value] : refused)
        EXPECT_EQ(acedSetVar(name, value), RTERROR) << CString(name).Utf8();
    EXPECT_FALSE(curDoc()->isModified());
    EXPECT_EQ(acedSetVar(L"FilletRad", 300), RTNORM);
    EXPECT_EQ(acdbCurDwg()->headerReal(L"FILLETRAD"), 300);
}

TEST_F(Editor, AWindowInATurnedUcsLiesAlongTheScreen) {
    const auto level = Line(0, 0, 1000, 0);
    Line(0, 500, 1000, 1500);
    SetCurrentUcs(AcGeMatrix3d::rotation(kPi / 4));
    SelectionSet found;
    // The corners lie at (495, -636) and (495, 636) in the world, one above the other on the screen.
    Type(L"-100,-800|800,100|");
    EXPECT_EQ(acedSSGet({}, {}, found), RTERROR);
    // At (-100, -100) and (1100, 100) in the world.
    Type(L"-141.42,0|848.53,-707.11|");
    EXPECT_EQ(acedSSGet({}, {}, found), RTNORM);
    EXPECT_EQ(found.Ids(), Ids{level});
}

TEST_F(Editor, AnglesDistancesAndCornersAreMeasuredInTheUcs) {
    SetCurrentUcs(AcGeMatrix3d::translation({1000, 0}) * AcGeMatrix3d::rotation(kHalfPi));
    const AcGePoint3d base(0, 0);
    Type(L"0,100|100,100|@100<45|10,0|20,20|0,0|@50,0|1,1|");
    double angle = 0;
    EXPECT_EQ(acedGetAngle(&base, L"\na: ", angle), RTNORM);
    EXPECT_NEAR(angle, kHalfPi, 1e-9);
    EXPECT_EQ(acedGetAngle(&base, L"\na: ", angle), RTNORM);
    EXPECT_NEAR(angle, kPi / 4, 1e-9);
    EXPECT_EQ(acedGetAngle(&base, L"\na: ", angle), RTNORM);
    EXPECT_NEAR(angle, kPi / 4, 1e-9);
    double distance = 0;
    EXPECT_EQ(acedGetDist(nullptr, L"\nd: ", distance), RTNORM);
    EXPECT_NEAR(distance, std::hypot(10, 20), 1e-9);
    EXPECT_EQ(acedGetDist(nullptr, L"\nd: ", distance), RTNORM);
    EXPECT_NEAR(distance, 50, 1e-9);
    AcGePoint3d corner;
    EXPECT_EQ(acedGetCorner(base, L"\nc: ", corner), RTNORM);
    EXPECT_EQ(corner, AcGePoint3d(1, 1));
    EXPECT_EQ(acedTrans({0, 100, 0}, CoordSystem::User, CoordSystem::World), AcGePoint3d(900, 0));
    EXPECT_EQ(acedTrans({0, 100, 0}, CoordSystem::User, CoordSystem::World, true), AcGePoint3d(-100, 0));
    EXPECT_EQ(acedTrans({900, 0, 0}, CoordSystem::World, CoordSystem::User), AcGePoint3d(0, 100));
}

TEST_F(Editor, AnOptionListDoesNotOutliveACancelledPrompt) {
    Type(L"K|");
    acedInitGet(0, L"Key");
    steps.push_front([] { QueueInput(L"\x1b"); });
    AcGePoint3d point;
    EXPECT_EQ(acedGetPoint(nullptr, L"\nx: ", point), RTCAN);
    CString word;
    EXPECT_EQ(acedGetString(false, L"\ns: ", word), RTNORM);
    EXPECT_EQ(word, L"K");
}

TEST_F(Editor, EscAtADialogsPromptLeavesTheCommandsPromptWaiting) {
    int inner = 0;
    steps.push_back([&] {
        AcGePoint3d p;
        QueueInput(L"\x1b");
        inner = acedGetPoint(nullptr, L"\ninner: ", p);
        FeedLine(L"9,9");
    });
    AcGePoint3d outer;
    EXPECT_EQ(acedGetPoint(nullptr, L"\nouter: ", outer), RTNORM);
    EXPECT_EQ(inner, RTCAN);
    EXPECT_EQ(outer, AcGePoint3d(9, 9));
    EXPECT_THAT(transcript, HasSubstr("inner: *取消*\nouter: 9,9"));
}

TEST_F(Editor, XrefoverrideDrawsReferencedObjectsByTheirLayersHere) {
    auto plan = Referenced(L"WALL", AcGePoint3d(100, 0));
    TAcDbObjectPtr<AcDbLine>(plan->entities().front(), AcDb::kForWrite)->setColorIndex(1);
    const AcDbObjectId reference = AttachReferenced(*acdbCurDwg(), L"plan", plan, AcGePoint3d());
    acdbCurDwg()->ensureLayer(L"plan|WALL", 5);
    const auto drawnColour = [&] {
        const TAcDbObjectPtr<AcDbEntity> placed(reference);
        return RecordPrimitives(*placed).at(0).traits.color.colorIndex();
    };
    EXPECT_EQ(drawnColour(), 1);
    ASSERT_EQ(acedSetVar(L"XREFOVERRIDE", 1), RTNORM);
    EXPECT_EQ(drawnColour(), 5);
    ASSERT_EQ(acedSetVar(L"XREFOVERRIDE", 0), RTNORM);
    EXPECT_EQ(drawnColour(), 1);
}

namespace {

// The user presses Esc while the meter's third move is made.
class LongWork : public Editor {
protected:
    bool TakeEscape() override { return ++asked == 3; }
    int asked = 0;
};

// Counts the moves until the meter stops, of at most 100.
int Work(bool escStops) {
    acedSetStatusBarProgressMeter(L"正在处理中，请稍候...", 1, 100, escStops);
    int moves = 0;
    while (moves < 100 && !ProgressMeterStopped())
        acedSetStatusBarProgressMeterPos(++moves);
    const bool stopped = ProgressMeterStopped();
    acedRestoreStatusBar();
    EXPECT_FALSE(ProgressMeterStopped());
    return stopped ? moves : -moves;
}

}  // namespace

TEST_F(LongWork, EscStopsAProgressMeterWhereTheCallerAllowsIt) {
    EXPECT_EQ(Work(false), -100);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Work(true), 3);
    EXPECT_THAT(transcript, HasSubstr("正在处理中，请稍候... *中断*"));
}
