#include "module/project/assembly/group_floor.h"

#include "host/base/path.h"
#include "host/db/database.h"
#include "host/db/deep_copy.h"
#include "host/db/object_ptr.h"
#include "host/db/surfaces.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "host/ui/choosers.h"
#include "module/app/input.h"
#include "package/entities/floors/floor_rect.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "package/floors/project.h"
#include "package/floors/project_drawings.h"
#include "package/services/config.h"
#include "package/services/model3d.h"

namespace {

// The dialog accepted last, until the new drawing has used it.
std::unique_ptr<CGroupFloorDlg> g_pGroupFloorDlg;

bool SetConfigFlag(ConfigFlag flag, int clear) {
    auto config = GetDwgGlobal(AcDb::kForWrite);
    if (!config) return false;
    config->Set(flag, clear == 0);
    return true;
}

bool IsInteriorWall(const TDbWall& wall) {
    return !wall.IsExternal(kLeftSide) && !wall.IsExternal(kRightSide);
}

// An interior wall, and an opening in one, stay out of the model without interior walls.
bool LeftOut(const AcDbEntity& entity, bool excludeInnerWalls) {
    if (!excludeInnerWalls) return false;
    if (const auto* wall = dynamic_cast<const TDbWall*>(&entity)) return IsInteriorWall(*wall);
    if (const auto* opening = dynamic_cast<const TDbOpening*>(&entity)) {
        const TAcDbObjectPtr<TDbWall> host(opening->wallId);
        return host && IsInteriorWall(*host);
    }
    return false;
}

// The entities of a floor: in its frame, or all of the drawing.
AcDbObjectIdArray FloorEntities(const AcDbDatabase& drawing, const XFloorData& floor) {
    if (!floor.inFrame) return drawing.entities();
    AcDbObjectIdArray inside;
    const AcDbExtents frame(floor.lowerCorner, floor.upperCorner);
    for (const AcDbObjectId id : drawing.query(frame)) {
        const AcDbExtents box = drawing.extentsOf(id);
        if (!IsKindOf<TDbFloorRect>(id) && frame.Contains2d(box)) inside.push_back(id);
    }
    return inside;
}

// The floor's building objects as closed meshes, each on its layer; plain 3D faces and meshes as they are. Other
// objects (lines, texts, dimensions, hatches) stay out.
int InsertFloor(const CGroupFloorDlg& settings, const XFloorData& floor, const AcGePoint3d& target) {
    AcDbDatabase& model = *acdbCurDwg();
    int added = 0;
    const bool read = InspectDrawing(floor.drawing, [&](const AcDbDatabase& drawing) {
        const AcGePoint3d base = floor.inFrame ? floor.basePoint : drawing.headerPoint(L"INSBASE");
        const AcGeMatrix3d move = AcGeMatrix3d::translation(target - base);
        for (const AcDbObjectId id : FloorEntities(drawing, floor)) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            if (!entity || LeftOut(*entity, settings.excludeInnerWalls)) continue;
            EntityList pieces;
            if (TEntityBase::Cast(entity.get())) {
                KyvExport2::InitBodies(*entity, {}, &move, pieces);
            } else if (entity->isA() == AcDbFace::desc() || entity->isA() == AcDbPolyFaceMesh::desc()) {
                auto copy = std::unique_ptr<AcDbEntity>(static_cast<AcDbEntity*>(entity->clone().release()));
                copy->transformBy(move);
                pieces.push_back(std::move(copy));
            }
            for (auto& piece : pieces) {
                ImportRecordsOf(*piece, model);
                model.append(std::move(piece));
                ++added;
            }
        }
    });
    if (!read) acutPrintf(L"\n无法插入%s", floor.drawing);
    return read ? added : -1;
}

bool AttachFloor(const XFloorData& floor, const AcGePoint3d& target) {
    const CString folder = SysVarText(L"DWGPREFIX");
    const CString name = IsSamePath(PathFolder(floor.drawing), folder) ? PathTitle(floor.drawing) : floor.drawing;
    const ScopedSysVar snaps(L"OSMODE", 0);
    return acedCommandS(L".XREF", L"A", name, target, 1.0, 1.0, 0.0) == RTNORM;
}

// Basements lie below the ground floor, the lowest at minus their heights.
double LowestElevation(const TDPtrList<XFloorData>& floors) {
    double z = 0;
    for (const auto& floor : floors)
        if (floor->number < 1) z -= floor->height;
    return z;
}

}  // namespace

bool DocSetConfigFlag1(int clear) {
    return SetConfigFlag(kConfigNoInteriorWalls3D, clear);
}

bool DocSetConfigFlag8(int clear) {
    return SetConfigFlag(kConfigNoFloorLines3D, clear);
}

CGroupFloorDlg::CGroupFloorDlg() : CDialog(IDD_GROUP_FLOOR) {
    OnClick(kReference, [this] {
        UpdateData(true);
        UpdateData(false);
    });
}

void CGroupFloorDlg::OnInitDialog() {
    removeFloorLines = DwgConfig().Has(kConfigNoFloorLines3D);
    CDialog::OnInitDialog();
    TDPtrList<XFloorData> listed;
    // Floors cut out of shared drawings cannot be attached whole.
    if (GetFloorData(listed) == RTNORM && HasFloorInFrame(listed)) Enable(kReference, false);
}

void CGroupFloorDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kAsSolids, explodeMode);
    DDX_Check(dx, kExcludeInnerWalls, excludeInnerWalls);
    DDX_Check(dx, kReference, reference);
    DDX_Check(dx, kRemoveFloorLines, removeFloorLines);
    if (!dx.IsSaving()) Enable({kAsSolids, kAsFaces}, !reference);
}

void CGroupFloorDlg::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
    if (GetFloorData(floors) != RTNORM || CheckFloorData(floors) != RTNORM) return;
    const auto path = ChooseFileToSave({.title = L"输入要生成的三维文件",
                                        .filter = L"图形(*.dwg)|*.dwg||",
                                        .initialPath = SysVarText(L"DWGPREFIX"),
                                        .defaultExtension = L"dwg"});
    if (path) modelFile = *path;
}

void GroupFloorCommand() {
    if (g_project.IsEmpty()) {
        AfxMessageBox(L"请打开或新建一个工程项目,并在工程数据库中建立楼层表!");
        SendCommandToExecute(L"TProjectBar\n");
        return;
    }
    g_pGroupFloorDlg = std::make_unique<CGroupFloorDlg>();
    if (g_pGroupFloorDlg->DoModal() != IDOK || g_pGroupFloorDlg->modelFile.IsEmpty()) return g_pGroupFloorDlg.reset();
    // The new drawing starts empty, as the package's template drawing is.
    AcDbDatabase empty;
    if (WriteDxfFile(empty, g_pGroupFloorDlg->modelFile) || !OpenProjectDwg(g_pGroupFloorDlg->modelFile)) {
        acutPrintf(L"\n无法创建该文件, 检查是否有其他程序在使用该文件!");
        return;
    }
    AssembleFloorsCommand();
}

void AssembleFloorsCommand() {
    const std::unique_ptr<CGroupFloorDlg> settings = std::move(g_pGroupFloorDlg);
    if (!settings) return;
    DocSetDisplayMode(kDisplay3D);
    if (settings->reference) {
        if (settings->excludeInnerWalls) DocSetConfigFlag1(0);
        DocSetConfigFlag8(settings->removeFloorLines ? 0 : 1);
    }
    double z = LowestElevation(settings->floors);
    for (const auto& floor : settings->floors) {
        const AcGePoint3d target(0, 0, z);
        if (settings->reference) {
            if (!AttachFloor(*floor, target)) return;
        } else if (InsertFloor(*settings, *floor, target) < 0) {
            break;
        }
        z += floor->height;
    }
    acedCommandS(L".VPOINT", L"-1,-1,1");
    if (!settings->reference) acedCommandS(L".PURGE", L"ALL", L"", L"N");
}
