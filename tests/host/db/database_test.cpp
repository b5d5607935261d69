/*
 * Exercises the drawing database through its public calls: ids and pointers, undo steps and marks,
 * the spatial index, deep copies, field loading and the list of block references. Most tests take
 * their database from one fixture that records undo, edit objects through short-lived pointers,
 * and then compare ids, query results or the drawing's JSON. Two random tests hold the index and
 * the reference list against a plain walk over the entities after every step. Changes between
 * beginUndoGroup and endUndoGroup count as one step, so the order of these calls decides what each
 * undo takes back.
 */
#include "host/db/database.h"

#include <gmock/gmock.h>

#include <random>

#include "host/db/block_reference.h"
#include "host/db/deep_copy.h"
#include "host/db/fields.h"
#include "host/db/objects.h"
#include "host/db/refused_edits.h"
#include "host/geometry/poly2d.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// An entity with one field of each harder kind: a link, an enum, a list of strings and an outline.
// Its picture is a circle of cachedRadius, so the place it takes up in the index depends on a
// value that is not among its fields.
class Tag : public AcDbClass<Tag, AcDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"TEST_TAG";
    enum class Style { Plain, Boxed };

    void Draw(DrawSink& sink) const override { sink.Circle({}, cachedRadius); }
    void transformBy(const AcGeMatrix3d&) override {}
    // The base class lists its fields first, which carries colour and layer along with the tag's
    // own. cachedRadius is left out, so it is neither written to a record nor loaded from one.
    void Fields(FieldVisitor& fields) override {
        AcDbEntity::Fields(fields);
        fields("target", target);
        fields("style", style);
        fields("notes", notes);
        fields("outline", outline);
    }

    AcDbObjectId target;
    Style style = Style::Plain;
    std::vector<CString> notes;
    TGGePoly2D outline;
    double cachedRadius = 1;
};

class Database : public testing::Test {
protected:
    Database() { db.setUndoRecording(true); }

    // The line runs from (x, 0) to (x + 1, 1), so its extents are one unit wide and high. A null
    // block puts it into model space.
    AcDbObjectId AddLine(double x, AcDbObjectId block = {}) {
        return db.append(std::make_unique<AcDbLine>(AcGePoint3d(x, 0), AcGePoint3d(x + 1, 1)), block);
    }
    AcDbObjectId AddTag(AcDbObjectId target) {
        auto tag = std::make_unique<Tag>();
        tag->target = target;
        return db.append(std::move(tag));
    }
    // The box has no width, so it finds what touches the vertical segment from (x, 0) to (x, 1),
    // edges included: a line added at x is found although it only starts there.
    AcDbObjectIdArray At(double x) { return db.query({{x, 0}, {x, 1}}); }
    // The pointer lives for this one statement, so each call is a complete open, change and close.
    // Tests that need several writes to one object within a step rely on that.
    static void Move(AcDbObjectId id, double by) {
        TAcDbObjectPtr<AcDbEntity>(id, AcDb::kForWrite)->transformBy(AcGeMatrix3d::translation({by, 0}));
    }

    AcDbDatabase db;
};

TEST_F(Database, AnIdNeverReachesAnotherObject) {
    const AcDbObjectId line = AddLine(0);
    EXPECT_FALSE(TAcDbObjectPtr<AcDbArc>(line));
    ASSERT_TRUE(acdbEntDel(line));
    // The new line has the same class and place as the erased one, so if its slot were given out
    // again under the old id, the next check would open the wrong object.
    AddLine(0);
    EXPECT_FALSE(TAcDbObjectPtr<AcDbLine>(line));

    auto side = std::make_unique<AcDbDatabase>();
    const AcDbObjectId foreign = side->append(std::make_unique<AcDbLine>());
    // This pointer is still open for write when its database is destroyed, and its destructor runs
    // only at the end of the test, so closing must cope with a database that is gone.
    const TAcDbObjectPtr<AcDbLine> outlivesItsDatabase(foreign, AcDb::kForWrite);
    side = std::make_unique<AcDbDatabase>();
    // A line at the same position in another database must not answer to the id that came from the
    // first.
    side->append(std::make_unique<AcDbLine>());
    EXPECT_FALSE(TAcDbObjectPtr<AcDbLine>(foreign));
}

// Reading without opening is as safe as opening: erased objects, other classes and gone databases give nothing.
TEST_F(Database, ReadingWithoutOpeningSeesWhatOpeningWould) {
    const AcDbObjectId first = AddLine(0);
    const AcDbObjectId erased = AddLine(10);
    ASSERT_TRUE(acdbEntDel(erased));
    // Both ways must give the same address, so peeking reads the object itself and not a copy.
    EXPECT_EQ(PeekObject<AcDbLine>(first), TAcDbObjectPtr<AcDbLine>(first).get());
    EXPECT_FALSE(PeekObject<AcDbLine>(erased));
    EXPECT_FALSE(PeekObject<AcDbArc>(first));

    auto side = std::make_unique<AcDbDatabase>();
    const AcDbObjectId foreign = side->append(std::make_unique<AcDbLine>());
    side.reset();
    EXPECT_FALSE(PeekObject<AcDbLine>(foreign));
}

TEST_F(Database, ALockedLayerRefusesChangesButNotCaches) {
    const AcDbObjectId tag = AddTag({});
    TAcDbObjectPtr<AcDbLayerTableRecord>(db.layerZero(), AcDb::kForWrite)->isLocked = true;
    // Both ways to write are refused, opening for write and upgrading a pointer opened for read,
    // and so is erasing.
    EXPECT_FALSE(TAcDbObjectPtr<Tag>(tag, AcDb::kForWrite));
    EXPECT_FALSE(TAcDbObjectPtr<Tag>(tag).upgradeOpen());
    EXPECT_FALSE(acdbEntDel(tag));

    // With a radius of 1 the tag reaches from -1 to 1, so a query at 40 misses it. With 50 it
    // reaches from -50 to 50 and is found, which shows that closing a pointer opened for cache
    // refreshes the index.
    EXPECT_THAT(At(40), IsEmpty());
    const auto revision = db.revision();
    TAcDbObjectPtr<Tag>(tag, AcDb::kForCache)->cachedRadius = 50;
    EXPECT_THAT(At(40), ElementsAre(tag));
    // A cache is not drawing data: filling it leaves the revision alone, even on a locked layer.
    EXPECT_EQ(db.revision(), revision);
}

TEST_F(Database, MarksAndGroupsUndoInsideARunningCommand) {
    const AcDbObjectId earlier = AddLine(0);
    db.beginUndoGroup();
    // The group is still empty, and undo inside an open group does not reach past its start to the
    // line added before it.
    EXPECT_FALSE(db.undo());
    db.setUndoMark();
    const AcDbObjectId first = AddLine(10);
    db.beginUndoGroup();
    AddLine(20);
    db.setUndoMark();
    AddLine(30);
    db.endUndoGroup();

    db.beginUndoGroup();
    // The latest mark was set in the nested group between the lines at 20 and 30. Going back to it
    // removes only the line at 30 and leaves three entities, although that group has already
    // ended.
    EXPECT_TRUE(db.undoBack());
    db.endUndoGroup();
    EXPECT_EQ(db.entities().size(), 3u);
    // This takes back what is left of the nested group, the line at 20. The line at 10 belongs to
    // the outer group and stays.
    EXPECT_TRUE(db.undo());
    EXPECT_THAT(db.entities(), ElementsAre(earlier, first));
    db.endUndoGroup();

    // Once the outer group has ended, the marks set inside it can no longer be reached. The whole
    // group is now one step, which the next undo takes back at once.
    EXPECT_FALSE(db.undoBack());
    EXPECT_TRUE(db.undo());
    EXPECT_EQ(db.lastEntity(), earlier);
    EXPECT_TRUE(db.redo());
    EXPECT_THAT(db.entitiesAfter(earlier), ElementsAre(first));
    // A new change drops what was waiting for redo.
    AddLine(40);
    EXPECT_FALSE(db.redo());
}

TEST_F(Database, AnObjectWrittenOftenInAStepComesBackAsItWasAtEachMarkAndGroup) {
    const AcDbObjectId line = AddLine(0);
    const auto startX = [&] { return TAcDbObjectPtr<AcDbLine>(line)->startPoint().x; };
    db.beginUndoGroup();
    Move(line, 1);
    Move(line, 2);
    db.setUndoMark();
    Move(line, 4);
    db.beginUndoGroup();
    Move(line, 8);
    Move(line, 16);
    // The line stood at 0 + 1 + 2 + 4 = 7 when the inner group began and at 31 after its two
    // moves. Reverting must give 7, not the 23 before the last move.
    EXPECT_TRUE(db.revertOpenGroup());
    EXPECT_EQ(startX(), 7);
    db.endUndoGroup();
    Move(line, 32);
    // The move by 32 brings the line to 39. The mark was set at 3, so going back passes over that
    // move and the one by 4.
    EXPECT_TRUE(db.undoBack());
    EXPECT_EQ(startX(), 3);
    Move(line, 64);
    db.endUndoGroup();
    // The outer group is one step from 0 to 3 + 64 = 67: undo and redo jump between these two,
    // whatever happened in between.
    EXPECT_TRUE(db.undo());
    EXPECT_EQ(startX(), 0);
    EXPECT_TRUE(db.redo());
    EXPECT_EQ(startX(), 67);
}

TEST_F(Database, RevertingTheOpenGroupLeavesNoStepAndNothingToRedo) {
    const AcDbObjectId earlier = AddLine(0);
    db.beginUndoGroup();
    AddLine(10);
    db.ensureLayer(L"Door");
    db.beginUndoGroup();
    AddLine(20);
    db.endUndoGroup();
    // The nested group has ended but belongs to the open one, so reverting takes back its line
    // too, together with the layer.
    EXPECT_TRUE(db.revertOpenGroup());
    db.endUndoGroup();
    EXPECT_THAT(db.entities(), ElementsAre(earlier));
    EXPECT_FALSE(db.layerId(L"Door"));
    EXPECT_FALSE(db.redo());
    // The reverted group left no step, so the last one is the first line's own.
    EXPECT_TRUE(db.undo());
    EXPECT_THAT(db.entities(), IsEmpty());
    // No group is open any more, so there is nothing to revert.
    EXPECT_FALSE(db.revertOpenGroup());
}

// Whether a group becomes a step is decided by comparing the drawing at its end with its start,
// not by whether something was opened or written in between.
TEST_F(Database, AGroupWhoseChangesCancelOutLeavesNoStep) {
    const AcDbObjectId line = AddLine(0);
    const auto write = [&] { TAcDbObjectPtr<AcDbLine>(line, AcDb::kForWrite); };
    struct Case {
        const char* what;
        std::function<void()> edit;
        bool leavesStep;
    };
    const std::vector<Case> cases = {
        {"opened for write only", write, false},
        {"moved and moved back in nested groups",
         [&] {
             Move(line, 5);
             db.beginUndoGroup();
             Move(line, -5);
             db.endUndoGroup();
         },
         false},
        {"header set and set back",
         [&] {
             db.setHeaderInt(L"PDMODE", 3);
             db.setHeaderInt(L"PDMODE", 0);
         },
         false},
        {"added and erased", [&] { acdbEntDel(AddLine(50)); }, false},
        {"erased and brought back",
         [&] {
             acdbEntDel(line);
             // The third argument lets the pointer open an erased object, and erase(false) brings
             // it back under the same id.
             TAcDbObjectPtr<AcDbLine>(line, AcDb::kForWrite, true)->erase(false);
         },
         false},
        {"moved by less than the point tolerance", [&] { Move(line, 1e-12); }, true},
        {"extended data set",
         [&] {
             // The pointer is not opened for write, yet the extended data must still be noticed
             // and leave a step.
             TAcDbObjectPtr<AcDbLine>(line)->setXData(L"APP", {{1040, 2.5}});
         },
         true},
        {"header set", [&] { db.setHeaderInt(L"PDMODE", 3); }, true},
        {"added", [&] { AddLine(60); }, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The step before: a move whose undo the user has already asked for, so that it waits for redo.
        db.beginUndoGroup();
        // As a new change, this move also drops whatever the case before left for redo, so each
        // case starts with this move as the only step to redo.
        Move(line, 1);
        db.endUndoGroup();
        ASSERT_TRUE(db.undo());
        const std::string before = ModelSpaceToJson(db);
        const auto revision = db.revision();

        db.beginUndoGroup();
        test.edit();
        db.endUndoGroup();
        // A group without a step must leave the revision as it was, even if objects were added and
        // erased inside it. A move of 1e-12 does count, since the comparison is exact and knows no
        // tolerance.
        EXPECT_EQ(db.revision() == revision, !test.leavesStep);
        // Without a step of its own, the undone move is still there to redo; either way, undo then takes back the last.
        EXPECT_EQ(db.redo(), !test.leavesStep);
        EXPECT_TRUE(db.undo());
        EXPECT_EQ(ModelSpaceToJson(db), before);
    }
}

TEST_F(Database, UndoCoversTablesHeaderGroupsAndUnannouncedWrites) {
    const AcDbObjectId line = AddLine(0);
    const AcDbObjectId layer = db.ensureLayer(L"Wall");
    db.beginUndoGroup();
    // Renaming a record keeps its id, and names are looked up without regard to case: DOOR finds
    // the layer now called Door, while the old name finds nothing.
    TAcDbObjectPtr<AcDbLayerTableRecord>(layer, AcDb::kForWrite)->name = L"Door";
    db.setHeaderInt(L"LTSCALE", 100);
    AddGroup(L"*", {line});
    TAcDbObjectPtr<AcDbLine>(line)->setXData(L"APP", {{1040, 2.5}});
    db.endUndoGroup();
    EXPECT_EQ(db.layerId(L"DOOR"), layer);
    EXPECT_FALSE(db.layerId(L"Wall"));
    EXPECT_EQ(GroupsOf(line).size(), 1u);

    db.undo();
    EXPECT_EQ(db.layerId(L"wall"), layer);
    // The scale returns to 1, its value in a new drawing, because the header was set only inside
    // the group.
    EXPECT_EQ(db.headerReal(L"LTSCALE"), 1);
    EXPECT_THAT(GroupsOf(line), IsEmpty());
    EXPECT_FALSE(TAcDbObjectPtr<AcDbLine>(line)->xData(L"APP"));
}

TEST_F(Database, RandomEditsKeepIndexAndHistoryTrue) {
    std::mt19937 random(7);
    // Holds the drawing's JSON after each step that was kept, starting with the empty drawing, so
    // the last entry is what undoing a step must restore.
    std::vector<std::string> states{ModelSpaceToJson(db)};
    for (int step = 0; step < 150; ++step) {
        db.beginUndoGroup();
        // Step 75 adds ninety lines in one group instead of one. It erases nothing, as 75 % 3 is
        // 0, and is undone at once, as 75 % 4 is 3.
        for (int i = 0; i < (step == 75 ? 90 : 1); ++i)
            AddLine(random() % 100);
        const auto all = db.entities();
        // The distance is a whole number from -10 to 10. The list was read after the append, so it
        // is never empty and the new line can be picked too.
        Move(all[random() % all.size()], double(random() % 21) - 10);
        if (step % 3 != 0) acdbEntDel(all[random() % all.size()]);
        db.endUndoGroup();
        if (step % 4 == 3) {
            db.undo();
            ASSERT_EQ(ModelSpaceToJson(db), states.back());
        } else {
            states.push_back(ModelSpaceToJson(db));
        }
        const double x = random() % 100;
        const AcDbExtents box({x, 0}, {x + 20, 1});
        auto expected = db.entities();
        std::erase_if(expected,
                      [&](auto id) { return !TAcDbObjectPtr<AcDbLine>(id)->geomExtents().Intersects2d(box); });
        // The expected ids come from a walk over all entities, so the query must agree in order as
        // well as in content.
        ASSERT_EQ(db.query(box), expected);
        // The early answer agrees, for an entity in the box and one that may not be.
        for (const AcDbObjectId wanted : {expected.empty() ? AcDbObjectId() : expected.back(), all.front()})
            ASSERT_EQ(db.queryAny(box, [&](AcDbObjectId id) { return id == wanted; }),
                      std::ranges::find(expected, wanted) != expected.end());
    }
    while (db.undo()) {
    }
    EXPECT_THAT(db.entities(), IsEmpty());
    while (db.redo()) {
    }
    // The last step, 149, was kept because 149 % 4 is 1, so redoing everything ends at the last
    // saved state. With a count whose last step is undone, redo would run one step past it.
    EXPECT_EQ(ModelSpaceToJson(db), states.back());
}

// The listener notes the left edge of the old extents. The move from 5 to 105 reports 5, and going
// back to the mark reports 105, so undo tells reactors as an edit does.
TEST_F(Database, AReactorLearnsWhereAnEntityWas) {
    struct Listener : AcDbDatabaseReactor {
        void objectModified(const AcDbObject&, const AcDbObject&, const AcDbExtents& old) override {
            places.push_back(old.minPoint().x);
        }
        std::vector<double> places;
    } listener;
    const AcDbObjectId line = AddLine(5);
    db.addReactor(&listener);
    db.setUndoMark();
    Move(line, 100);
    db.undoBack();
    // The database outlives the listener, which is local to the test, so it has to be removed
    // before it goes out of scope.
    db.removeReactor(&listener);
    EXPECT_THAT(listener.places, ElementsAre(5, 105));
}

TEST_F(Database, ReferencesFollowTheirBlockInTheIndex) {
    const AcDbObjectId block = db.addBlock(L"B");
    const AcDbObjectId member = AddLine(0, block);
    const AcDbObjectId reference = db.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(100, 0), block));
    EXPECT_THAT(At(100), ElementsAre(reference));
    // Only the line inside the block is written, yet the reference must move in the index, from
    // 100 to 100 + 50 = 150.
    Move(member, 50);
    EXPECT_THAT(At(100), IsEmpty());
    EXPECT_THAT(At(150), ElementsAre(reference));
    // The box is given where the reference shows its contents: the line lies from 50 to 51 in the
    // block and from 150 to 151 in the drawing.
    EXPECT_THAT(TAcDbObjectPtr<AcDbBlockReference>(reference)->contentsNear({{149, 0}, {152, 1}}), ElementsAre(member));
}

TEST_F(Database, DeepCopyRemapsLinksAndBringsRecords) {
    db.ensureLayer(L"Red", 1);
    // Set before anything is added, so that the new entities go onto Red and the copy has to bring
    // that layer with it.
    db.setHeaderText(L"CLAYER", L"Red");
    const AcDbObjectId block = db.addBlock(L"B");
    AddLine(0, block);
    const AcDbObjectId reference = db.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(), block));
    const AcDbObjectId left = AddLine(0);
    // The first tag stands before the reference it links to, so its link can be settled only when
    // the reference has its copy. The second links to a line that is not chosen.
    const AcDbObjectIdArray chosen{AddTag(reference), AddTag(left), reference};
    const auto targetOf = [](AcDbObjectId tag) { return TAcDbObjectPtr<Tag>(tag)->target; };

    auto here = DeepCopy(chosen, db.modelSpaceId());
    EXPECT_EQ(targetOf(here[chosen[0]]), here[reference]);
    // Within one database a link to something outside the selection still holds and stays as it
    // is. In another database that id would mean nothing, so the link becomes null.
    EXPECT_EQ(targetOf(here[chosen[1]]), left);

    AcDbDatabase other;
    auto there = DeepCopy(chosen, other.modelSpaceId());
    EXPECT_EQ(targetOf(there[chosen[0]]), there[reference]);
    EXPECT_FALSE(targetOf(there[chosen[1]]));
    // Records are matched by name and not by id: the copied tag is on the other drawing's own
    // layer Red.
    EXPECT_EQ(TAcDbObjectPtr<Tag>(there[chosen[0]])->layerId(), other.layerId(L"Red"));
    ASSERT_TRUE(other.blockId(L"B"));
    EXPECT_EQ(other.entities(other.blockId(L"B")).size(), 1u);

    AddGroup(L"G", {left});
    const auto whole = Wblock(db);
    // Model space holds the reference first and the left line second, so index 1 is the copy of
    // the grouped line, and the group must have come along with it.
    EXPECT_EQ(GroupsOf(whole->entities()[1]).size(), 1u);
}

TEST_F(Database, AnObjectBroughtBackByUndoKeepsItsIdAndPlace) {
    const AcDbObjectId line = AddLine(0);
    // Opened for read before the erase and kept open: after the undo it must still reach the line,
    // so the object comes back itself instead of a replacement.
    const TAcDbObjectPtr<AcDbLine> reading(line);
    db.beginUndoGroup();
    ASSERT_TRUE(acdbEntDel(line));
    db.endUndoGroup();
    EXPECT_FALSE(TAcDbObjectPtr<AcDbLine>(line));
    EXPECT_TRUE(db.undo());
    EXPECT_EQ(reading->end, AcGePoint3d(1, 1));
    db.beginUndoGroup();
    TAcDbObjectPtr<AcDbLine>(line, AcDb::kForWrite)->end = {50, 0};
    // The end goes to 50 and then to 55, and the start from 0 to 5. Both writes belong to one
    // step, so undo clears them together and redo ends at (55, 0).
    Move(line, 5);  // open for write a second time
    db.endUndoGroup();
    EXPECT_THAT(At(50), ElementsAre(line));
    EXPECT_TRUE(db.undo());
    EXPECT_THAT(At(50), IsEmpty());
    EXPECT_THAT(At(0), ElementsAre(line));
    EXPECT_TRUE(db.redo());
    EXPECT_EQ(TAcDbObjectPtr<AcDbLine>(line)->end, AcGePoint3d(55, 0));

    // An undone append leaves a dead id, which a later object does not take.
    db.beginUndoGroup();
    const AcDbObjectId added = AddLine(70);
    db.endUndoGroup();
    EXPECT_TRUE(db.undo());
    EXPECT_THAT(At(70), IsEmpty());
    const AcDbObjectId other = AddLine(70);
    EXPECT_NE(other, added);
    EXPECT_FALSE(TAcDbObjectPtr<AcDbLine>(added));
    // The new line dropped the undone append from redo, so the dead id cannot come back to life
    // beside it.
    EXPECT_FALSE(db.redo());
    EXPECT_EQ(db.getAcDbObjectId(other.handle()), other);
}

TEST(Fields, AnObjectMadeByNameComesBackFieldForField) {
    Tag tag;
    tag.style = Tag::Style::Boxed;
    tag.notes = {L"墙\"\n", L""};
    tag.outline = TGGePoly2D::FromNodes({{{1, 2, 30}, 0.5}, {{3, 4, 30}}}, false);
    tag.setColor(AcCmColor::fromRGB(1, 2, 3));

    // The class is found by its kDxfName and makes an empty object. All that is equal afterwards
    // has therefore come through the record.
    const auto loaded = CastOwned<Tag>(AcRxClass::find(L"TEST_TAG")->create());
    WriteFields(*loaded, ReadFields(tag));
    EXPECT_EQ(loaded->color(), tag.color());
    // The height survives in the record although the JSON below shows only x, y and bulge for each
    // node.
    EXPECT_EQ(loaded->outline[1].z, 30);
    EXPECT_FALSE(loaded->outline.IsClosed());
    // An enum is written as its number, quotes and control characters are escaped, and other
    // characters stay as they are. The empty string keeps its place in the list.
    EXPECT_THAT(ToJson(*loaded), HasSubstr(R"("style": 1, "notes": ["墙\"\u000a", ""])"));
    EXPECT_THAT(ToJson(*loaded), HasSubstr(R"("outline": [[1, 2, 0.5], [3, 4, 0]])"));
    EXPECT_TRUE(AcRxClass::find(L"SPLINE"));
}

// Each field is limited in its own way: count, small and style by their types, index and area by a
// range given with the field, length and where by the bound for reals.
class Gauge : public AcDbClass<Gauge, AcDbObject> {
public:
    static constexpr const wchar_t* kDxfName = L"TEST_GAUGE";

    void Fields(FieldVisitor& fields) override {
        // Reals without a range of their own must lie from -1000 to 1000, both ends included. area
        // brings its own range, so 1e6 is accepted there.
        fields.BoundReals(1000);
        fields("count", count);
        fields("small", small);
        fields("style", style);
        fields("index", index, 0, 9);
        fields("length", length);
        fields("where", where);
        fields("area", area, 0.0, 1e6);
    }
    int count = 1;
    std::uint8_t small = 1;
    Tag::Style style = Tag::Style::Plain;
    int index = 1;
    double length = 1;
    AcGePoint3d where;
    double area = 1;
};

// Values as a file gives them, each into a fresh object: whole numbers outside their type or range and reals beyond
// the bound refuse their field, which keeps its default and is named.
TEST(Fields, ValuesThatTheFieldCannotHoldAreRefusedByName) {
    using Single = FieldValue::Single;
    const std::pair<std::string, Single> cases[] = {
        {"count", std::int64_t(2147483647)},
        {"count", std::int64_t(-2147483648)},
        {"count", std::int64_t(2147483648)},
        {"count", std::int64_t(-2147483649)},
        {"count", 2147483648.0},
        {"count", -1e300},
        {"small", std::int64_t(255)},
        {"small", std::int64_t(256)},
        {"small", std::int64_t(-1)},
        {"style", std::int64_t(-2147483649)},
        {"index", std::int64_t(9)},
        {"index", std::int64_t(10)},
        {"length", -1000.0},
        {"length", 1000.5},
        {"length", std::int64_t(-1001)},
        {"where", AcGePoint3d(0, -1000, 0)},
        {"where", AcGePoint3d(0, 0, 1e308)},
        {"area", 1e6},
        {"area", -1.0},
        {"area", 2e6},
    };
    // Matched to the cases by position, so a case added above needs its answer at the same place
    // here.
    const bool expected[] = {true, true,  false, false, false, false, true,  false, false, false,
                             true, false, true,  false, false, true,  false, true,  false, false};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [name, value] = cases[i];
        SCOPED_TRACE(name + " " + std::to_string(i));
        Gauge gauge;
        FieldValue record = ReadFields(gauge);
        const auto field = std::ranges::find(record.children, name, &FieldValue::name);
        ASSERT_NE(field, record.children.end());
        // Only this field is replaced. The others keep the values just read from a default gauge,
        // so a refusal can name no field but this one.
        field->value = value;
        const FieldsLoaded loaded = WriteFields(gauge, record);
        EXPECT_EQ(loaded.IsWhole(), expected[i]);
        if (!expected[i]) {
            EXPECT_THAT(loaded.resetFields, ElementsAre(name));
            // The whole object must equal a new one: 256 for small is neither wrapped to 0 nor cut
            // to 255, and the other fields are untouched.
            EXPECT_EQ(ToJson(gauge), ToJson(Gauge()));
        }
    }
}

// What could not be read back does not get in: a new object with a value beyond its bound is not added, as an edit
// to such a value is taken back, and both are counted for the message at the command's end.
TEST(Fields, ADrawingRefusesANewOrChangedObjectThatCouldNotBeReadBack) {
    AcDbDatabase db;
    auto far = std::make_unique<Gauge>();
    far->where = AcGePoint3d(0, 1e9, 0);
    EXPECT_TRUE(db.addObject(std::move(far), db.namedObjectsDictionaryId()).isNull());
    // Reading the count also clears it, so the accepted object that follows is checked against 0.
    EXPECT_EQ(TakeRefusedEdits(db), 1);

    const AcDbObjectId id = db.addObject(std::make_unique<Gauge>(), db.namedObjectsDictionaryId());
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(TakeRefusedEdits(db), 0);
    TAcDbObjectPtr<Gauge>(id, AcDb::kForWrite)->length = 2000;
    // The write of 2000 is taken back when the pointer closes at the end of its statement, so the
    // length is 1 again.
    EXPECT_EQ(TAcDbObjectPtr<Gauge>(id)->length, 1);
    EXPECT_EQ(TakeRefusedEdits(db), 1);
}

}  // namespace

// The list of references that a count reads agrees with the references themselves through appends, changes of block,
// layer and visibility, erasing, undo, redo, a hand-over to another class and back, and an object still open for write.
TEST_F(Database, TheListOfReferencesFollowsEveryChange) {
    const std::vector<AcDbObjectId> blocks{db.addBlock(L"A"), db.addBlock(L"B")};
    const std::vector<AcDbObjectId> layers{db.layerZero(), db.ensureLayer(L"Wall")};
    // Collects what the database keeps in its list. Entries may arrive in several runs, so they
    // are copied out within the callback.
    const auto listed = [&](AcDbObjectId space = {}) {
        std::vector<std::tuple<AcDbObjectId, AcDbObjectId, AcDbObjectId, const AcRxClass*, bool>> entries;
        db.readBlockReferences(
            [&](std::span<const BlockReferenceEntry> run) {
                for (const BlockReferenceEntry& e : run)
                    entries.emplace_back(e.reference, e.block, e.layer, e.type, e.visible);
            },
            space);
        return entries;
    };
    // Builds the same entries the slow way, by opening each entity in drawing order. Comparing the
    // two therefore checks order as well as content.
    const auto opened = [&](AcDbObjectId space = {}) {
        std::vector<std::tuple<AcDbObjectId, AcDbObjectId, AcDbObjectId, const AcRxClass*, bool>> entries;
        for (const AcDbObjectId id : db.entities(space))
            if (const TAcDbObjectPtr<AcDbBlockReference> r(id); r)
                entries.emplace_back(id, r->blockTableRecord, r->layerId(), r->isA(), r->isVisible());
        return entries;
    };
    std::mt19937 random(11);
    for (int step = 0; step < 200; ++step) {
        db.beginUndoGroup();
        if (step % 5 == 0) AddLine(step);
        db.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(step, 0), blocks[random() % 2]));
        const auto all = db.entities();
        const AcDbObjectId picked = all[random() % all.size()];
        if (TAcDbObjectPtr<AcDbBlockReference> reference(picked, AcDb::kForWrite); reference) {
            switch (random() % 4) {
                case 0:
                    reference->blockTableRecord = blocks[random() % 2];
                    break;
                case 1:
                    reference->setLayer(layers[random() % 2]);
                    break;
                case 2:
                    reference->setVisible(!reference->isVisible());
                    break;
                default:
                    // The object becomes a line under the same id, so its entry must leave the
                    // list. The branch below turns picked lines back into references to A, and the
                    // entry must return at its old place.
                    EXPECT_TRUE(reference->handOverTo(std::make_unique<AcDbLine>()));
            }
        } else if (TAcDbObjectPtr<AcDbLine> line(picked, AcDb::kForWrite); line) {
            EXPECT_TRUE(line->handOverTo(std::make_unique<AcDbBlockReference>(AcGePoint3d(), blocks[0])));
        }
        // Both pointers above are closed by now, so the entity that was just changed may also be
        // the one erased.
        if (step % 3 == 0) acdbEntDel(all[random() % all.size()]);
        db.endUndoGroup();
        if (step % 4 == 3) db.undo();
        ASSERT_EQ(listed(), opened()) << "step " << step;
    }
    while (db.undo()) {
    }
    EXPECT_THAT(listed(), IsEmpty());
    while (db.redo()) {
    }
    // Step 199 was undone, as 199 % 4 is 3, so redo runs past the state at the end of the loop.
    // The two views are compared with each other and not with a saved state.
    EXPECT_EQ(listed(), opened());
    // The bound may be larger than the number of references, but never smaller.
    EXPECT_GE(db.blockReferenceBound(), listed().size());

    // A reference open for write is read as it is now; one inside a block is in that block's list only.
    const AcDbObjectId inside = db.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(), blocks[1]), blocks[0]);
    EXPECT_EQ(listed(blocks[0]), opened(blocks[0]));
    EXPECT_EQ(listed(blocks[0]).size(), 1u);
    const TAcDbObjectPtr<AcDbBlockReference> open(inside, AcDb::kForWrite);
    open->setLayer(layers[1]);
    EXPECT_EQ(std::get<2>(listed(blocks[0]).front()), layers[1]);
    // The open reference lies inside block A, so model space must read as before.
    EXPECT_EQ(listed(), opened());
}

// A file's references get their links only once every object is read: the list is made when loading ends.
TEST(DatabaseLoading, TheListOfReferencesIsMadeWhenLoadingEnds) {
    AcDbDatabase drawing;
    drawing.beginLoading();
    const AcDbObjectId block = drawing.addBlock(L"B");
    const AcDbObjectId reference = drawing.append(std::make_unique<AcDbBlockReference>());
    // The reference was appended without a block and gets its link through a pointer not opened
    // for write, so the entry is right only if endLoading reads the reference again.
    TAcDbObjectPtr<AcDbBlockReference>(reference)->blockTableRecord = block;
    drawing.endLoading();
    std::vector<std::pair<AcDbObjectId, AcDbObjectId>> listed;
    drawing.readBlockReferences([&](std::span<const BlockReferenceEntry> run) {
        for (const BlockReferenceEntry& e : run)
            listed.emplace_back(e.reference, e.block);
    });
    EXPECT_THAT(listed, ElementsAre(std::pair(reference, block)));
}
