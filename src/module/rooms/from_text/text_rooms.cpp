/*
 * Turns closed outlines and the texts standing in them into room entities. EnclosedRegions finds
 * the areas among the border curves and widens them by niches; MakeRoomsFromTexts then gives each
 * text the smallest area round its centre, cuts out the islands and adds the rooms to model space.
 * Box trees only narrow down the candidates, and exact tests on the outlines decide. Regions are
 * referred to by address throughout, so their list must not change while rooms are being made.
 */
#include "module/rooms/from_text/text_rooms.h"

#include <algorithm>
#include <map>
#include <set>

#include "host/db/text.h"
#include "host/geometry/arrangement.h"
#include "host/geometry/boolean.h"
#include "host/geometry/relation.h"
#include "module/rooms/from_text/text_dlgs.h"
#include "module/rooms/new_room.h"
#include "module/rooms/room_names.h"
#include "module/rooms/room_options.h"
#include "package/entities/annotation/text.h"

namespace {

constexpr int kRed = 1;
// An outline of 1000 takes holes of at most 999, so a region never becomes a hole in itself or in
// an equal one.
constexpr double kLeastHoleMargin = 1;  // square drawing units by which a hole is smaller than its room

// Sorting makes results independent of the order in which the tree answers, which matters for ties
// and for repeated unions.
std::vector<BoxTree::Key> InOrder(std::vector<BoxTree::Key> keys) {
    std::ranges::sort(keys);
    return keys;
}

// Compares the corners exactly, without tolerance. Empty texts never count as repeats.
bool Repeats(const RoomText& text, const RoomText& earlier) {
    return !text.contents.IsEmpty() && text.contents == earlier.contents &&
           text.extents.minPoint() == earlier.extents.minPoint() &&
           text.extents.maxPoint() == earlier.extents.maxPoint();
}

// Where the vertices of the other outline and the middles of its arcs lie.
std::set<PointRelation> RelationsTo(const TGGePoly2D& outline, const TGGePoly2D& other) {
    std::set<PointRelation> found;
    for (const TGGeCurveSegment& segment : other.Segments()) {
        found.insert(GetPointPolyRelation(segment.StartPoint(), outline));
        // An arc can bulge across the outline while both its ends lie on one side, so its middle
        // is tested as well.
        if (!segment.IsLine()) found.insert(GetPointPolyRelation(segment.MidPoint(), outline));
    }
    return found;
}

// One vertex on the edge is enough to fail, and so is an outline without segments, as its set of
// relations is empty.
bool IsPolyStrictlyInside(const TGGePoly2D& outline, const TGGePoly2D& inner) {
    return RelationsTo(outline, inner) == std::set{kInside};
}

// True if some points lie outside and others inside or on the edge. A niche wholly outside gives
// only kOutside, and one wholly inside doesn't give it at all.
bool ReachesOut(const TGGePoly2D& region, const TGGePoly2D& niche) {
    const std::set<PointRelation> found = RelationsTo(region, niche);
    return found.contains(kOutside) && found.size() > 1;
}

// Keeps a reference to the regions, so they must outlive it; the keys of its tree are positions in
// that list.
class RegionIndex {
public:
    explicit RegionIndex(const std::vector<TGGePoly2D>& regions) : regions_(regions), index_(IndexOutlines(regions)) {}

    // Null if the point is in no region or just on an edge. Of nested regions of 40 and 12 round
    // the point, the one of 12 wins; among equal areas the first in the list stays.
    const TGGePoly2D* SmallestRound(const AcGePoint3d& point) const {
        const TGGePoly2D* best = nullptr;
        for (const auto key : InOrder(index_.Query({point, point}))) {
            const TGGePoly2D& region = regions_[key];
            if (GetPointPolyRelation(point, region) != kInside) continue;
            if (!best || region.Area() < best->Area() - KyvGeLib::g_fZero) best = &region;
        }
        return best;
    }

    // The walls of an island and the room within them make one hole.
    std::vector<TGGePoly2D> HolesOf(const TGGePoly2D& outline) const {
        std::vector<TGGeRegion2D> inner;
        for (const auto key : InOrder(index_.Query(outline.GetExtend()))) {
            const TGGePoly2D& region = regions_[key];
            // The cheap area test comes first and spares most vertex tests.
            if (region.Area() <= outline.Area() - kLeastHoleMargin && IsPolyStrictlyInside(outline, region))
                inner.emplace_back(region);
        }
        std::vector<TGGePoly2D> holes;
        // Nested regions melt together in the union, and only the outer outline of each island is
        // kept.
        for (const TGGeRegion2D& island : KyvSubExport::Union(inner))
            holes.push_back(island.outline);
        return holes;
    }

private:
    const std::vector<TGGePoly2D>& regions_;
    BoxTree index_;
};

void MakeRoomFromText(const RoomText& text, const TGGeRegion2D& floor, bool red) {
    // Lies at the middle of the text's width and one text height below its insertion point:
    // inserted at y 1000 and 300 high, it gives y 700.
    const AcGePoint3d belowText(text.extents.Center().x, text.insertion.y - text.extents.Height());
    std::unique_ptr<TDbSpace> room = NewRoom(text.name, kAreaRoom, belowText);
    room->secondName = text.secondLine;
    room->SetPathPoly(floor.outline);
    room->SetHoles(floor.holes);
    // Goes before the switches of this command, so that those have the last word.
    TakeRoomOptions(*room);
    room->SetDimNameAndCode(g_bTextDimName, g_bTextDimCode);
    room->SetShowOutline(g_bShowSpaceOutline);
    room->SetDimArea(g_bTextDimArea);
    room->SetDimUnit(g_bTextDimUnit);
    if (red) room->setColorIndex(kRed);
    AddToMSpace(std::move(room));
    if (g_bEraseText) acdbEntDel(text.id);
}

// The resize guarantees two lines: a single line gets an empty second one, and lines from the
// third on are left out of the names but stay in the contents. The values follow the order of the
// fields in RoomText.
RoomText FromParagraphs(const CString& contents, const CString& plain, const AcGePoint3d& insertion) {
    std::vector<CString> lines = ParseLines(plain);
    lines.resize(2);
    return {{}, contents, lines[0], lines[1], {}, insertion};
}

}  // namespace

BoxTree IndexOutlines(const std::vector<TGGePoly2D>& outlines) {
    std::vector<BoxTree::Item> items;
    for (const TGGePoly2D& outline : outlines)
        items.push_back({outline.GetExtend(), items.size()});
    return BoxTree(items);
}

std::optional<RoomText> ReadRoomText(const AcDbEntity& entity) {
    RoomText read;
    if (const auto* line = AcDbText::cast(&entity))
        read = FromParagraphs(line->textString, line->textString, line->position);
    else if (const auto* paragraphs = AcDbMText::cast(&entity))
        read = FromParagraphs(paragraphs->contents, paragraphs->text(), paragraphs->location);
    else if (const auto* text = TDbText::cast(&entity))
        read = FromParagraphs(text->GetText(), text->GetText(), text->GetLocation());
    else
        return std::nullopt;
    read.id = entity.objectId();
    read.extents = entity.geomExtents();
    // A text without extents has no centre by which to find its region, so it is treated as no
    // text.
    return read.extents.IsEmpty() ? std::nullopt : std::optional(read);
}

// The first of equal texts survives, so the order of the list decides which entity stays in the
// drawing.
void EraseDuplicateTexts(std::vector<RoomText>& texts) {
    std::vector<RoomText> kept;
    BoxTree index;
    for (const RoomText& text : texts) {
        if (std::ranges::any_of(index.Query(text.extents), [&](auto key) { return Repeats(text, kept[key]); })) {
            acdbEntDel(text.id);
            continue;
        }
        // The key is the position that the text is about to take in the kept list, so this must
        // come before the push_back.
        index.Insert(text.extents, kept.size());
        kept.push_back(text);
    }
    texts = std::move(kept);
}

std::vector<TGGePoly2D> EnclosedRegions(const std::vector<TGGeCurveSegment>& curves,
                                        const std::vector<TGGePoly2D>& niches) {
    std::vector<TGGePoly2D> regions = GetAllPolyFromCurves(curves);
    const BoxTree index = IndexOutlines(niches);
    for (TGGePoly2D& region : regions) {
        // The box is grown so that a niche that only touches the region is found too. It is taken
        // once, before any widening, whereas the test below sees the region as widened so far.
        for (const auto key : InOrder(index.Query(region.GetExtend().Grown(KyvGeLib::_DIST_SNAP)))) {
            if (!ReachesOut(region, niches[key])) continue;
            // A union in several pieces isn't taken, and the region stays as it was.
            if (const auto united = KyvSubExport::Union(region, niches[key]); united.size() == 1) region = united[0];
        }
        region.Compress();
    }
    return regions;
}

std::vector<TGGePoly2D> MakeRoomsFromTexts(const std::vector<RoomText>& texts, const std::vector<TGGePoly2D>& regions) {
    const RegionIndex index(regions);
    // Names are compared without case, so "Hall" and "HALL" in one region make one room.
    std::map<const TGGePoly2D*, std::set<CString, LessNoCase>> namesIn;
    std::vector<std::pair<const RoomText*, const TGGePoly2D*>> named;
    // All names are collected before the first room is made, because its colour depends on how
    // many names its region has in the end.
    for (const RoomText& text : texts) {
        const TGGePoly2D* region = index.SmallestRound(text.extents.Center());
        if (region && namesIn[region].insert(text.contents).second) named.emplace_back(&text, region);
    }

    std::vector<TGGePoly2D> created;
    for (const auto& [text, region] : named) {
        MakeRoomFromText(*text, {*region, index.HolesOf(*region)}, namesIn[region].size() > 1);
        created.push_back(*region);
    }
    // Each region in the map has at least one room, so a surplus means a shared one: three rooms
    // in two regions bring the warning.
    if (named.size() > namesIn.size()) MessageBox(L"有轮廓重合的房间对象，请检查！", L"Varnel软件", MB_ICONEXCLAMATION);
    return created;
}
