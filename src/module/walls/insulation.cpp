// Putting thermal insulation on walls, columns and wall patches, and taking it off.
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/wall_picks.h"
#include "module/walls/commands.h"
#include "module/walls/line_relation.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

constexpr wchar_t kInsulatedTypes[] = L"KYV_WALL,KYV_COLUMN,KYV_WALL_PATCH";

// Shared by the whole module and kept between commands, so the last thickness typed is the next
// one used.
double s_dInsulateThick = 80;  // millimetres

// Objects take, and the main prompt shows, the thickness rounded to whole millimetres, in the drawing's unit.
double Thickness() {
    return std::round(s_dInsulateThick) * DocGetUnitFactor();
}

// An object that already has an insulation layer keeps it; the surface layer is made ready just
// for one that has none.
AcDbObjectId InsulationLayer(AcDbObjectId present) {
    return present.isValid() ? present : InitLayer(LAY_SURFACE);
}

// Touches one side and leaves the other as it was, so a wall can be insulated on both by two
// picks.
void Insulate(TDbWall& wall, int side) {
    wall.SetLayerSurf2d(InsulationLayer(wall.GetLayerSurf2d()));
    wall.SetInsulateThick(Thickness(), side);
    wall.SetInsulateOnSide(side, true);
}

void Insulate(TDbColumn& column) {
    column.SetInsulateLayerId(InsulationLayer(column.GetInsulateLayerId()));
    column.SetInsulateThick(Thickness());
    column.SetInsulateOnColumn(true);
}

void InsulatePatch(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbWallPatch> patch(id, AcDb::kForWrite);
    // The pointer is empty for an object of another type, so callers may pass an id without
    // knowing that it is a patch.
    if (!patch) return;
    patch->SetLayerInsulateId(InsulationLayer(patch->GetLayerInsulateId()));
    patch->SetInsulate(true);
    patch->SetInsulateThick(Thickness());
}

// The id is tried as a wall, a column and a patch in turn. An object opens as one of these at
// most, so a single branch takes effect.
void InsulatePicked(AcDbObjectId id, const AcGePoint3d& point) {
    if (!IsUnlocked(id)) return;
    // A point on the left gives the left side; any other answer, such as a point on the centre
    // line, gives the right.
    if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); wall)
        Insulate(*wall, wall->OffsetGeomCenter().OnWhichSide(point) == kLeftSide ? kLeftSide : kRightSide);
    if (const TAcDbObjectPtr<TDbColumn> column(id, AcDb::kForWrite); column) {
        Insulate(*column);
        // The vector from the column's location to the picked point tells the column which way its
        // insulation is to face.
        column->AppendInsulateDir(point - column->GetLocation());
    }
    InsulatePatch(id);
}

void InsulateExteriorWalls(bool inside) {
    // Drops what was selected before the command, so that the prompt below starts from an empty
    // selection.
    acedSSSetFirst({});
    TPickEntSet walls;
    if (SelectEntities(L"\n选择外墙:", walls, TRBList::Type(L"KYV_WALL") && TRBList::Field("exterior", 1)) != RTNORM ||
        !LeaveOutLocked(walls))
        return;
    TPickEntSet columns;
    for (const AcDbObjectId id : walls) {
        const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite);
        if (!wall) continue;
        // With the left face outside, exterior insulation gives true != false and so left, and
        // interior gives true != true and so right. With the left face not outside, the two
        // answers swap.
        const int side = wall->IsExternal(kLeftSide) != inside ? kLeftSide : kRightSide;
        Insulate(*wall, side);
        // Columns are gathered here and insulated in a second pass, once all the walls are done.
        columns.Add(wall->GetStartColumnId());
        columns.Add(wall->GetEndColumnId());
        // A patch is insulated just when its outline meets the insulated face between the ends of
        // that face, so patches on the other face stay bare.
        for (const TDbWallPatch* patch : EntitiesOf<TDbWallPatch>(wall->GetPatchIdList()))
            if (GetLinePoly2DRelation(wall->GetSideCurve()[side], patch->GetOutlinePoly()) == kLineCrosses)
                InsulatePatch(patch->objectId());
    }
    for (const AcDbObjectId id : columns) {
        const TAcDbObjectPtr<TDbColumn> column(id, AcDb::kForWrite);
        // A wall end without a column leaves an id that opens as nothing, and is passed over.
        if (!column) continue;
        Insulate(*column);
        column->DrawInsulateInExt(inside);
    }
}

// Switches the insulation off on both sides of a wall but leaves its thickness and layer set, and
// insulating again overwrites the thickness.
void RemoveInsulation(const CString& prompt, const CString& types) {
    TPickEntSet set;
    if (SelectEntities(prompt, set, TRBList::Type(types)) != RTNORM || !LeaveOutLocked(set)) return;
    for (const AcDbObjectId id : set) {
        if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); wall)
            for (const int side : {kLeftSide, kRightSide})
                wall->SetInsulateOnSide(side, false);
        if (const TAcDbObjectPtr<TDbColumn> column(id, AcDb::kForWrite); column) column->SetInsulateOnColumn(false);
        if (const TAcDbObjectPtr<TDbWallPatch> patch(id, AcDb::kForWrite); patch) patch->SetInsulate(false);
    }
}

// Offered as it was typed, not rounded; asked and answered in the drawing's unit.
bool AskThickness() {
    double thickness = s_dInsulateThick * DocGetUnitFactor();
    // Zero and negative values are turned down at the prompt.
    const int status = GetRealWithin(Format(L"\n保温层厚<%.10g>:", thickness), thickness, RSG_NOZERO | RSG_NONEG);
    // Dividing by the unit factor can leave a tiny error, which rounding to six decimals removes.
    // At a factor of 0.001, an answer of 0.0805 is kept as 80.5 and drawn as 81.
    if (status == RTNORM) s_dInsulateThick = std::round(thickness / DocGetUnitFactor() * 1e6) / 1e6;
    // Enter keeps the old thickness and goes on; Esc alone ends the calling command.
    return status != RTCAN;
}

}  // namespace

// Picking an object or changing the thickness leads back to the prompt; the other options do their
// work once and end the command.
void AddInsulation() {
    while (true) {
        // Built inside the loop, so that a thickness just typed shows in the next prompt.
        const CString prompt =
            Format(L"\n指定墙、柱、墙体造型保温一侧或 [内保温(I)/外保温(E)/消保温层(D)/保温层厚(当前=%.10g)(T)]<退出>:",
                   Thickness());
        PickedEntity picked;
        const int status = SelectEntity(prompt, picked, TRBList::Type(kInsulatedTypes), L"D I E T");
        if (status == RTNORM) {
            InsulatePicked(picked.id, UcsToWcs(picked.point));
            continue;
        }
        if (status != RTKWORD) return;
        const CString option = acedGetInput();
        if (option == L"D") return RemoveInsulation(L"\n选择墙、柱、墙体造型:", kInsulatedTypes);
        if (option != L"T") return InsulateExteriorWalls(option == L"I");
        if (!AskThickness()) return;
    }
}

// Takes walls alone, where the D option above also takes columns and patches.
void DeleteInsulation() {
    RemoveInsulation(L"\n选择墙体:", L"KYV_WALL");
}
