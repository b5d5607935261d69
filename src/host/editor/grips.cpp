#include "host/editor/grips.h"

#include <optional>

#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "host/editor/selection.h"
#include "host/editor/view.h"

namespace {

using Kind = Answer::Kind;

// The grip being dragged, shown hot.
std::optional<AcGePoint3d> g_hot;

// The grips of one selected object that lie on the picked one: they move together, as do those of other objects.
struct GripTarget {
    AcDbObjectId id;
    std::vector<int> indices;
};

template <class Visit>
void ForEachGrip(const SelectionSet& selection, const Visit& visit) {
    for (const AcDbObjectId id : selection) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity) continue;
        const std::vector<AcGePoint3d> grips = entity->getGripPoints();
        for (int i = 0; i < std::ssize(grips); ++i)
            visit(*entity, i, grips[i]);
    }
}

double GripReach() {
    return CurrentFrontEnd().IsScripted() ? PickBoxRadius() : kGripPixels * PixelSize();
}

// The nearest grip within reach of the click.
std::optional<AcGePoint3d> GripAt(const SelectionSet& selection, const AcGePoint3d& click) {
    std::optional<AcGePoint3d> nearest;
    double best = GripReach();
    ForEachGrip(selection, [&](const AcDbEntity&, int, const AcGePoint3d& grip) {
        const double distance = grip.Distance2d(click);
        if (distance > best) return;
        best = distance;
        nearest = grip;
    });
    return nearest;
}

std::vector<GripTarget> TargetsAt(const SelectionSet& selection, const AcGePoint3d& hot) {
    std::vector<GripTarget> targets;
    ForEachGrip(selection, [&](const AcDbEntity& entity, int index, const AcGePoint3d& grip) {
        if (!grip.isEqualTo(hot)) return;
        if (targets.empty() || targets.back().id != entity.objectId()) targets.push_back({entity.objectId(), {}});
        targets.back().indices.push_back(index);
    });
    return targets;
}

// Objects on locked layers keep their grips still.
std::vector<GripTarget> Unlocked(std::vector<GripTarget> targets) {
    const auto locked = std::erase_if(targets, [](const GripTarget& target) {
        const TAcDbObjectPtr<AcDbEntity> entity(target.id);
        return !entity || entity->isOnLockedLayer();
    });
    if (locked > 0) acutPrintf(L"\n%d 个对象在锁定的图层上。\n", static_cast<int>(locked));
    return targets;
}

// What the objects would look like with their grips moved. As a click there would, one that refuses keeps them all
// where they are, and none is shown moved.
std::vector<std::shared_ptr<const AcDbEntity>> Previews(const std::vector<GripTarget>& targets,
                                                        const AcGeVector3d& offset) {
    std::vector<std::shared_ptr<const AcDbEntity>> previews;
    for (const GripTarget& target : targets) {
        const TAcDbObjectPtr<AcDbEntity> entity(target.id);
        if (!entity || !entity->acceptsGripMove(target.indices, offset)) return {};
        std::shared_ptr<AcDbEntity> moved = CastOwned<AcDbEntity>(entity->clone());
        if (moved && moved->moveGripPointsAt(target.indices, offset)) previews.push_back(std::move(moved));
    }
    return previews;
}

// Objects whose grips lie together move together or not at all: a corner that one of two walls refuses stays whole.
void MoveGrips(const std::vector<GripTarget>& targets, const AcGeVector3d& offset) {
    // All are opened first, so that what follows their changes sees them moved together.
    std::vector<TAcDbObjectPtr<AcDbEntity>> opened;
    std::vector<std::unique_ptr<AcDbObject>> before;
    for (const GripTarget& target : targets) {
        opened.emplace_back(target.id, AcDb::kForWrite);
        before.push_back(opened.back() ? opened.back()->clone() : nullptr);
    }
    int refused = 0;
    for (size_t i = 0; i < targets.size(); ++i)
        if (!opened[i] || !opened[i]->moveGripPointsAt(targets[i].indices, offset)) ++refused;
    if (refused == 0) return;
    for (size_t i = 0; i < targets.size(); ++i)
        if (opened[i] && before[i]) opened[i]->copyFrom(before[i].get());
    acutPrintf(L"\n%d 个对象无法拉伸到该点。\n", refused);
}

// Asks where the hot grip goes, with the objects shown there; none after Esc or Enter.
std::optional<AcGePoint3d> AskStretchPoint(const std::vector<GripTarget>& targets, const AcGePoint3d& hot) {
    Reader reader(
        {.prompt = L"\n** 拉伸 **\n指定拉伸点: ", .cursor = Overlay::Cursor::Crosshair, .base = hot, .ortho = true});
    reader.request.onMove = [&](const AcGePoint3d& point) {
        reader.overlay.previews = Previews(targets, point - hot);
        reader.overlay.vectors = {{hot, point}};
    };
    reader.TrackPointer();
    reader.request.onMove(reader.overlay.point);
    LastPoint() = hot;
    while (true) {
        const Answer answer = reader.Read();
        if (answer.kind == Kind::Cancel || answer.kind == Kind::Enter) return std::nullopt;
        if (answer.kind == Kind::Point) return answer.point;
        if (const auto distance = ParseNumber(answer.text))
            if (const auto point = reader.PointAtDistance(*distance)) return point;
        reader.Refuse(L"需要点。");
    }
}

}  // namespace

std::vector<GripMark> ShownGrips(const AcApDocument& document) {
    std::vector<GripMark> marks;
    if (document.pickFirst.size() > kMostObjectsWithGrips || document.database() != acdbCurDwg()) return marks;
    ForEachGrip(document.pickFirst, [&](const AcDbEntity&, int, const AcGePoint3d& grip) {
        marks.push_back({grip, g_hot && grip.isEqualTo(*g_hot)});
    });
    return marks;
}

bool EditGripAt(const Answer& click) {
    if (!curDoc() || click.shift) return false;
    const SelectionSet selection = curDoc()->pickFirst;
    if (selection.empty() || selection.size() > kMostObjectsWithGrips) return false;
    const std::optional<AcGePoint3d> hot = GripAt(selection, click.point);
    if (!hot) return false;
    const std::vector<GripTarget> targets = Unlocked(TargetsAt(selection, *hot));
    if (targets.empty()) return true;
    g_hot = hot;
    RunAsCommand(L"GRIP_STRETCH", [&] {
        if (const auto to = AskStretchPoint(targets, *hot)) MoveGrips(targets, *to - *hot);
    });
    g_hot.reset();
    curDoc()->pickFirst = selection;
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
    return true;
}
