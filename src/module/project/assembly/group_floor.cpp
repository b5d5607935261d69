#include "module/project/assembly/group_floor.h"

#include <algorithm>
#include <map>

#include "host/base/file.h"
#include "host/base/path.h"
#include "host/commands/file_commands.h"
#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/deep_copy.h"
#include "host/db/face_model.h"
#include "host/db/object_ptr.h"
#include "host/db/polygon_mesh.h"
#include "host/db/surfaces.h"
#include "host/db/tables.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "host/ui/choosers.h"
#include "module/app/input.h"
#include "package/entities/blocks/block_insert.h"
#include "package/entities/floors/floor_rect.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "package/floors/project.h"
#include "package/floors/project_drawings.h"
#include "package/services/config.h"
#include "package/services/data_files.h"
#include "package/services/layers.h"
#include "package/services/model3d.h"

namespace {

// The dialog shown or accepted last, until the new drawing has used it.
std::unique_ptr<CGroupFloorDlg> g_pGroupFloorDlg;

// The layers of plans and annotation, which have no place in a 3D model. The frame's layer comes first: only the
// references' own frames are frozen, an inserted floor brings none.
const StandardLayer* const kPlanLayers[] = {
    &LAY_BORDER,    &LAY_DIMAX,    &LAY_DIM,       &LAY_OTHER_DIM,   &LAY_COORD_DIM,
    &LAY_INDEX_DIM, &LAY_ELEV_DIM, &LAY_AXIS_TEXT, &LAY_HATCH,       &LAY_TEXT,
    &LAY_SHEET,     &LAY_ERRORMSG, &LAY_VIEW,      &LAY_OPENING_DIM, &LAY_AXIS,
};

// "_2D*,2D*" and the plan layers, each name after `prefix` ("*|" for the layers of references).
CString PlanLayerPattern(const CString& prefix, bool withBorder) {
    CString pattern = prefix + L"_2D*," + prefix + L"2D*";
    for (const StandardLayer* layer : kPlanLayers)
        if (withBorder || layer != &LAY_BORDER) pattern += L"," + prefix + layer->Name();
    return pattern;
}

AcDbObjectIdArray LayersMatching(const CString& pattern) {
    AcDbObjectIdArray found;
    const AcDbDatabase* model = acdbCurDwg();
    if (!model) return found;
    for (const AcDbObjectId id : model->records(SymbolTable::Layer))
        if (MatchesWildcards(SymbolName(id), pattern)) found.push_back(id);
    return found;
}

void ShowLayersMatching(const CString& pattern) {
    for (const AcDbObjectId id : LayersMatching(pattern))
        KyvExport::AssureLayer(SymbolName(id), KyvExport::kLayerThawed);
}

// The plan layers of every reference frozen at once, the 3D layers shown.
void SetReferenceLayers() {
    const CString plan = PlanLayerPattern(L"*|", true);
    if (!LayersMatching(plan).empty()) acedCommandS(L"-LAYER", L"F", plan, L"");
    ShowLayersMatching(L"*|_3D*,*|3D*,*|_3T*,*|3T*");
}

void SetModelLayers() {
    for (const AcDbObjectId id : LayersMatching(PlanLayerPattern(L"", false)))
        KyvExport::AssureLayer(SymbolName(id), KyvExport::kLayerFrozen);
    ShowLayersMatching(L"3D*");
}

bool SetConfigFlag(ConfigFlag flag, int clear) {
    auto config = GetDwgGlobal(AcDb::kForWrite);
    if (!config) return false;
    config->Set(flag, clear == 0);
    return true;
}

// An interior wall, and an opening in one, stay out of the model without interior walls.
bool LeftOut(const AcDbEntity& entity, bool excludeInnerWalls) {
    if (!excludeInnerWalls) return false;
    // A curtain wall stays: only plain walls are left out.
    if (entity.isA() == TDbWall::desc()) return static_cast<const TDbWall&>(entity).IsInterior();
    if (const auto* opening = dynamic_cast<const TDbOpening*>(&entity)) {
        const TAcDbObjectPtr<TDbWall> host(opening->wallId);
        return host && host->IsInterior();
    }
    return false;
}

// What besides the building objects comes into the model as it is: lines, arcs, circles and polylines, flat or not,
// 3D faces and meshes, solids of other programs and block references. A text, a dimension or a hatch has no place in
// a model.
bool KeptAsItIs(const AcDbEntity& entity) {
    return entity.dxfName().EqualsNoCase(L"3DSOLID") || entity.isKindOf(AcDbLine::desc()) ||
           entity.isKindOf(AcDbArc::desc()) || entity.isKindOf(AcDbCircle::desc()) ||
           entity.isKindOf(AcDbFlatPolyline::desc()) || entity.isKindOf(AcDb3dPolyline::desc()) ||
           entity.isKindOf(AcDbFace::desc()) || entity.isKindOf(AcDbPolyFaceMesh::desc()) ||
           entity.isKindOf(AcDbPolygonMesh::desc()) || entity.isKindOf(AcDbBlockReference::desc());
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

// A building object's 3D form: a closed polyface mesh for each of its bodies, or one mesh of faces for each layer.
int Explode(const AcDbEntity& entity, int mode, const AcGeMatrix3d* move, EntityList& pieces) {
    if (mode == CGroupFloorDlg::kFaces) return KyvExport2::InitLayerMeshes(entity, {}, move, pieces);
    return KyvExport2::InitBodies(entity, {}, move, pieces);
}

// The 3D faces among the pieces become one polyface mesh for each layer, in the order in which the layers first come;
// faces on layer 0 go onto `ownLayer`, the layer of the object that they came from. Faces that make no mesh stay.
void MergeFacesByLayer(EntityList& pieces, AcDbObjectId ownLayer) {
    std::vector<std::pair<AcDbObjectId, EntityList>> layers;
    EntityList rest;
    for (auto& piece : pieces) {
        if (piece->isA() != AcDbFace::desc()) {
            rest.push_back(std::move(piece));
            continue;
        }
        const AcDbObjectId layer = piece->layerId();
        auto same = std::ranges::find(layers, layer, &std::pair<AcDbObjectId, EntityList>::first);
        if (same == layers.end()) {
            layers.emplace_back(layer, EntityList());
            same = std::prev(layers.end());
        }
        same->second.push_back(std::move(piece));
    }
    for (auto& [layer, faces] : layers) {
        const std::optional<TGGePface> merged = ConstructPolyFace(faces);
        if (!merged) {
            std::ranges::move(faces, std::back_inserter(rest));
            continue;
        }
        std::unique_ptr<AcDbPolyFaceMesh> mesh = merged->AsEntity();
        mesh->setLayer(SymbolName(layer) == L"0" ? ownLayer : layer);
        rest.push_back(std::move(mesh));
    }
    pieces = std::move(rest);
}

// A block insert of the package comes apart into what its block holds: its building objects turned into 3D where
// they lie in the block, joined there as they are, and the rest placed as it is.
int ExplodeBlockInsert(const AcDbBlockReference& insert, int mode, bool excludeInnerWalls, const AcGeMatrix3d* move,
                       EntityList& pieces) {
    const AcGeMatrix3d place = move ? *move * insert.blockTransform() : insert.blockTransform();
    const auto ownForm = [](const AcDbEntity& entity) {
        return TEntityBase::Cast(&entity) || entity.isA() == TDbBlockInsert::desc();
    };
    const std::size_t before = pieces.size();
    for (const AcDbObjectId id : insert.contents()) {
        const TAcDbObjectPtr<AcDbEntity> member(id);
        if (!member || !ownForm(*member) || LeftOut(*member, excludeInnerWalls)) continue;
        if (TEntityBase::Cast(member.get()))
            Explode(*member, mode, &place, pieces);
        else
            ExplodeBlockInsert(static_cast<const AcDbBlockReference&>(*member), mode, excludeInnerWalls, &place,
                               pieces);
    }
    for (std::unique_ptr<AcDbEntity>& part : insert.explode()) {
        if (ownForm(*part)) continue;
        if (move) part->transformBy(*move);
        pieces.push_back(std::move(part));
    }
    return static_cast<int>(pieces.size() - before);
}

void AddPieces(EntityList& pieces, AcDbDatabase& model, AcDbObjectId block) {
    for (auto& piece : pieces) {
        ImportRecordsOf(*piece, model);
        model.append(std::move(piece), block);
    }
    pieces.clear();
}

// The model's units to one of a floor drawing's: a floor drawn in metres comes into a model in millimetres at its
// size, and its height, given in its drawing's units, is scaled alike.
double ScaleToModel(const AcDbDatabase& drawing) {
    return DwgConfig(&drawing).UnitFactor() > 0
               ? DwgConfig(acdbCurDwg()).UnitFactor() / DwgConfig(&drawing).UnitFactor()
               : 1;
}

// Adds the building objects of a floor to the model in 3D, moved by `move`; the other entities that have a 3D form
// are given back in `kept`, to be copied as they are.
int ExplodeFloorEntitiesTo3D(const AcDbObjectIdArray& entities, const CGroupFloorDlg& settings,
                             const AcGeMatrix3d& move, AcDbObjectIdArray& kept) {
    AcDbDatabase& model = *acdbCurDwg();
    int added = 0;
    EntityList pieces;
    for (const AcDbObjectId id : entities) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity || LeftOut(*entity, settings.excludeInnerWalls)) continue;
        if (TEntityBase::Cast(entity.get())) {
            Explode(*entity, settings.explodeMode, &move, pieces);
        } else if (entity->isA() == TDbBlockInsert::desc()) {
            // In a floor, the 3D faces that it holds become one mesh a layer.
            ExplodeBlockInsert(static_cast<const AcDbBlockReference&>(*entity), settings.explodeMode,
                               settings.excludeInnerWalls, &move, pieces);
            MergeFacesByLayer(pieces, entity->layerId());
        } else if (KeptAsItIs(*entity)) {
            kept.push_back(id);
        }
        added += static_cast<int>(pieces.size());
        AddPieces(pieces, model, {});
    }
    return added;
}

// Brings a floor into the model, its building objects turned into 3D, and the rest of what has a 3D form copied;
// `scale` takes the floor drawing's scale to the model.
int InsertFloor(const CGroupFloorDlg& settings, const XFloorData& floor, const AcGePoint3d& target, double& scale) {
    AcDbDatabase& model = *acdbCurDwg();
    // The objects draw as this drawing says: without the lines between floors, if so chosen.
    DocSetConfigFlag8(settings.removeFloorLines ? 0 : 1);
    int added = 0;
    const bool read = InspectDrawing(floor.drawing, [&](const AcDbDatabase& drawing) {
        const AcGePoint3d base = floor.inFrame ? floor.basePoint : drawing.headerPoint(L"INSBASE");
        scale = ScaleToModel(drawing);
        const AcGeMatrix3d move = AcGeMatrix3d::translation(target.asVector()) * AcGeMatrix3d::scaling(scale) *
                                  AcGeMatrix3d::translation(AcGePoint3d() - base);
        AcDbObjectIdArray kept;
        added = ExplodeFloorEntitiesTo3D(FloorEntities(drawing, floor), settings, move, kept);
        added += static_cast<int>(kept.size());
        DeepCopy(kept, model.modelSpaceId(), move);
    });
    if (!read) acutPrintf(L"\n无法插入%s", floor.drawing);
    return read ? added : -1;
}

// The building objects inside the blocks that came along become 3D as those of the floors did.
void ConvertBlocks(int mode) {
    AcDbDatabase& model = *acdbCurDwg();
    for (const AcDbObjectId id : model.records(SymbolTable::Block)) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> block(id);
        if (!block || id == model.modelSpaceId() || block->isFromExternalReference()) continue;
        for (const AcDbObjectId member : block->entities()) {
            TAcDbObjectPtr<AcDbEntity> entity(member, AcDb::kForWrite);
            if (!entity) continue;
            EntityList pieces;
            if (TEntityBase::Cast(entity.get()))
                Explode(*entity, mode, nullptr, pieces);
            else if (entity->isA() == TDbBlockInsert::desc())
                ExplodeBlockInsert(static_cast<const AcDbBlockReference&>(*entity), mode, false, nullptr, pieces);
            else
                continue;
            entity->erase();
            AddPieces(pieces, model, id);
        }
    }
}

bool AttachFloor(const XFloorData& floor, const AcGePoint3d& target, double& scale) {
    scale = 1;
    InspectDrawing(floor.drawing, [&](const AcDbDatabase& drawing) { scale = ScaleToModel(drawing); });
    const CString folder = SysVarText(L"DWGPREFIX");
    const CString name = IsSamePath(PathFolder(floor.drawing), folder) ? PathTitle(floor.drawing) : floor.drawing;
    const ScopedSysVar snaps(L"OSMODE", 0);
    // The reference converts the floor's unit to the model's by itself.
    return acedCommandS(L".XREF", L"A", name, target, 1.0, 1.0, 0.0) == RTNORM;
}

// Basements lie below the ground floor, the lowest at minus their heights, each in the model's units.
double LowestElevation(const TDPtrList<XFloorData>& floors) {
    double z = 0;
    std::map<CString, double> scales;
    for (const auto& floor : floors) {
        if (floor->number >= 1) continue;
        const auto [known, added] = scales.try_emplace(floor->drawing, 1.0);
        if (added)
            InspectDrawing(floor->drawing, [&](const AcDbDatabase& drawing) { known->second = ScaleToModel(drawing); });
        z -= floor->height * known->second;
    }
    return z;
}

}  // namespace

bool DocSetConfigFlag1(int clear) {
    return SetConfigFlag(kConfigNoInteriorWalls3D, clear);
}

bool DocSetConfigFlag8(int clear) {
    return SetConfigFlag(kConfigNoFloorLines3D, clear);
}

CGroupFloorDlg::CGroupFloorDlg() : CModelessDialog(IDD_GROUP_FLOOR) {
    OnClick(kReference, [this] {
        UpdateData(true);
        UpdateData(false);
    });
}

void CGroupFloorDlg::OnInitDialog() {
    removeFloorLines = DwgConfig().Has(kConfigNoFloorLines3D);
    CModelessDialog::OnInitDialog();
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
    // The settings stay for the new drawing; the window goes.
    DestroyWindow();
    floors.Reset();
    if (GetFloorData(floors) != RTNORM || CheckFloorData(floors) != RTNORM) return;
    const auto path = ChooseFileToSave({.title = L"输入要生成的三维文件",
                                        .filter = L"图形(*.dwg)|*.dwg||",
                                        .initialPath = SysVarText(L"DWGPREFIX"),
                                        .defaultExtension = L"dwg"});
    if (!path) return;
    // An open drawing, or one that a floor is read from, is in use and is never overwritten.
    const bool inUse = DocumentAt(*path) || std::ranges::any_of(floors, [&](const auto& floor) {
                           return IsSamePath(floor->drawing, *path);
                       });
    // The model is the file named: the package's template drawing is copied onto it, replacing what was there, and
    // opened.
    const CString file = AbsolutePath(*path);
    const std::optional<CString> blank = KyvExport::FindFile(g_strDwtName);
    if (inUse || !blank || !CopyWholeFile(*blank, file) || !OpenDrawing(file)) {
        acutPrintf(L"\n无法创建该文件, 检查是否有其他程序在使用该文件!");
        return;
    }
    SendCommandToExecute(L"_IGroupFloor\n");
}

void CGroupFloorDlg::OnCancel() {
    CModelessDialog::OnCancel();
    Forget();
}

void CGroupFloorDlg::OnClose() {
    CModelessDialog::OnClose();
    if (!IsWindow()) Forget();
}

void CGroupFloorDlg::Forget() {
    if (g_pGroupFloorDlg.get() == this) g_pGroupFloorDlg.reset();
}

void GroupFloorCommand() {
    if (g_project.IsEmpty()) {
        AfxMessageBox(L"请打开或新建一个工程项目,并在工程数据库中建立楼层表!");
        SendCommandToExecute(L"TProjectBar\n");
        return;
    }
    g_pGroupFloorDlg = std::make_unique<CGroupFloorDlg>();
    g_pGroupFloorDlg->Create();
}

void AssembleFloorsCommand() {
    const std::unique_ptr<CGroupFloorDlg> settings = std::move(g_pGroupFloorDlg);
    if (!settings) return;
    DocSetDisplayMode(kDisplay3D);
    acedCommandS(L".VPOINT", L"-1,-1,1");
    if (settings->reference) {
        if (settings->excludeInnerWalls) DocSetConfigFlag1(0);
        DocSetConfigFlag8(settings->removeFloorLines ? 0 : 1);
    }
    // A model of floors that are all drawn in metres is drawn in metres too.
    const bool inMetres = settings->floors.Length() > 0 && std::ranges::all_of(settings->floors, [](const auto& floor) {
                              bool metres = false;
                              InspectDrawing(floor->drawing, [&](const AcDbDatabase& drawing) {
                                  metres = DwgConfig(&drawing).Has(kConfigMeterDrawing);
                              });
                              return metres;
                          });
    if (inMetres) DocSetCurMeterUnitDraw(true);
    double z = LowestElevation(settings->floors);
    for (const auto& floor : settings->floors) {
        const AcGePoint3d target(0, 0, z);
        double scale = 1;
        if (settings->reference) {
            if (!AttachFloor(*floor, target, scale)) return;
        } else if (InsertFloor(*settings, *floor, target, scale) < 0) {
            break;
        }
        z += floor->height * scale;
    }
    if (settings->reference) {
        SetReferenceLayers();
    } else {
        ConvertBlocks(settings->explodeMode);
        SetModelLayers();
        acedCommandS(L".PURGE", L"ALL", L"", L"N");
    }
    acedCommandS(L".ZOOM", L"E");
}
