// What the door and window check knows: the eleven kinds of openings, the nine columns it shows and edits, the shapes
// of bay windows and the label rule, and the table of readings that the check window owns. Sizes are whole
// millimetres, whatever the drawing's unit.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "host/db/object_id.h"
#include "host/geometry/point.h"
#include "host/ui/drawing_context.h"
#include "package/containers/ptr_list.h"

namespace NDoorWinCheck {

enum EEntType {
    kDoor = 0,
    kDoorWin,
    kTwoDoor,
    kGroupOpening,
    kWindow,
    kArcWin,
    kBayWin,
    kCornerWin,
    kBandWin,
    kDormer,
    kHole,
    kNoKind = 11
};
inline constexpr int kKindCount = 11;

// Single bits, combined into masks of columns.
enum EShowItem {
    kSubKind = 1,  // 类型
    kWidth = 2,
    kHeight = 4,
    kSill = 8,
    kShape = 16,  // 型式 of a bay window
    kProjection = 32,
    kTrapezoidWidth = 64,
    kNewLabel = 128,  // the opening's own label, where a new one is typed
    kLabel = 256,     // the label it is grouped under
};
inline constexpr int kColumnCount = 9;
// The columns in the order in which they stand.
inline constexpr std::array<EShowItem, kColumnCount> kColumnOrder{
    kLabel, kNewLabel, kSubKind, kWidth, kHeight, kSill, kShape, kProjection, kTrapezoidWidth};

// A label's size codes, as the 15 and 21 of M1521: each the size in decimetres, in two digits at least.
inline constexpr int kDecimetre = 100;  // millimetres
inline constexpr int kSizeCodeDigits = 2;

CString SizeCode(int millimetres);

struct KindInfo {
    const wchar_t* key;  // the settings section, and the label rules' class
    const wchar_t* name;
    int allowed;  // the columns that the kind has
    int shown;    // those shown until the settings say otherwise
};
extern const std::array<KindInfo, kKindCount> g_kinds;

// The kinds whose openings carry plan and 3D styles from the opening libraries.
bool HasStyles(int kind);

CString GetKindName(int kind);
CString GetColumnTitle(EShowItem item);
EShowItem GetColumnAt(int index);
CString GetShapeName(int code);
int GetShapeCode(const CString& name);

// ---- The label rule: a prefix of a kind, an optional hyphen, a width code and a height code in decimetres.

// The user's label rules as they stand when it is made; cheap enough to make for each reading.
class LabelRules {
public:
    LabelRules();
    const std::vector<CString>& Prefixes(int kind) const { return prefixes_.at(kind); }
    bool HasHyphen() const { return hyphen_; }
    // The first kind whose prefixes hold this one, ignoring case and a trailing hyphen; kNoKind when none does.
    int KindOfPrefix(const CString& prefix) const;

private:
    std::array<std::vector<CString>, kKindCount> prefixes_;
    bool hyphen_ = false;
};

bool ParseLabelSizes(const CString& label, CString& prefix, double& height, double& width);
int GetKindOfPrefix(const CString& prefix);

struct CItem;
struct CGroup;
class CDataTable;

// The readings of one opening or one label text.
struct SOpeningProp {
    CString label;
    int height = 0;
    int width = 0;
    int sillHeight = 0;
    CString subKind;
    int shape = 0;
    int projection = 0;
    int trapezoidWidth = 0;
    CString style3d;
    CString style2d;
    bool projects = false;  // a corner window drawn as a bay, whose projection may be edited
    bool isText = false;
    bool nested = false;  // inside a block or an external reference
    bool inXref = false;  // nested in a way that the window must not write
    CItem* item = nullptr;
};

// The label under which an opening without one is grouped.
CString MakeAutoLabel(const LabelRules& rules, int kind, const SOpeningProp& prop);
CString GetItemText(const SOpeningProp& prop, EShowItem item);
void SetItemFromText(SOpeningProp& prop, EShowItem item, CString text);
// The first place of the id, or -1.
int FindIdIndex(const AcDbObjectIdArray& ids, const AcDbObjectId& id);

// The openings of one kind in one group that share one label.
struct CItem {
    AcDbObjectIdArray ids;            // one for each record
    std::vector<SOpeningProp> props;  // the records
    CString key;
    EEntType kind = kNoKind;
    CGroup* owner = nullptr;
    bool differs = false;  // openings of this label differ
};

// Items of one key across groups, for display; owns none of them.
struct CWidItem {
    std::vector<CItem*> items;
    CString key;
    void Add(CItem* item);
};
using Collections = std::array<std::vector<std::unique_ptr<CWidItem>>, kKindCount>;

// The openings of one floor, of the current drawing, or of a picked selection.
struct CGroup {
    CString name;  // the floor number text; empty for the current drawing
    std::array<std::vector<std::unique_ptr<CItem>>, kKindCount> items;
    bool inCurrentDrawing = false;
    CDataTable* table = nullptr;
};

struct SFloorInfo {
    CString floorNumber;
    CString drawingFile;
    AcGePoint3d rangeMin;
    AcGePoint3d rangeMax;
    bool byFrame = false;
};

struct SProjectInfo {
    CString name;  // without its last four characters
    CString file;
    std::vector<SFloorInfo> floors;
};

// One row of the flat list that grouping and comparison work on.
struct DataRow {
    AcDbObjectId id;
    SOpeningProp* prop = nullptr;
    EEntType kind = kNoKind;
};

class CDataTable {
public:
    CDataTable();
    virtual ~CDataTable() = default;
    CDataTable(const CDataTable&) = delete;
    CDataTable& operator=(const CDataTable&) = delete;

    void Clear();
    void SetFloorCount(int count);
    void RemoveEmptyFloors();
    CItem* AddRecord(CGroup& group, AcDbObjectId id, const SOpeningProp& prop, EEntType kind);
    void AddFloorInfo(const CString& floorNumber, const CString& drawingFile, bool byFrame, AcGePoint3d min,
                      AcGePoint3d max);
    // The group of floor `index`, made anew.
    CGroup& MakeFloorGroup(int index);

    int FloorCount() const { return int(floors.size()); }
    CGroup* Floor(int index) const { return floors.at(index).get(); }
    bool IsEmpty() const { return project.name.IsEmpty() && drawingName.IsEmpty(); }
    // The labels that an unlabelled opening is grouped under follow these rules until the next reading.
    const LabelRules& Rules() const { return *rules_; }
    void RenewRules() { rules_ = std::make_unique<LabelRules>(); }

    std::vector<std::unique_ptr<CGroup>> floors;
    CGroup current;
    CString drawingName;
    bool pickedSelection = false;
    bool modifiedByWindow = false;
    SProjectInfo project;

private:
    std::unique_ptr<LabelRules> rules_;
};

CString FloorCaption(const CGroup& floor);
// "%s[%d]" with the number of distinct openings that pass the two switches.
CString ItemCaption(const CItem& item, bool withTexts, bool withNested);
CString CollectionCaption(const CWidItem& collection, bool withTexts, bool withNested);
// A record that counts under the two switches.
bool Passes(const SOpeningProp& prop, bool withTexts, bool withNested);

}  // namespace NDoorWinCheck
