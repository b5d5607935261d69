#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/typed_value.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/entity_base.h"
#include "package/entities/openings/style_block.h"
#include "package/library/archive.h"
#include "support/script.h"

namespace {

// A window 1500 wide in a wall that runs up the sheet.
const std::string kWindow = "TWALL|0,0|0,6000|||TOpening|:click 32843|:set 1090 1500|:click 32817|50,3000||";
const std::string kPlanPrototype = kWindow + "TOpTem|120,3000|";

TEST(Prototypes, APlanPrototypeLiesAlongXAndBecomesAStyleThatStretches) {
    const Desk desk;
    const Drawing d = desk.Play(kPlanPrototype + "LINE|-750,2880|750,3120||:dump prototype.json|TWin2Lib|:click 1|" +
                                "TWALL|2000,0|8000,0|||TOpening|:set 1090 3000|:click 1095|:choose 31001 全部|" +
                                ":choose 31002 新名字|:click 1|5000,50||TOpTem|5000,120");
    const Drawing prototype = desk.Dump("prototype.json");
    EXPECT_THAT(prototype.OfType("POINT"), ElementsAre(IsAt(0, 3000)));
    EXPECT_THAT(prototype.entities, Contains(With("color", 7))) << "the wall";
    // The prototype of the new window shows what its style draws.
    EXPECT_THAT(d.OfType("LINE"), Contains(AllOf(HasEndAt(3500, -120), HasEndAt(6500, 120))));
}

// A straight stretch of a wide line as drawn: how long, and how wide.
struct Stroke {
    double length = 0;
    double width = 0;

    friend void PrintTo(const Stroke& stroke, std::ostream* out) {
        *out << stroke.length << " long, " << stroke.width << " wide";
    }
};

MATCHER_P2(IsStroke, length, width, "") {
    return std::abs(arg.length - length) < 0.5 && std::abs(arg.width - width) < 0.5;
}

AcGeVector3d Side(const Path& path, std::size_t i) {
    return path[(i + 1) % path.size()].point - path[i].point;
}

bool IsRectangle(const Path& path) {
    return path.size() == 4 && (Side(path, 0) + Side(path, 2)).Length2d() < 1e-6 &&
           std::abs(Side(path, 0).dotProduct(Side(path, 1))) <
               1e-6 * Side(path, 0).Length2d() * Side(path, 1).Length2d();
}

// The wide lines that the polylines of the saved drawing's blocks draw in plan, a segment at a time.
std::vector<Stroke> StrokesOfBlockPolylines(const Desk& desk, const std::string& file) {
    AcDbDatabase saved;
    EXPECT_FALSE(ReadDxfFile(saved, CString::FromUtf8(desk.File(file))));
    std::vector<Primitive> drawn;
    DrawSink sink({}, [&drawn](const Primitive& primitive) { drawn.push_back(primitive); });
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(saved.entities()))
        sink.Entity(*entity);
    std::vector<Stroke> strokes;
    for (const Primitive& primitive : drawn) {
        const TAcDbObjectPtr<AcDbFlatPolyline> polyline(primitive.source);
        if (!polyline || polyline->ownerId() == saved.modelSpaceId()) continue;
        const Path& path = primitive.path;
        if (primitive.kind == Primitive::Kind::Path && primitive.width > 0)
            for (std::size_t i = 0; i + (primitive.closed ? 0 : 1) < path.size(); ++i)
                strokes.push_back({Side(path, i).Length2d(), primitive.width});
        // A segment filled on its own counts only with square ends.
        if (primitive.kind == Primitive::Kind::Fill && IsRectangle(path)) {
            const auto [width, length] = std::minmax(Side(path, 0).Length2d(), Side(path, 1).Length2d());
            strokes.push_back({length, width});
        }
    }
    return strokes;
}

// After TWin2Lib: a window of the prototype's size with the new style, in a new drawing.
const std::string kWindowOfNewStyle =
    "NEW|TWALL|2000,0|8000,0|||TOpening|:click 32843|:set 1090 1500|:click 1095|"
    ":choose 31001 全部|:choose 31002 新名字|:click 1|:click 32817|5000,50||";

TEST(Prototypes, EachSegmentOfAWideLineKeepsItsWidthInTheStyle) {
    const Desk desk;
    // The prototype of a window 1500 wide in a wall 240 thick, with a line 24 wide along it and then across it.
    desk.Play(kPlanPrototype + "PLINE|-600,2900|W|24|600,2900|600,3100||TWin2Lib|:click 1|" + kWindowOfNewStyle +
              "SAVEAS|:file window.dxf|TOpTem|5000,120|:dump again.json");
    EXPECT_THAT(StrokesOfBlockPolylines(desk, "window.dxf"),
                UnorderedElementsAre(IsStroke(1200, 24), IsStroke(200, 24)));

    // The prototype of the new window shows each segment as wide again.
    std::vector<std::vector<Json>> wide;
    for (const Json& line : desk.Dump("again.json").OfType("LWPOLYLINE"))
        if (line["vertices"][0]["startWidth"].Number() > 0) wide.push_back(line["vertices"].Items());
    const auto at = [](double x, double y) { return AllOf(With("x", x), With("y", y), With("startWidth", 24)); };
    EXPECT_THAT(wide, UnorderedElementsAre(ElementsAre(at(4400, -100), at(5600, -100)),
                                           ElementsAre(at(5600, -100), at(5600, 100))));
}

TEST(Prototypes, ASlantingSegmentIsAsWideAsTheOthers) {
    const Desk desk;
    desk.Play(kPlanPrototype + "PLINE|-600,2900|W|24|600,2900|600,3100|C|TWin2Lib|:click 1|" + kWindowOfNewStyle +
              "SAVEAS|:file window.dxf");
    EXPECT_THAT(StrokesOfBlockPolylines(desk, "window.dxf"),
                UnorderedElementsAre(IsStroke(1200, 24), IsStroke(200, 24), IsStroke(std::hypot(1200, 200), 24)));
}

TEST(Prototypes, ASolidPrototypeOffersItsOwnOrTheInsertedSize) {
    const std::string start = kWindow + "TOpening|:set 1090 1200|50,1000||VPOINT|1,-1,1|TOpTem|L|";
    const Drawing d = Play(start + "N|TWin2Lib|||:get 31003|:click 1");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("门窗宽度<1200>"), HasSubstr("[31003] 新名字")));
    EXPECT_THAT(d.Openings(), SizeIs(2)) << "the first drawing is current again";
    EXPECT_THAT(Play(start + "Y|TWin2Lib|:esc").transcript, AllOf(HasSubstr("门窗宽度"), Not(HasSubstr("<1200>"))));
}

// What the first entry of a plan library holds, in the unit opening.
struct PlanEntry {
    double thicknessSwitch = -1;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segments;  // lines, and polylines of one segment
    std::vector<double> arcRadii;
    int bulges = 0;
    AcDbExtents box;  // but for the key point
};

PlanEntry ReadPlanEntry(const Desk& desk, const std::string& library) {
    PlanEntry read;
    const LibraryArchive archive(CString::FromUtf8(desk.HomeFile("DWB/" + library + ".DWB")));
    const std::string* bytes = archive.Find(L"00000001");
    AcDbDatabase entry;
    if (!bytes || ReadDxf(entry, *bytes)) return read;
    DrawSink sink({}, [&read](const Primitive& primitive) { read.box.addExt(primitive.extents()); });
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(entry.entities())) {
        if (const auto* key = AcDbPoint::cast(entity)) {
            if (const std::vector<TypedValue>* values = key->xData(kStyleApplication); values && !values->empty())
                read.thicknessSwitch = values->front().asReal();
            continue;
        }
        sink.Entity(*entity);
        if (const auto* line = AcDbLine::cast(entity)) read.segments.emplace_back(line->start, line->end);
        if (const auto* arc = AcDbArc::cast(entity)) read.arcRadii.push_back(arc->radius);
        if (const auto* polyline = AcDbFlatPolyline::cast(entity)) {
            const std::vector<PolylineVertex>& v = polyline->vertices;
            read.bulges += static_cast<int>(std::ranges::count_if(v, [](const auto& p) { return p.bulge != 0; }));
            if (v.size() == 2 && !polyline->closed)
                read.segments.emplace_back(AcGePoint3d(v[0].x, v[0].y, 0), AcGePoint3d(v[1].x, v[1].y, 0));
        }
    }
    return read;
}

MATCHER_P4(RunsFrom, x1, y1, x2, y2, "") {
    const auto near = [](const AcGePoint3d& p, double x, double y) {
        return std::abs(p.x - x) < 1e-6 && std::abs(p.y - y) < 1e-6;
    };
    return near(arg.first, x1, y1) && near(arg.second, x2, y2);
}

// A line across the wall and an arc drawn in the prototype of an opening of 240 wall. A window's style is the unit
// opening along and the wall across, which arcs do not survive; a door's is scaled by its width alone.
TEST(Prototypes, APlanEntryIsTheUnitOpeningAcrossTheWallForWindowsOnly) {
    struct Case {
        const char* kindButton;
        int width;
        const char* library;
        double thicknessSwitch;
        double lineEnd;  // across
        bool arcsKept;
    };
    for (const Case& c :
         {Case{"32842", 1000, "U_DorLib2D", 0.0, 0.12, true}, Case{"32843", 1500, "U_WinLib2D", 1.0, 0.5, false}}) {
        const Desk desk;
        const std::string half = std::to_string(c.width / 2);
        desk.Play("TWALL|0,0|0,6000|||TOpening|:click " + std::string(c.kindButton) + "|:set 1090 " +
                  std::to_string(c.width) + "|:click 32817|50,3000||TOpTem|120,3000|LINE|-" + half + ",2880|" + half +
                  ",3120||ARC|-300,3000|0,3100|300,3000|TWin2Lib|:click 1");
        const PlanEntry entry = ReadPlanEntry(desk, c.library);
        EXPECT_EQ(entry.thicknessSwitch, c.thicknessSwitch) << c.library;
        EXPECT_THAT(entry.segments, Contains(RunsFrom(-0.5, -c.lineEnd, 0.5, c.lineEnd))) << c.library;
        if (c.arcsKept)
            EXPECT_THAT(entry.arcRadii, Contains(testing::DoubleNear(0.5, 1e-9))) << c.library;
        else
            EXPECT_THAT(std::pair(entry.arcRadii.size(), entry.bulges), std::pair(0U, 0)) << c.library;
        // The wall beside the opening is not taken.
        EXPECT_GE(entry.box.minPoint().x, -0.5 - 1e-6) << c.library;
        EXPECT_LE(entry.box.maxPoint().x, 0.5 + 1e-6) << c.library;
    }
}

// The boundary outline that the key point of the first solid entry names; null when it names none.
std::optional<CString> StoredOutlineLayer(const Desk& desk) {
    const LibraryArchive archive(CString::FromUtf8(desk.HomeFile("DWB/U_WDLib3D.DWB")));
    const std::string* bytes = archive.Find(L"00000001");
    if (!bytes) return CString(L"no entry");
    AcDbDatabase entry;
    if (ReadDxf(entry, *bytes)) return CString(L"unreadable");
    for (const AcDbPoint* key : EntitiesOf<AcDbPoint>(entry.entities())) {
        const std::vector<TypedValue>* values = key->xData(kStyleApplication);
        if (!values || values->size() < 3) return std::nullopt;
        const TAcDbObjectPtr<AcDbEntity> outline((*values)[2].asId());
        return outline ? outline->layer() : CString(L"lost");
    }
    return CString(L"no key");
}

TEST(Prototypes, ASolidEntryNamesItsOutlineOnlyWhenThereIsExactlyOne) {
    const std::string square = "PLINE|-400,-400|400,-400|400,400|-400,400|";
    const std::vector<std::pair<std::string, bool>> cases{
        {"", false},
        {"CIRCLE|0,0|300|", true},
        {square + "C|", true},
        {square + "|", false},  // open
        {"CIRCLE|0,0|300|" + square + "C|", false},
    };
    for (const auto& [outlines, named] : cases) {
        const Desk desk;
        desk.Play(kWindow + "VPOINT|1,-1,1|TOpTem|L|Y|CLAYER|_KYV_BOUNDARY|" + outlines +
                  "CLAYER|0|TWin2Lib|||:click 1");
        const std::optional<CString> layer = StoredOutlineLayer(desk);
        if (named)
            EXPECT_EQ(layer.value_or(L"none").Utf8(), "_KYV_BOUNDARY") << outlines;
        else
            EXPECT_EQ(layer, std::nullopt) << outlines << layer.value_or(L"").Utf8();
    }
}

TEST(Prototypes, ASecondPrototypeOfOneKindIsRefused) {
    const Desk desk;
    const Drawing d = desk.Play(kWindow + "SAVEAS|:file plan.dxf|TOpTem|120,3000|OPEN|:file plan.dxf|TOpTem|120,3000");
    EXPECT_THAT(d.transcript, HasSubstr("已经有一个门窗原型正在制作!"));
    EXPECT_THAT(d.Openings(), SizeIs(1));
}

TEST(Prototypes, AnOrdinaryDrawingIsNeitherAddedNorClosed) {
    const Drawing d = Play(kWindow + "TWin2Lib|TOpXTem");
    EXPECT_THAT(d.transcript, HasSubstr("门窗原型环境被破坏"));
    EXPECT_THAT(d.Openings(), SizeIs(1));
}

}  // namespace
