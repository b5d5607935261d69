/*
 * Reads and writes system variables by name, whether they are kept in a table here, in the current
 * drawing's header, or computed from the editor's state. acedGetVar tries the table, then Derived,
 * then the header; acedSetVar first reads the current value, whose type decides what it accepts,
 * and then sends the new one to the place that owns it. The table is shared by all documents,
 * while header values belong to the current drawing.
 */
#include "host/editor/sysvars.h"

#include "host/db/xrefs.h"

#include <map>

#include "host/base/path.h"
#include "host/db/database.h"
#include "host/db/typed_value.h"
#include "host/db/xrefs.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/paper_space.h"
#include "host/editor/reader.h"

namespace {

constexpr double kAny = 1e15;
// Least value for variables that must be greater than zero, since the range test includes its
// ends.
constexpr double kPositive = 1e-9;

enum class Home { Editor, Header };

// The type of value is also the type of the variable. The limits apply to ints and doubles; texts
// and points ignore them.
struct Variable {
    Home home;
    EditorValue value;  // for one of the header: what a drawing that lacks it has
    double least = -kAny;
    double most = kAny;
};

// For Home::Editor the entry holds the live value, which acedSetVar overwrites; for Home::Header
// it stays the fallback. The form of a literal matters: 0.0 makes HPANG a double, 0 makes ERRNO an
// int, and acedSetVar refuses a value of another type, apart from an int for a double.
std::map<CString, Variable>& Variables() {
    static std::map<CString, Variable> variables{
        {L"APERTURE", {Home::Editor, 10, 1, 50}},
        {L"ATTREQ", {Home::Editor, 1, 0, 1}},
        {L"DELOBJ", {Home::Editor, 1, -3, 3}},
        {L"EXPERT", {Home::Editor, 0, 0, 5}},
        {L"LAYLOCKFADECTL", {Home::Editor, 50, -90, 90}},
        {L"TRANSPARENCYDISPLAY", {Home::Editor, 1, 0, 1}},
        {L"USERS1", {Home::Editor, CString()}},
        {L"USERS2", {Home::Editor, CString()}},
        {L"USERS3", {Home::Editor, CString()}},
        {L"USERS4", {Home::Editor, CString()}},
        {L"USERS5", {Home::Editor, CString()}},
        {L"XREFOVERRIDE", {Home::Editor, 0, 0, 1}},
        {L"BLIPMODE", {Home::Editor, 0, 0, 1}},
        {L"CMDECHO", {Home::Editor, 1, 0, 1}},
        {L"DYNMODE", {Home::Editor, 3, -3, 3}},
        {L"ERRNO", {Home::Editor, 0, 0}},
        {L"HPANG", {Home::Editor, 0.0}},
        {L"HPNAME", {Home::Editor, CString(L"ANSI31")}},
        {L"HPSCALE", {Home::Editor, 100.0, kPositive}},
        {L"OFFSETDIST", {Home::Editor, 100.0, 0}},
        {L"ORTHOMODE", {Home::Editor, 0, 0, 1}},
        {L"OSMODE", {Home::Editor, kOsnapEnd | kOsnapMid | kOsnapIntersection, 0, 0x7FFF}},
        {L"PICKBOX", {Home::Editor, 4, 1, 50}},
        {L"SHORTCUTMENU", {Home::Editor, 11, 0, 31}},
        {L"AUPREC", {Home::Header, 0, 0, 8}},
        {L"CHAMFERA", {Home::Header, 0.0, 0}},
        {L"CHAMFERB", {Home::Header, 0.0, 0}},
        {L"CLAYER", {Home::Header, CString(L"0")}},
        {L"ELEVATION", {Home::Header, 0.0}},
        {L"FILLETRAD", {Home::Header, 0.0, 0}},
        {L"FILLMODE", {Home::Header, 1, 0, 1}},
        {L"INSBASE", {Home::Header, AcGePoint3d()}},
        {L"INSUNITS", {Home::Header, 4, 0, 24}},
        {L"LTSCALE", {Home::Header, 1.0, kPositive}},
        {L"LUPREC", {Home::Header, 0, 0, 8}},
        {L"PLINEWID", {Home::Header, 0.0, 0}},
        {L"TEXTSIZE", {Home::Header, 350.0, kPositive}},
        {L"TEXTSTYLE", {Home::Header, CString(L"Standard")}},
        {L"TILEMODE", {Home::Header, 1, 0, 1}},
        {L"VISRETAIN", {Home::Header, 1, 0, 1}},
    };
    return variables;
}

// Of the current space, in world coordinates; an empty one reads as an inside-out box, as a new drawing's does.
EditorValue Extent(bool lowest) {
    constexpr double kUnset = 1e20;
    const AcDbDatabase* database = acdbCurDwg();
    const AcDbExtents box = database ? database->extents(CurrentSpaceId()) : AcDbExtents();
    if (box.IsEmpty()) return lowest ? AcGePoint3d(kUnset, kUnset, kUnset) : AcGePoint3d(-kUnset, -kUnset, -kUnset);
    return lowest ? box.minPoint() : box.maxPoint();
}

// The variables that describe the editor's state and are stored nowhere.
EditorValue Derived(const CString& name) {
    if (name == L"LASTPOINT") return acedTrans(LastPoint(), CoordSystem::World, CoordSystem::User);
    if (name == L"CMDACTIVE") return int{IsCommandActive()};
    if (name == L"CMDNAMES") return CurrentCommandName();
    if (name == L"SCREENSIZE") return ViewportPixels();
    if (name == L"VIEWSIZE") return CurrentView().height;
    if (name == L"VIEWTWIST") return CurrentView().twist;
    // A direction has to be returned as a point, hence the origin plus the vector turned into the
    // current UCS.
    if (name == L"VIEWDIR") return AcGePoint3d::kOrigin + CurrentUcs().inverse() * CurrentView().direction;
    if (name == L"VIEWCTR") return CurrentUcs().inverse() * WorldPointAt(CurrentView().centerX, CurrentView().centerY);
    if (name == L"WORLDUCS") return int{IsWorldUcs()};
    if (name == L"VIEWMODE") return CurrentView().mode;
    if (name == L"VSCURRENT") return VisualStyleName(CurrentView().style);
    if (name == L"EXTMIN" || name == L"EXTMAX") return Extent(name == L"EXTMIN");
    const AcApDocument* document = curDoc();
    if (!document) return {};
    if (name == L"CVPORT") return CurrentViewportNumber();
    if (name == L"CTAB") return CurrentLayoutName();
    if (name == L"DBMOD") return int{document->isModified()};
    if (name == L"DWGTITLED") return int{document->isTitled()};
    if (name == L"DWGNAME") return PathFileName(document->fileName());
    if (name == L"DWGPREFIX") return PathFolder(AbsolutePath(document->fileName()));
    return {};
}

// Gives the first value stored under the name. Whole numbers and flags are narrowed to int, so
// that their type can equal that of a table entry.
EditorValue FromHeader(const CString& name) {
    const auto* values = acdbCurDwg() ? acdbCurDwg()->headerVar(name) : nullptr;
    if (!values || values->empty()) return {};
    return std::visit(
        []<class T>(const T& value) -> EditorValue {
            if constexpr (std::is_integral_v<T>)
                return static_cast<int>(value);
            else
                return value;
        },
        values->front().value);
}

// Only an existing text style, or an existing layer that is not frozen, may become current; other
// names pass unchecked. The caller must have made sure that there is a drawing.
bool MayBecomeCurrent(const CString& name, const CString& record) {
    if (name == L"TEXTSTYLE") return !acdbCurDwg()->textStyleId(record).isNull();
    if (name != L"CLAYER") return true;
    const TAcDbObjectPtr<AcDbLayerTableRecord> layer(acdbCurDwg()->layerId(record));
    return layer && !layer->isFrozen;
}

int SetInHeader(const CString& name, const EditorValue& value) {
    AcDbDatabase* database = acdbCurDwg();
    if (!database) return RTERROR;
    // Setting what is already there must not change the drawing or leave an undo step.
    if (const auto* whole = std::get_if<int>(&value)) {
        // The comparison goes through acedGetVar, so a drawing that lacks the variable compares by
        // its fallback: setting LTSCALE to 1.0 there writes nothing.
        if (*whole != SysVarInt(name)) database->setHeaderInt(name, *whole);
    } else if (const auto* real = std::get_if<double>(&value)) {
        if (*real != SysVarReal(name)) database->setHeaderReal(name, *real);
    } else if (const auto* text = std::get_if<CString>(&value)) {
        if (!MayBecomeCurrent(name, *text)) return RTERROR;
        if (*text != SysVarText(name)) database->setHeaderText(name, *text);
    } else if (const auto* point = std::get_if<AcGePoint3d>(&value)) {
        if (*point != SysVarPoint(name)) database->setHeaderPoint(name, *point);
    } else {
        return RTERROR;
    }
    return RTNORM;
}

// Looks for the viewport's number, which is not its index; layout.current takes the index. An
// unknown number changes nothing and gives RTERROR.
int SetCurrentViewport(int number) {
    ViewportLayout& layout = curDoc()->layout;
    for (size_t i = 0; i < layout.viewports.size(); ++i) {
        if (layout.viewports[i].number != number) continue;
        layout.current = i;
        CurrentFrontEnd().Invalidate(Repaint::Drawing);
        return RTNORM;
    }
    return RTERROR;
}

// Both limits are allowed values.
bool IsInRange(const Variable& variable, const EditorValue& value) {
    if (const auto* whole = std::get_if<int>(&value)) return *whole >= variable.least && *whole <= variable.most;
    if (const auto* real = std::get_if<double>(&value)) return *real >= variable.least && *real <= variable.most;
    return true;
}

// No conversion between types: PICKBOX is an int, so SysVarReal gives 0.0 for it, not 4.0.
template <class T>
T ValueAs(const CString& name) {
    const EditorValue value = acedGetVar(name);
    return std::holds_alternative<T>(value) ? std::get<T>(value) : T();
}

}  // namespace

EditorValue acedGetVar(const CString& anyCase) {
    const CString name = anyCase.Upper();
    const auto known = Variables().find(name);
    if (known == Variables().end()) {
        EditorValue derived = Derived(name);
        return derived.index() != 0 ? derived : FromHeader(name);
    }
    EditorValue stored = known->second.home == Home::Header ? FromHeader(name) : EditorValue();
    // Serves both homes. An editor variable has left stored empty, so its table value is returned;
    // a header value that is absent or of another type gives way to the fallback, as when TEXTSIZE
    // is stored as a whole number and 350.0 is returned.
    return stored.index() == known->second.value.index() ? stored : known->second.value;
}

int acedSetVar(const CString& anyCase, const EditorValue& given) {
    const CString name = anyCase.Upper();
    const EditorValue current = acedGetVar(name);
    EditorValue value = given;
    // Widening goes one way only: a double given for an int keeps its type and is refused below.
    if (std::holds_alternative<double>(current) && std::holds_alternative<int>(given))
        value = static_cast<double>(std::get<int>(given));
    // An unknown name reads as empty and ends here, so whatever follows has a value of the right
    // type and std::get cannot throw.
    if (current.index() == 0 || value.index() != current.index()) return RTERROR;

    // The names handled from here to LASTPOINT are computed by Derived. They must come before the
    // read-only test, which would refuse them.
    if (name == L"CVPORT")
        return IsLayoutCurrent() ? SetLayoutViewport(std::get<int>(value)) : SetCurrentViewport(std::get<int>(value));
    if (name == L"CTAB") return SetCurrentLayout(std::get<CString>(value));
    if (name == L"VSCURRENT") {
        const std::optional<VisualStyle> style = VisualStyleOf(std::get<CString>(value));
        if (!style) return RTERROR;
        CurrentView().style = *style;
        CurrentFrontEnd().Invalidate(Repaint::Drawing);
        return RTNORM;
    }
    if (name == L"LASTPOINT") {
        // Kept in world coordinates, so the point given in the current UCS is converted; Derived
        // converts it back on reading.
        LastPoint() = CurrentUcs() * std::get<AcGePoint3d>(value);
        return RTNORM;
    }
    const auto known = Variables().find(name);
    if (known == Variables().end()) {
        // ACADVER and DWGCODEPAGE are not computed by Derived, so they are named here to keep them
        // from being written. Other names outside the table can be set only if the header already
        // holds a value for them, as otherwise the current value was empty.
        const bool readOnly = Derived(name).index() != 0 || name == L"ACADVER" || name == L"DWGCODEPAGE";
        return readOnly ? RTERROR : SetInHeader(name, value);
    }
    // Must precede the assignments below, none of which tests the limits again.
    if (!IsInRange(known->second, value)) return RTERROR;
    if (name == L"TILEMODE") return SetTileMode(std::get<int>(value));
    if (known->second.home == Home::Header) return SetInHeader(name, value);
    known->second.value = value;
    // Changes how the drawing itself looks, so it needs a full repaint; for the other editor
    // variables the overlay is enough.
    if (name == L"XREFOVERRIDE") {
        SetXrefPropertiesOverridden(std::get<int>(value) != 0);
        CurrentFrontEnd().Invalidate(Repaint::Drawing);
        return RTNORM;
    }
    CurrentFrontEnd().Invalidate(Repaint::Overlay);
    return RTNORM;
}

// Reads the given database directly, because acedGetVar looks at the current drawing and hides a
// value of the wrong type behind the fallback. Variables that the header lacks are left absent,
// and texts and points are not examined.
std::vector<CString> ResetDamagedHeaderValues(AcDbDatabase& database) {
    std::vector<CString> reset;
    for (const auto& [name, variable] : Variables()) {
        const TypedValues* values = database.headerVar(name);
        if (variable.home != Home::Header || !values || values->empty()) continue;
        const auto* whole = std::get_if<std::int64_t>(&values->front().value);
        const auto* real = std::get_if<double>(&values->front().value);
        if (const auto* fallback = std::get_if<int>(&variable.value)) {
            // The stored number has 64 bits, so it must also fit an int. A real number here is of
            // the wrong kind and is replaced.
            if (whole && std::in_range<int>(*whole) && *whole >= variable.least && *whole <= variable.most) continue;
            database.setHeaderInt(name, *fallback);
        } else if (const auto* fallback = std::get_if<double>(&variable.value)) {
            // A whole number is accepted for a real one. Anything else becomes NaN, which fails
            // both comparisons and so is reset like a value out of range: an LTSCALE of 0 lies
            // below kPositive and becomes 1.0.
            const double number = whole ? static_cast<double>(*whole) : real ? *real : std::nan("");
            if (number >= variable.least && number <= variable.most) continue;
            database.setHeaderReal(name, *fallback);
        } else {
            continue;
        }
        reset.push_back(name);
    }
    return reset;
}

int SysVarInt(const CString& name) {
    return ValueAs<int>(name);
}

double SysVarReal(const CString& name) {
    return ValueAs<double>(name);
}

CString SysVarText(const CString& name) {
    return ValueAs<CString>(name);
}

AcGePoint3d SysVarPoint(const CString& name) {
    return ValueAs<AcGePoint3d>(name);
}

// The old value is read before the new one is set. A refused value is not reported: the variable
// then keeps its old value for the whole scope.
ScopedSysVar::ScopedSysVar(const CString& name, const EditorValue& value) : name_(name), saved_(acedGetVar(name)) {
    acedSetVar(name, value);
}

// Goes through acedSetVar again, so restoring has the same effects as setting, such as a repaint.
// For an unknown name the saved value is empty and the call changes nothing.
ScopedSysVar::~ScopedSysVar() {
    acedSetVar(name_, saved_);
}
