// Centre lines on "TDOTE" that coincide, lie in one another or overlap along one line become one.
#include <cmath>
#include <vector>

#include "host/db/curves.h"
#include "host/db/object_ptr.h"
#include "host/editor/selection_filter.h"
#include "host/geometry/box_tree.h"
#include "module/convert/cleanup.h"
#include "module/convert/plan_geometry.h"
#include "package/entities/entity_base.h"
#include "package/services/pick_sets.h"

using namespace plan_geometry;

namespace {

enum PointOnLine { kOff = 0, kOnStart = 1, kOnEnd = 2, kBetween = 3, kBeyond = 4 };

struct LineDupEntry {
    AcDbObjectId entity;
    Pt s, e;
    bool merged = false;
};

PointOnLine Relation(const Pt& p, const LineDupEntry& line) {
    const double tolerance = KyvGeLib::_DIST_SNAP;
    if (LineDistance(p, line.s, line.e) > tolerance) return kOff;
    if (Dist(p, line.s) <= tolerance) return kOnStart;
    if (Dist(p, line.e) <= tolerance) return kOnEnd;
    const double t = FootParameter(p, line.s, line.e);
    return t > 0 && t < 1 ? kBetween : kBeyond;
}

bool Parallel(const LineDupEntry& a, const LineDupEntry& b) {
    const AcGeVector3d u = (a.s - a.e).normal();
    const AcGeVector3d v = (b.s - b.e).normal();
    const double angle = std::acos(std::clamp(u.dotProduct(v), -1.0, 1.0));
    return angle < KyvGeLib::_angSnap || std::abs(kPi - angle) < KyvGeLib::_angSnap;
}

// Moves the end of `line` nearer to `point` onto it, when the point lies on the line beyond its ends.
void ReachOut(LineDupEntry& line, const Pt& point) {
    if (Relation(Foot(point, line.s, line.e), line) != kBeyond) return;
    if (Dist(line.s, point) < Dist(line.e, point))
        line.s = point;
    else
        line.e = point;
}

// Reduces j into i where they coincide, lie in one another or overlap.
void Merge(LineDupEntry& i, LineDupEntry& j) {
    const PointOnLine start = Relation(j.s, i);
    const PointOnLine end = Relation(j.e, i);
    if ((start == kOnStart && end == kOnEnd) || (start == kOnEnd && end == kOnStart)) {
        j.merged = true;
    } else if (start != kBetween && end != kBetween) {
        if (Relation(i.s, j) == kBetween && Relation(i.e, j) == kBetween) {
            // i lies inside j: the survivor keeps j's geometry and widths under i's place in the list.
            i.s = j.s;
            i.e = j.e;
            std::swap(i.entity, j.entity);
            j.merged = true;
        }
    } else if (end == kBetween) {
        j.merged = true;
        ReachOut(i, j.s);
    } else {
        j.merged = true;
        ReachOut(i, j.e);
    }
}

}  // namespace

void MergeDuplicateCentreLines() {
    const TPickEntSet lines = BaseFilter(KyvExport::GetEntByDxf(L"LINE"), TRBList::Layer(kCentreLayer));
    std::vector<LineDupEntry> entries;
    for (const AcDbLine* line : EntitiesOf<AcDbLine>(lines.Ids())) {
        LineDupEntry entry{line->objectId(), Flat(line->start), Flat(line->end)};
        if (Dist(entry.s, entry.e) < KyvGeLib::_DIST_SNAP)
            acdbEntDel(entry.entity);
        else
            entries.push_back(entry);
    }
    // Only lines whose extents meet can coincide or overlap: each line asks the index, again after it has grown.
    std::vector<BoxTree::Item> boxes;
    for (std::size_t k = 0; k < entries.size(); ++k)
        boxes.push_back({AcDbExtents(entries[k].s, entries[k].e), k});
    const BoxTree tree(boxes);
    std::vector<BoxTree::Key> near;
    for (LineDupEntry& i : entries) {
        for (bool grew = true; grew && !i.merged;) {
            grew = false;
            const Pt s0 = i.s, e0 = i.e;
            near.clear();
            tree.Query(AcDbExtents(i.s, i.e).Grown(KyvGeLib::_DIST_SNAP), near);
            std::ranges::sort(near);
            for (const BoxTree::Key k : near) {
                LineDupEntry& j = entries[k];
                if (&i == &j || j.merged || !Parallel(i, j)) continue;
                Merge(i, j);
            }
            grew = !Same(s0, i.s) || !Same(e0, i.e);
        }
    }
    for (const LineDupEntry& entry : entries) {
        if (entry.merged) {
            acdbEntDel(entry.entity);
        } else if (TAcDbObjectPtr<AcDbLine> line(entry.entity, AcDb::kForWrite); line) {
            if (!Same(Flat(line->start), entry.s) || !Same(Flat(line->end), entry.e)) {
                line->start = entry.s;
                line->end = entry.e;
            }
        }
    }
}
