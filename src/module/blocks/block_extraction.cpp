#include "module/blocks/block_extraction.h"

#include "host/base/ini_file.h"
#include "host/db/block_reference.h"
#include "host/db/deep_copy.h"
#include "host/db/objects.h"
#include "host/db/xrefs.h"
#include "host/editor/commands.h"
#include "host/editor/graphics.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "package/entities/entity_base.h"
#include "package/entities/walls/wall.h"
#include "package/services/pick_sets.h"
#include "package/services/user_settings.h"

namespace {

constexpr wchar_t kSection[] = L"ExtractEntFromBlock";
constexpr wchar_t kPrincipleKey[] = L"ExterInsert";

// Kept while the module is loaded; the principle also in DlgDefaultData.ini.
int g_nExtractMode = 0;  // 0 the picked object, 1 a batch
int g_bSameType = 1;
int g_bSameLayer = 0;
int g_bDeleteOriginal = 0;
int g_nExterInsert = 1;

AcDbDatabase& Drawing() {
    return *acdbCurDwg();
}

// What a batch takes: objects like the picked one, by kind and layer, in its definition and those inside it.
struct Sample {
    AcDbObjectId id;
    CString layer;
    CString kind;
    std::optional<int> attribute;  // of the outer reference, when that was picked

    bool Matches(const AcDbEntity& entity) const {
        if (AcDbBlockReference::cast(&entity)) return false;
        const bool type = !g_bSameType || entity.dxfName() == kind;
        const bool layer_ = !g_bSameLayer || SymbolName(entity.layerId()) == layer;
        return (g_bSameType || g_bSameLayer) && type && layer_;
    }
};

// Layers, line types, text and dimension styles of a reference stand here as dependent records "R|name", which may
// have been changed here: a record made for a copy is made from those.
bool TakesDependentModel(SymbolTable table) {
    return table == SymbolTable::Layer || table == SymbolTable::Linetype || table == SymbolTable::TextStyle ||
           table == SymbolTable::DimStyle;
}

// An attribute leaves its reference as what it shows: its multi-line text, or a text of its place, string, style,
// height and rotation. It stays on its layer.
std::unique_ptr<AcDbEntity> TextOfAttribute(const AcDbAttribute& attribute) {
    std::unique_ptr<AcDbEntity> text;
    if (const AcDbMText* paragraphs = attribute.getMTextAttribute()) {
        text = std::make_unique<AcDbMText>(*paragraphs);
    } else {
        auto line =
            std::make_unique<AcDbText>(attribute.position, attribute.textString, attribute.height, attribute.rotation);
        line->textStyle = attribute.textStyle;
        text = std::move(line);
    }
    text->setLayer(attribute.layerId());
    return text;
}

// The shown attribute of the reference whose extents the pick box touches.
std::optional<int> AttributeAt(const AcDbBlockReference& reference, const AcGePoint3d& world) {
    const double reach = PickBoxRadius();
    for (int i = 0; i < static_cast<int>(reference.attributes.size()); ++i) {
        const AcDbAttribute& attribute = reference.attributes[i];
        if (attribute.flags & AttributeTag::kInvisible) continue;
        const AcDbExtents box = attribute.geomExtents();
        if (box.IsEmpty()) continue;
        if (world.x >= box.minPoint().x - reach && world.x <= box.maxPoint().x + reach &&
            world.y >= box.minPoint().y - reach && world.y <= box.maxPoint().y + reach)
            return i;
    }
    return std::nullopt;
}

class Extraction {
public:
    explicit Extraction(const Sample& sample) : sample_(sample) {}

    // Through one reference and those inside it; the xref name is that of the external reference met on the way.
    bool ExtractFromNestedReference(const AcDbBlockReference& reference, const AcGeMatrix3d& placed, CString xref) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference.blockTableRecord);
        if (!block) return false;
        if (block->isFromExternalReference()) {
            if (!xref.IsEmpty()) return false;  // nothing below a reference inside a reference
            xref = block->name;
        }
        bool found = false;
        std::vector<AcDbObjectId> nested;
        for (const AcDbObjectId id : reference.contents()) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            if (!entity) continue;
            if (AcDbBlockReference::cast(entity.get())) nested.push_back(id);
            const bool picked = id == sample_.id;
            if (!picked && !(g_nExtractMode == 1 && sample_.Matches(*entity))) continue;
            Copy(id, placed, xref);
            found = found || picked;
        }
        if (found && g_nExtractMode == 0) return true;
        for (const AcDbObjectId id : nested)
            if (const TAcDbObjectPtr<AcDbBlockReference> inner(id); inner)
                found = ExtractFromNestedReference(*inner, placed * inner->blockTransform(), xref) || found;
        return found;
    }

    // The picked reference: its attributes, then its block and those inside it.
    bool ExtractFromReferencesAtPoint(AcDbObjectId outer) {
        bool found = CopyAttributes(outer);
        if (found && g_nExtractMode == 0) return true;
        const TAcDbObjectPtr<AcDbBlockReference> reference(outer);
        return (reference && ExtractFromNestedReference(*reference, reference->blockTransform(), {})) || found;
    }

    const std::vector<AcDbObjectId>& Copies() const { return copies_; }
    const std::vector<AcDbObjectId>& Originals() const { return originals_; }

private:
    // The picked attribute of the outer reference, and in a batch those like the picked object, as texts.
    bool CopyAttributes(AcDbObjectId outer) {
        TAcDbObjectPtr<AcDbBlockReference> reference(outer, g_bDeleteOriginal ? AcDb::kForWrite : AcDb::kForRead);
        if (!reference) return false;
        bool found = false;
        std::vector<int> taken;
        for (int i = 0; i < static_cast<int>(reference->attributes.size()); ++i) {
            const AcDbAttribute& attribute = reference->attributes[i];
            const bool picked = sample_.attribute == i;
            if (!picked && !(g_nExtractMode == 1 && sample_.Matches(attribute))) continue;
            copies_.push_back(Drawing().append(TextOfAttribute(attribute), CurrentSpaceId()));
            taken.push_back(i);
            found = found || picked;
        }
        if (g_bDeleteOriginal)
            for (auto i = taken.rbegin(); i != taken.rend(); ++i)
                reference->attributes.erase(reference->attributes.begin() + *i);
        return found;
    }

    // Into the current space where it is seen; from an external reference with the drawing's own layers and styles.
    void Copy(AcDbObjectId id, const AcGeMatrix3d& placed, const CString& xref) {
        const AcDbObjectId space = CurrentSpaceId();
        AcDbIdMapping copied;
        if (xref.IsEmpty()) {
            copied = DeepCopy({id}, space, placed);
            originals_.push_back(id);
        } else {
            copied = DeepCopy({id}, space, XrefCopyNaming(xref, static_cast<XrefPrinciple>(g_nExterInsert)));
        }
        // What the copy takes along goes with it; a wall's copy comes without the doors and windows that stood in it,
        // unless the wall leaves the block: they would go with it and be lost.
        const bool wallLeaves = g_bDeleteOriginal && xref.IsEmpty();
        AcDbObjectIdArray left;
        if (const TAcDbObjectPtr<TDbWall> wall(id); wall && !wallLeaves) left = wall->dependents();
        for (const auto& [original, copy] : copied) {
            TAcDbObjectPtr<AcDbEntity> entity(copy, AcDb::kForWrite);
            if (!entity || entity->ownerId() != space) continue;
            if (std::ranges::find(left, original) != left.end()) {
                entity->erase();
                continue;
            }
            if (!xref.IsEmpty()) entity->transformBy(placed);
            if (auto* wall = TDbWall::cast(entity.get()); wall && !wallLeaves) wall->ResetOpeningId();
            copies_.push_back(copy);
        }
    }

    Sample sample_;
    std::vector<AcDbObjectId> copies_;
    std::vector<AcDbObjectId> originals_;
};

// One pick: the copies made, or nothing when the pick found nothing to copy; RTNONE after Enter, RTCAN after Esc.
int PickAndExtractObject(const CString& prompt, const CString& letters, std::vector<AcDbObjectId>& copies) {
    if (!letters.IsEmpty()) acedInitGet(0, letters);
    NestedPick pick;
    const int status = acedNEntSelP(prompt, pick);
    if (status == RTKWORD || status == RTCAN) return status;
    if (status != RTNORM) return SysVarInt(L"ERRNO") == kErrnoEmptyAnswer ? RTNONE : RTERROR;
    // Nothing inside the reference under the pick: one of its attributes may be.
    const AcDbObjectId outerId = pick.containers.empty() ? pick.id : pick.containers.back();
    Sample sample;
    {
        const TAcDbObjectPtr<AcDbBlockReference> outer(outerId);
        if (!outer) return RTERROR;
        // An external reference placed in the drawing itself gives nothing; one held by a block does.
        if (const TAcDbObjectPtr<AcDbBlockTableRecord> block(outer->blockTableRecord);
            !block || block->isFromExternalReference())
            return RTERROR;
        if (pick.containers.empty()) {
            sample.attribute = AttributeAt(*outer, UcsToWcs(pick.point));
            if (!sample.attribute) return RTERROR;
            const AcDbAttribute& attribute = outer->attributes[*sample.attribute];
            sample.layer = SymbolName(attribute.layerId());
            sample.kind = attribute.dxfName();
        } else {
            const TAcDbObjectPtr<AcDbEntity> picked(pick.id);
            if (!picked) return RTERROR;
            sample = {pick.id, SymbolName(picked->layerId()), picked->dxfName()};
        }
    }
    Extraction extraction(sample);
    if (!extraction.ExtractFromReferencesAtPoint(outerId)) {
        EraseEntities(TPickEntSet(extraction.Copies()));
        return RTERROR;
    }
    if (g_bDeleteOriginal)
        for (const AcDbObjectId id : extraction.Originals())
            if (TAcDbObjectPtr<AcDbEntity> original(id, AcDb::kForWrite); original) original->erase();
    Drawing().graphicsChanged();
    copies = extraction.Copies();
    return RTNORM;
}

// The copies of one cycle; the status that ended the picking.
int PickObjectsInReferences(TPickEntSet& cycle) {
    for (;;) {
        const bool first = cycle.empty();
        std::vector<AcDbObjectId> copies;
        const int status = PickAndExtractObject(first ? L"\n请选择块参照中要提取的对象(注：只支持点选)<退出>:"
                                                      : L"\n请选择块参照中要提取的对象(注：只支持点选):",
                                                first ? L"T" : L"", copies);
        if (status == RTNORM) {
            for (const AcDbObjectId id : copies)
                cycle.Add(id);
            Highlight(cycle);
            continue;
        }
        if (status == RTERROR) continue;
        // The copies stay highlighted while they are placed.
        if (status == RTNONE && !cycle.empty()) return RTNORM;
        Highlight(cycle, false);
        if (status == RTNONE) return RTNONE;
        return first && status == RTKWORD ? RTNONE : status;
    }
}

// RTNORM when placed or left in place, RTCAN after Esc, RTERROR to end the command.
int PlaceCopies(const TPickEntSet& cycle) {
    AcGePoint3d base = GetExtend(cycle).minPoint();
    for (;;) {
        acedInitGet(0, L"T");
        const int status = KyvExport::DragPickSet(cycle, base, L"\n请点取插入位置或[改基点(T)]<在原位置生成>:");
        if (status == RTNORM || status == RTNONE) return RTNORM;
        if (status == RTCAN) return RTCAN;
        if (status != RTKWORD) continue;
        AcGePoint3d point = WcsToUcs(base);
        for (;;) {
            acedInitGet(0, L"R");
            const AcGePoint3d from = point;
            const int answer = acedGetPoint(&from, L"\n输入插入点或[参考点(R)]<退出>:", point);
            if (answer == RTKWORD) {
                if (acedGetPoint(nullptr, L"\n参考点:", point) != RTNORM) return RTERROR;
                continue;
            }
            // Esc or Enter goes back to the drag, from the point given or the base point held.
            if (answer == RTERROR) return RTERROR;
            break;
        }
        base = UcsToWcs(point);
    }
}

}  // namespace

RecordNaming XrefCopyNaming(const CString& xref, XrefPrinciple principle) {
    return {.name =
                [xref, principle](const AcDbSymbolTableRecord& record) {
                    const CString dependent = DependentName(xref, record);
                    // A line type goes by its own name whatever the principle.
                    if (record.table() == SymbolTable::Linetype && dependent.Contains(L"|"))
                        return dependent.Mid(dependent.Find(L'|') + 1);
                    return XrefSymbolName(dependent, principle);
                },
            .model =
                [xref](const AcDbSymbolTableRecord& record) {
                    AcDbDatabase* here = acdbCurDwg();
                    return here && TakesDependentModel(record.table())
                               ? here->findRecord(record.table(), DependentName(xref, record))
                               : AcDbObjectId();
                }};
}

CString XrefSymbolName(const CString& name, XrefPrinciple principle) {
    if (!name.Contains(L"|")) return name;
    if (principle == XrefPrinciple::Insert) return name.Mid(name.ReverseFind(L'|') + 1);
    CString bound = name;
    bound.Replace(L"|", L"$");
    return L"$" + bound;
}

namespace {

// A rename that would take the name of another record is left out.
void Rename(AcDbObjectId id, const CString& name) {
    TAcDbObjectPtr<AcDbSymbolTableRecord> record(id, AcDb::kForWrite);
    if (record && record->name != name && Drawing().findRecord(record->table(), name).isNull()) record->name = name;
}

// As binding a dependent layer "R|L" does: "R$0$L", or the first number after 0 that is free.
void BindDependentLayer(AcDbObjectId id) {
    const CString name = SymbolName(id);
    const int bar = name.Find(L'|');
    for (int number = 0;; ++number)
        if (const CString bound = Format(L"%s$%d$%s", name.Left(bar), number, name.Mid(bar + 1));
            Drawing().layerId(bound).isNull()) {
            Rename(id, bound);
            return;
        }
}

}  // namespace

bool BindDependentSymbols() {
    if (!acdbCurDwg()) return false;
    for (const AcDbObjectId id : Drawing().records(SymbolTable::TextStyle))
        if (const CString name = SymbolName(id); name.Contains(L"|"))
            Rename(id, XrefSymbolName(name, XrefPrinciple::Bind));
    for (const AcDbObjectId id : Drawing().records(SymbolTable::Layer))
        if (TAcDbObjectPtr<AcDbLayerTableRecord>(id)->isDependent()) BindDependentLayer(id);
    for (const AcDbObjectId id : Drawing().records(SymbolTable::Layer))
        if (CString name = SymbolName(id); name.Contains(L"$0$")) {
            name.Replace(L"$0", L"");
            Rename(id, L"$" + name);
        }
    return true;
}

CExtractEntFromBlockDlg::CExtractEntFromBlockDlg() : CModelessDialog(IDD) {
    g_nExterInsert = IniFile(GetDlgDefaultDataPath()).GetInt(kSection, kPrincipleKey, g_nExterInsert);
    OnClick({kPickedOnly, kBatch}, [this] {
        ReadSettings();
        Enable({kSameType, kSameLayer}, g_nExtractMode == 1);
    });
    OnClick({kSameType, kSameLayer, kDeleteOriginal}, [this] {
        const int type = g_bSameType;
        const int layer = g_bSameLayer;
        ReadSettings();
        if (!g_bSameType && !g_bSameLayer) {
            g_bSameType = type;
            g_bSameLayer = layer;
            UpdateData(false);
        }
    });
    OnClick({kBind, kInsert}, [this] { ReadSettings(); });
}

CExtractEntFromBlockDlg::~CExtractEntFromBlockDlg() {
    IniFile settings(GetDlgDefaultDataPath());
    settings.Set(kSection, kPrincipleKey, Format(L"%d", g_nExterInsert));
    (void)settings.Save();
}

void CExtractEntFromBlockDlg::ReadSettings() {
    UpdateData();
}

void CExtractEntFromBlockDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kPickedOnly, g_nExtractMode);
    DDX_Check(dx, kSameType, g_bSameType);
    DDX_Check(dx, kSameLayer, g_bSameLayer);
    DDX_Check(dx, kDeleteOriginal, g_bDeleteOriginal);
    DDX_Radio(dx, kBind, g_nExterInsert);
}

void CExtractEntFromBlockDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    Enable({kBind, kInsert}, false);
    Enable({kSameType, kSameLayer}, g_nExtractMode == 1);
    Item(kDeleteLabel).SetTextColor(RGB(52, 153, 255));
    Item(kDeleteLabel).SetBackColor(RGB(245, 245, 245));
}

// Esc at the placing takes the whole run back, earlier cycles too.
void TExtractEntFromBlock() {
    CExtractEntFromBlockDlg window;
    window.Create();
    for (;;) {
        TPickEntSet cycle;
        const int picked = PickObjectsInReferences(cycle);
        for (const AcDbObjectId id : cycle)
            if (TEntityBase::Cast(TAcDbObjectPtr<AcDbEntity>(id).get()))
                if (auto table = TAcDbObjectPtr<AcDbSortentsTable>(SortentsTableOf(Drawing(), CurrentSpaceId(), true),
                                                                   AcDb::kForWrite))
                    table->moveToTop({id});
        if (picked != RTNORM) {
            if (picked == RTCAN && g_bDeleteOriginal)
                Drawing().revertOpenGroup();
            else
                EraseEntities(cycle);
            break;
        }
        const int placed = PlaceCopies(cycle);
        Highlight(cycle, false);
        if (placed == RTCAN) {
            Drawing().revertOpenGroup();
            continue;
        }
        if (placed == RTERROR) {
            if (g_bDeleteOriginal)
                Drawing().revertOpenGroup();
            else
                EraseEntities(cycle);
            break;
        }
    }
    window.DestroyWindow();
}
