// TSelObj: objects like a picked reference in type, layer, colour, line type, name and material, taken into the
// selection or left out of it; and a plain pick by type and layer, which no command runs.
#include "host/db/block_reference.h"
#include "host/db/dynamic_blocks.h"
#include "host/db/tables.h"
#include "host/db/text.h"
#include "host/editor/document.h"
#include "host/editor/graphics.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "module/app/select_filter_dlg.h"
#include "module/views/commands.h"
#include "package/entities/annotation/text.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace {

constexpr double kSameSize = 1e-6;

bool SameName(const CString& a, const CString& b) {
    return a.CompareNoCase(b) == 0;
}

CString LinetypeName(const AcDbEntity& entity) {
    return entity.linetypeId().isNull() ? CString(L"bylayer") : entity.linetype();
}

// A block reference's block, or the dynamic block that it is a form of.
AcDbObjectId BlockOf(const AcDbBlockReference& reference) {
    const AcDbObjectId dynamic = DynamicBlockOf(reference);
    return dynamic.isNull() ? reference.blockTableRecord : dynamic;
}

std::optional<CString> TextOf(const AcDbEntity& entity) {
    if (const AcDbText* text = AcDbText::cast(&entity)) return text->textString;
    if (const TDbText* text = TDbText::cast(&entity)) return text->GetText();
    return std::nullopt;
}

struct ColumnSize {
    double height = 0, area = 0, length = 0;
    int material = 0, shape = 0;

    explicit ColumnSize(const TDbColumn& column)
        : height(column.GetHeight()),
          area(column.GetOutline().Area()),
          length(column.GetOutline().GetLength()),
          material(column.GetMaterial()),
          shape(column.GetSectionShape()) {}
    bool operator==(const ColumnSize& other) const {
        return std::abs(height - other.height) <= kSameSize && std::abs(area - other.area) <= kSameSize &&
               std::abs(length - other.length) <= kSameSize && material == other.material && shape == other.shape;
    }
};

std::optional<int> MaterialOf(const AcDbEntity& entity) {
    if (const TDbWall* wall = TDbWall::cast(&entity)) return wall->GetStyle();
    if (const TDbColumn* column = TDbColumn::cast(&entity)) return column->GetMaterial();
    return std::nullopt;
}

// What the picked object is, as far as the options compare it. Every value is matched as it stands, wildcard
// characters included.
struct Reference {
    CString type;
    AcDbObjectId layer;
    int color = AcCmColor::kByLayer;
    CString linetype;
    std::optional<AcDbObjectId> block;
    std::optional<CString> label;  // an opening's
    std::optional<CString> text;
    std::optional<ColumnSize> column;
    std::optional<int> material;

    explicit Reference(const AcDbEntity& entity)
        : type(entity.dxfName()),
          layer(entity.layerId()),
          color(entity.colorIndex()),
          linetype(LinetypeName(entity)),
          text(TextOf(entity)),
          material(MaterialOf(entity)) {
        if (const AcDbBlockReference* reference = AcDbBlockReference::cast(&entity)) block = BlockOf(*reference);
        if (const TDbOpening* opening = TDbOpening::cast(&entity)) label = opening->label;
        if (const TDbColumn* found = TDbColumn::cast(&entity)) column.emplace(*found);
    }

    // Whether any chosen way tells this reference from other objects: a name, a text, a size or a material only
    // counts when the reference has one.
    bool Compares(const SelectFilterOptions& options) const {
        return options.type || options.layer || options.color || options.linetype ||
               (options.name && (block || label || text || column)) || (options.material && material);
    }

    // Whether the object is like the reference in every chosen way.
    bool Matches(const AcDbEntity& entity, const SelectFilterOptions& options) const {
        if (options.type && !SameName(entity.dxfName(), type)) return false;
        if (options.layer && entity.layerId() != layer) return false;
        if (options.color && entity.colorIndex() != color) return false;
        if (options.linetype && !SameName(LinetypeName(entity), linetype)) return false;
        if (options.name) {
            const AcDbBlockReference* reference = AcDbBlockReference::cast(&entity);
            if (block && (!reference || BlockOf(*reference) != *block)) return false;
            const TDbOpening* opening = TDbOpening::cast(&entity);
            if (label && (!opening || !SameName(opening->label, *label))) return false;
            const std::optional<CString> own = TextOf(entity);
            if (text && (!own || !SameName(*own, *text))) return false;
            const TDbColumn* other = TDbColumn::cast(&entity);
            if (column && (!other || !(ColumnSize(*other) == *column))) return false;
        }
        if (options.material && material && MaterialOf(entity) != material) return false;
        return true;
    }
};

// Takes out what is unlike the reference; how many were taken out.
int LeaveOutUnlike(TPickEntSet& chosen, const Reference& reference, const SelectFilterOptions& options) {
    TPickEntSet unlike;
    for (const AcDbObjectId id : chosen)
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity && !reference.Matches(*entity, options)) unlike.Add(id);
    chosen.Remove(unlike);
    return int(unlike.size());
}

int Count(const TPickEntSet& set) {
    return int(set.size());
}

}  // namespace

void TSelObj() {
    const TPickEntSet before = PickFirstSelection();
    acedSSSetFirst({});
    PickedEntity picked;
    int result = 0;
    {
        CSelectFilterDlg options;
        options.Create();
        result = SelectEntity(L"\n请选择一个参考图元或 [恢复上次选择(2)]<退出>:", picked, {}, L"2");
        options.UpdateData();
        options.DestroyWindow();
    }
    if (result == RTKWORD) {
        const TPickEntSet previous = PreviousSelection();
        acutPrintf(L"\n恢复上次选择，总共选中了%d个图元", Count(previous));
        acedSSSetFirst(previous);
        return;
    }
    if (result != RTNORM) {
        acedSSSetFirst(before);
        return;
    }
    const TAcDbObjectPtr<AcDbEntity> picked_(picked.id);
    if (!picked_) return;
    const Reference reference(*picked_);
    const SelectFilterOptions options = g_selectFilter;
    const bool include = options.result == SelectFilterOptions::kInclude;
    // Columns of another size or style are taken first and left out after the selection, so that the user learns
    // how many there were.
    const bool columnsAfter = include && options.name && reference.column;
    SelectFilterOptions selecting = options;
    if (columnsAfter) selecting.name = false;
    // Leaving out by no criterion that the reference has leaves nothing out.
    const bool leaveOutNone = !include && !reference.Compares(options);
    const TRBList alike =
        TRBList::Where([reference, selecting, include, columnsAfter, leaveOutNone](const AcDbEntity& entity) {
            if (columnsAfter && !TDbColumn::cast(&entity)) return false;
            return leaveOutNone || reference.Matches(entity, selecting) == include;
        });

    acutPrintf(L"\n提示：空选即为全选，中断用ESC!");
    TPickEntSet chosen;
    const int selected = acedSSGet({.prompt = L"选择对象:", .removePrompt = L"移除对象:"}, alike, chosen);
    if (selected == RTERROR && SysVarInt(L"ERRNO") == kErrnoEmptyAnswer) {
        chosen = SelectAll(alike);
        // As a selection of all would, it becomes the previous one.
        curDoc()->previousSelection = chosen;
    } else if (selected != RTNORM) {
        acedSSSetFirst(before);
        return;
    }
    if (columnsAfter) {
        const int left = LeaveOutUnlike(chosen, reference, options);
        if (left > 0) acutPrintf(L"\n已滤除%d个。", left);
    }
    TPickEntSet result_ = chosen;
    result_.Add(before);
    acutPrintf(L"\n总共选中了%d个，其中新选了%d个。", Count(result_), Count(result_) - Count(before));
    acedSSSetFirst(result_);
}

int SelectByTypeAndLayer(const CString& type, const std::optional<AcDbObjectId>& layer) {
    TRBList filter = TRBList::Where([type](const AcDbEntity& entity) { return SameName(entity.dxfName(), type); });
    if (layer)
        filter = filter && TRBList::Where([layer](const AcDbEntity& entity) { return entity.layerId() == *layer; });
    const CString prompt =
        L"选择图元(DXF=" + type + L",图层=" + (layer ? SymbolName(*layer) : CString(L"任意")) + L"):";
    TPickEntSet chosen;
    if (acedSSGet({.prompt = prompt}, filter, chosen) != RTNORM) return RTERROR;
    acutPrintf(L"\n总共选中了%d个%s. ", Count(chosen), type);
    chosen.Add(PickFirstSelection());
    acedSSSetFirst(chosen);
    return RTNORM;
}

namespace {
// Whether PickReferenceByTypeAndLayer matches the layer too; kept while the module is loaded.
bool g_matchReferenceLayer = true;
}  // namespace

void PickReferenceByTypeAndLayer() {
    for (;;) {
        PickedEntity picked;
        const int result = SelectEntity(g_matchReferenceLayer ? L"\n请选择一参考图元或 [关闭图层过滤(C)] <退出>:"
                                                              : L"\n请选择一参考图元或 [打开图层过滤(C)] <退出>:",
                                        picked, {}, L"C");
        if (result == RTKWORD) {
            g_matchReferenceLayer = !g_matchReferenceLayer;
            continue;
        }
        if (result != RTNORM) return;
        const TAcDbObjectPtr<AcDbEntity> entity(picked.id);
        if (!entity) return;
        SelectByTypeAndLayer(entity->dxfName(),
                             g_matchReferenceLayer ? std::optional(entity->layerId()) : std::nullopt);
        return;
    }
}
