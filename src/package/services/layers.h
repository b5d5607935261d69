// The layer standard: which layer, in which colour, each kind of object goes on. It is read from SYS/layerdef.dat.
#pragma once

#include <optional>
#include <vector>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"
#include "host/db/tables.h"
#include "package/containers/string_list.h"

// A role in the standard. It converts to the name of its layer in the current standard.
struct StandardLayer {
    const wchar_t* key;

    CString Name() const;
    operator CString() const { return Name(); }
};

inline constexpr StandardLayer LAY_AXIS{L"轴线"};
inline constexpr StandardLayer LAY_AXIS_TEXT{L"轴号文字"};
inline constexpr StandardLayer LAY_DIMAX{L"轴线标注"};
inline constexpr StandardLayer LAY_WALL{L"墙线"};
inline constexpr StandardLayer LAY_WALL_BRICK{L"砖墙"};
inline constexpr StandardLayer LAY_WALL_CONCRETE{L"砼墙"};
inline constexpr StandardLayer LAY_WALL_FILL{L"填充墙"};
inline constexpr StandardLayer LAY_WALL_ROCKET{L"石墙"};
inline constexpr StandardLayer LAY_WALL_HATCH{L"墙填充"};
inline constexpr StandardLayer LAY_SURFACE{L"面层"};
inline constexpr StandardLayer LAY_COLU{L"柱子"};
inline constexpr StandardLayer LAY_COLUMN_HATCH{L"柱填充"};
inline constexpr StandardLayer LAY_WIN{L"门窗"};
inline constexpr StandardLayer LAY_OPENING_DIM{L"门窗编号"};
inline constexpr StandardLayer LAY_FILEOPENING_DIM{L"防火门窗编号"};
inline constexpr StandardLayer LAY_RF_DOOR{L"人防门"};
inline constexpr StandardLayer LAY_RF_DOOR_DIM{L"人防门编号"};
inline constexpr StandardLayer LAY_3DFRAME{L"三维门窗框"};
inline constexpr StandardLayer LAY_3DGLASS{L"三维玻璃"};
inline constexpr StandardLayer LAY_SPACE{L"房间"};
inline constexpr StandardLayer LAY_SPACELINE{L"房间轮廓"};
inline constexpr StandardLayer LAY_SPACE_AREA{L"房间面积"};
inline constexpr StandardLayer LAY_SPACE_HATCH{L"房间填充"};
inline constexpr StandardLayer LAY_HOUSE_SPACE{L"套内面积"};
inline constexpr StandardLayer LAY_SHARE_SPACE{L"公摊面积"};
inline constexpr StandardLayer LAY_BUILDING_SPACE{L"建筑面积"};
inline constexpr StandardLayer LAY_BALCONY_SPACE{L"阳台面积"};
inline constexpr StandardLayer LAY_HOLE_SPACE{L"洞口面积"};
inline constexpr StandardLayer LAY_BUILD_OUTLINE{L"建筑轮廓"};
inline constexpr StandardLayer LAY_FLOOR_RECT{L"楼层框"};
inline constexpr StandardLayer LAY_GROUND{L"地面"};
inline constexpr StandardLayer LAY_CLNG_GRID{L"吊顶分格"};
inline constexpr StandardLayer LAY_STAIR{L"楼梯"};
inline constexpr StandardLayer LAY_ELEVATOR{L"电梯"};
inline constexpr StandardLayer LAY_RAMP{L"坡道"};
inline constexpr StandardLayer LAY_RAIL{L"栏杆"};
inline constexpr StandardLayer LAY_HANDRAIL{L"扶手"};
inline constexpr StandardLayer LAY_ROOF{L"屋顶"};
inline constexpr StandardLayer LAY_ARCH_STRM{L"雨水"};
inline constexpr StandardLayer LAY_FIREZONE{L"防火分区"};
inline constexpr StandardLayer LAY_FIREZONE_HATCH{L"防火分区填充"};
inline constexpr StandardLayer LAY_EVAC_PATH{L"疏散路径"};
inline constexpr StandardLayer LAY_TEXT{L"文字"};
inline constexpr StandardLayer LAY_SHEET{L"表格"};
inline constexpr StandardLayer LAY_HATCH{L"填充"};
inline constexpr StandardLayer LAY_DIM{L"尺寸标注"};
inline constexpr StandardLayer LAY_ARROW_DIM{L"箭头引注"};
inline constexpr StandardLayer LAY_COORD_DIM{L"坐标标注"};
inline constexpr StandardLayer LAY_ELEV_DIM{L"标高标注"};
inline constexpr StandardLayer LAY_INDEX_DIM{L"索引标注"};
inline constexpr StandardLayer LAY_OTHER_DIM{L"其他标注"};
inline constexpr StandardLayer LAY_E_WIN{L"立面门窗"};
inline constexpr StandardLayer LAY_S_LINE{L"剖面线"};
inline constexpr StandardLayer LAY_S_ROOF{L"剖面屋顶"};
inline constexpr StandardLayer LAY_S_WIN{L"剖面门窗"};
inline constexpr StandardLayer LAY_BORDER{L"图框"};
inline constexpr StandardLayer LAY_VIEW{L"视图"};
inline constexpr StandardLayer LAY_VIEWPORT{L"视口"};
inline constexpr StandardLayer LAY_ERRORMSG{L"错误提示"};
inline constexpr StandardLayer LAY_TEMP{L"临时"};

// The layer of that name in a database (null: the current one). A missing one is made as the standard describes it.
// Null for an empty name.
AcDbObjectId InitLayer(const CString& name, AcDbDatabase* database = nullptr);

// A layer field in which "0" stands for the object's own layer, which is stored as null. A missing layer is made.
AcDbObjectId LayerIdOrOwn(const CString& name);
CString LayerNameOrOwn(AcDbObjectId layer);

struct LayerStandardRow {
    CString key;
    CString name;
    int color = 7;
    CString linetype;
    CString description;
    int lineWeight = -3;  // AcDb::LineWeight
    bool plots = true;
};

struct LayerStandard {
    CString name;
    std::vector<LayerStandardRow> rows;
};

// Nothing when the file cannot be read. Lines that are no rows are skipped.
std::optional<LayerStandard> ReadLayerStandard(const CString& path);
// Why a standard file cannot be read, or empty: its text is damaged, or it names no standard.
CString LayerStandardFileDamage(const CString& path);
const LayerStandard& CurrentLayerStandard();
// Reads layerdef.dat again, after it has changed.
void InitLayers();

// The non-empty fields of a line; in a row, each ` of the layer name becomes a blank. False for a blank line.
bool SplitLayerStandardLine(const CString& line, std::vector<CString>& pieces, const CString& separator = L" ");

namespace KyvExport {
enum LayerAssurance {
    kLayerThawed = 5,  // on and thawed
    kLayerFrozen = 8,
    kLayerUsable = 16,  // on, thawed and unlocked
    kLayerHidden = 32,  // off
};

// InitLayer, which also puts the layer into that state.
AcDbObjectId AssureLayer(const CString& name, LayerAssurance state = kLayerUsable);
// Null when there is no such layer.
AcDbObjectId GetLayerIdFromString(const CString& name, const AcDbDatabase* database = nullptr);
// A line type of the current drawing, loaded when it is a standard one; else null.
AcDbObjectId InitLineType(const CString& name);
}  // namespace KyvExport

// The names of a symbol table of a database (null: the current one), in table order.
class TSymbolStringList : public TWCStringList {
public:
    explicit TSymbolStringList(SymbolTable table, const AcDbDatabase* database = nullptr);
    // Only the records named in `names`, each name as it stands: no character of it is a wildcard or separates two
    // names, so "A#", "A,B" and "A*" each take the record of that name alone. Letter case counts as in the table.
    TSymbolStringList(SymbolTable table, const TWCStringList& names, const AcDbDatabase* database = nullptr);
};
