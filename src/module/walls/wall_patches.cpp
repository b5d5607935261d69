// Adding patches to walls, and linking them anew.
#include "module/app/wall_picks.h"
#include "module/walls/commands.h"
#include "module/walls/tools/joint_repair.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/layers.h"
#include "package/services/prompting.h"

namespace {

// The last answer, kept between commands as the default of the next prompt.
bool g_inwardPatch = false;

bool AskDirection() {
    CString answer;
    // Flag 0 lets the user press Enter, which gives no keyword and so keeps the direction shown in
    // the prompt.
    KyvExport::InitGetBegin(0, L"T A");
    const CString prompt = Format(L"\n选择 [外凸造型(T)/内凹造型(A)]<%s>:", g_inwardPatch ? L"内凹造型" : L"外凸造型");
    const int status = acedGetKword(prompt, answer);
    if (status == RTNORM) g_inwardPatch = answer == L"A";
    return status != RTCAN;
}

// Links the patch and each wall that can be changed, both ways; gives the last wall linked.
AcDbObjectId Link(TDbWallPatch& patch, const TPickEntSet& walls) {
    AcDbObjectId last;
    for (const AcDbObjectId id : walls) {
        const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite);
        // A wall that cannot be opened for write is passed over and gets no link on either side.
        if (!wall) continue;
        wall->AddPatchId(patch.objectId());
        patch.AddPatchId(id);
        last = id;
    }
    return last;
}

}  // namespace

void AddWallPatch() {
    constexpr int kChordsPerArc = 30;
    acedSSSetFirst({});
    TGGePoly2D outline;
    AcDbObjectId source;
    if (!AskDirection() || GetOpenPoly2D(L"\n墙体造型轮廓起点", outline, source) != RTNORM) return;
    // The outline is picked as an open line, so it must be closed before its area and its fence
    // are taken.
    outline.SetClosed();
    // An outline that encloses nothing ends the command before anything is added.
    if (outline.Area() < KyvGeLib::g_fZero) return;
    // The fence is made of straight pieces, with 30 chords standing in for each arc.
    const TPickEntSet walls = SelectByFence(outline.Fence(kChordsPerArc), AnyWallFilter());
    if (walls.empty()) return;

    auto made = std::make_unique<TDbWallPatch>();
    made->SetOutlinePoly(outline);
    made->SetLayerHatch2d(InitLayer(LAY_WALL_HATCH));
    if (g_inwardPatch) made->SetUsageFlag(TDbWallPatch::kUsageInward);
    // The patch goes into the drawing before Link runs, because the walls store its object id and
    // it has none until then.
    const TAcDbObjectPtr<TDbWallPatch> patch(AddToMSpace(std::move(made)), AcDb::kForWriteOnLockedLayer);
    // The patch stands as low and as high as the last wall that it is linked with.
    if (const TAcDbObjectPtr<TDbWall> last(Link(*patch, walls)); last) {
        patch->SetElevation(last->GetElevation());
        patch->SetHeight(last->GetHeight());
    }
    // Comes last, so that a command that ends early leaves the picked outline in the drawing.
    acdbEntDel(source);
}

void UpdateWallPatchAuto() {
    TPickEntSet patches;
    if (SelectEntities(L"\n请选择墙体造型:", patches, TRBList::Type(L"KYV_WALL_PATCH")) != RTNORM) return;
    for (const AcDbObjectId id : patches)
        RelinkWallPatch(id);
}

void UpdateWallPatchManual() {
    AcDbObjectId id;
    TPickEntSet walls;
    // Both selections must succeed before any link is touched; giving up at either leaves the
    // patch as it was.
    if (SelectEntity(L"\n请选择墙体造型<退出>:", id, TRBList::Type(L"KYV_WALL_PATCH")) != RTNORM ||
        SelectEntities(L"\n选择连接的墙体:", walls, AnyWallFilter()) != RTNORM)
        return;
    const TAcDbObjectPtr<TDbWallPatch> patch(id, AcDb::kForWrite);
    if (!patch) return;
    // The old links go first; after Link, this would take away the new ones as well.
    UnlinkChangeableWalls(*patch);
    Link(*patch, walls);
}
