// TFireZoneCreate: compartments one after another beside their dialog, each from a drawn outline, a picked closed
// polyline or circle, or the walls of one compartment.
#include "module/fire/fire_zone_create.h"

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/graphics.h"
#include "host/editor/osnap.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/polyline_input.h"
#include "module/fire/closed_outlines.h"
#include "module/fire/commands.h"
#include "module/fire/zone_outline.h"
#include "module/fire/zone_total_following.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/jigs.h"
#include "package/services/layers.h"
#include "package/services/scoped.h"
#include "package/services/text_styles.h"

namespace {

constexpr double kMinNodeSpacing = 50;  // millimetres

// Drags the label of a compartment that its caller owns; both references must outlive the jig. The
// totals of the drawing are taken once, at construction, and the dragged compartment is joined to
// them on each update.
class FireZoneLabelJig : public TSymbEdJig {
public:
    FireZoneLabelJig(TDbFireZone& zone, const CFireZoneCreateDlg& dialog)
        : zone_(zone), dialog_(dialog), shown_(ShownZoneTotals(*acdbCurDwg())) {}

    bool update() override {
        zone_.textPosition = CurrentPoint();
        // The order matters: UpdateData brings the controls into the settings, the two Apply calls
        // copy the settings into the compartment, and the total comes last because it depends on
        // the number just applied. The cast is there because UpdateData changes the dialog while
        // the jig holds it as const.
        const_cast<CFireZoneCreateDlg&>(dialog_).UpdateData();
        dialog_.ApplyHatch(zone_);
        dialog_.ApplyZoneData(zone_);
        // The number may change while the label is dragged: the total is that of the number now typed.
        zone_.SetFireZoneSumArea(JoiningZoneTotal(shown_, zone_));
        return true;
    }
    AcDbEntity* entity() const override { return &zone_; }

private:
    TDbFireZone& zone_;
    const CFireZoneCreateDlg& dialog_;
    const ZoneTotals shown_;
};

// How this pass ended.
enum class Pass { Next, End };

// After a cancelled prompt: the dialog asked for another mode, or the user or the close box ended it.
Pass AfterCancel() {
    // CreateOne sets the flag to true before a prompt, and SetMode sets it to false before it
    // sends Escape. So a cancel that finds false means a new mode and starts another pass; the
    // user's own Escape finds true and ends the command.
    return g_bFireZoneDlgClosed ? Pass::End : Pass::Next;
}

// On success `temporary` is the drawn outline's entity in model space, which the caller has to
// erase. On a cancel it stays null.
std::optional<TGGePoly2D> DrawnOutline(Pass& pass, AcDbObjectId& temporary) {
    AcGePoint3d start;
    const int status = acedGetPoint(nullptr, L"\n请点取防火分区轮廓线起点<退出>:", start);
    if (status != RTNORM) {
        pass = status == RTCAN ? AfterCancel() : Pass::End;
        return std::nullopt;
    }
    TGGePoly2D outline;
    {
        const int snaps = SysVarInt(L"OSMODE");
        // Object snaps are switched on with intersection added to the user's own; the block keeps
        // this setting to the drawing of the outline.
        const TPushAcadVar snap(L"OSMODE", (snaps & ~kOsnapSuppressed) | kOsnapIntersection);
        if (GetPolylineByJig(UcsToWcs(start), outline) != RTNORM) {
            pass = Pass::End;
            return std::nullopt;
        }
    }
    outline.SetClosed();
    temporary = KyvExport::AddToModelSpace(KyvExport2::PolyConvert(outline));
    return outline;
}

std::optional<TGGePoly2D> PickedOutline(Pass& pass) {
    AcDbObjectId picked;
    const int status = SelectEntity(L"\n请选择闭合多段线或圆<退出>:", picked);
    if (status != RTNORM) {
        pass = status == RTCAN ? AfterCancel() : Pass::End;
        return std::nullopt;
    }
    const TAcDbObjectPtr<AcDbEntity> entity(picked);
    // A wrong pick leaves `pass` as the caller set it, Next, so the command asks again instead of
    // ending.
    if (!entity || !(entity->isKindOf(AcDbCircle::desc()) || entity->isKindOf(AcDbFlatPolyline::desc()))) {
        acutPrintf(L"请正确选择!");
        return std::nullopt;
    }
    TGGePoly2D outline;
    if (const auto* polyline = AcDbFlatPolyline::cast(entity.get())) outline = polyline->outline();
    if (const auto* circle = AcDbCircle::cast(entity.get())) outline = TGGePoly2D::FromSegments(circle->segments());
    return outline;
}

// A region of its own: closed, with area and without crossing itself.
bool IsRegion(const TGGePoly2D& outline) {
    // Two vertices are enough because sides may be arcs: two half circles make a full circle.
    return outline.Length() >= 2 && outline.Area() > KyvGeLib::_DIST_SNAP && !outline.IsSelfIntersecting();
}

// The template's label switches come first, then the dialog's values go over them. The result
// belongs to the caller and is not in the drawing yet.
std::unique_ptr<TDbFireZone> NewFireZone(const TGGePoly2D& outline, const CFireZoneCreateDlg& dialog) {
    auto zone = std::make_unique<TDbFireZone>(g_fireZoneData);
    dialog.ApplyZoneData(*zone);
    dialog.ApplyHatch(*zone);
    zone->setLayer(InitLayer(LAY_FIREZONE));
    zone->textStyle = InitTextStyle(kTextStyleFireZone);
    zone->SetTextHeight(GetTextHeightByTs(kTextStyleFireZone));
    zone->SetPathPoly(outline);
    // Angle 0 of the user's coordinate system, so that the label runs along its x axis and not the
    // world's.
    zone->SetLayoutRotation(UcsAngleToWcs(0));
    zone->hatchLayer = InitLayer(LAY_FIREZONE_HATCH);
    zone->textPosition = outline.Center();
    return zone;
}

// Adds the compartment unless the user cancels its label.
bool PlaceFireZone(const TGGePoly2D& outline, CFireZoneCreateDlg& dialog) {
    // The controls must show the current settings before the drag, as the jig reads them back on
    // every update.
    dialog.UpdateData(false);
    auto zone = NewFireZone(outline, dialog);
    // Without a label there is nothing to drag: the prompt is left out and the text position stays
    // at the centre.
    if (FireZoneShowsLabel(*zone)) {
        const int status = DragFireZoneLabel(*zone, dialog);
        // On this return the compartment is still held by the unique_ptr and is destroyed with it;
        // nothing was added to the drawing.
        if (status != RTNORM && status != RTNONE) return false;
        // The drag has already moved the position, so Enter has to put the centre back.
        if (status == RTNONE) zone->textPosition = outline.Center();
    }
    // The compartment is handed over here; `zone` is empty from this line on.
    AddToMSpace(std::move(zone));
    // The new piece and the others of its number show their total now, not once the command ends.
    SettleZoneTotals();
    return true;
}

Pass CreateOne(CFireZoneCreateDlg& dialog, bool& wallHintShown) {
    dialog.UpdateData();
    // Collected anew on each pass, so that the compartment placed by the last one is in the list
    // too.
    dialog.AddExistingNumbers(CollectFireZoneNumbers());
    dialog.OnNumberSetFocus();
    // Preset to true, so that a cancel counts as the end unless SetMode says otherwise during the
    // prompt.
    g_bFireZoneDlgClosed = true;

    // Read once per pass: a mode clicked during a prompt counts from the next pass.
    const int mode = CFireZoneCreateDlg::GetSettings().mode;
    Pass pass = Pass::Next;
    std::optional<TGGePoly2D> outline;
    AcDbObjectId temporary;
    if (mode == kZoneFromWalls) {
        if (!wallHintShown) acutPrintf(L"\n请先执行“识别内外”操作区分内外墙!");
        wallHintShown = true;
        TGGePoly2D found;
        // Reads the checkbox at each call, so a click made while the wall search is running is
        // seen.
        const auto ignoreColumns = [&dialog] {
            dialog.UpdateData();
            return CFireZoneCreateDlg::GetSettings().ignoreColumns != 0;
        };
        if (!GetFireZoneOutlineFromWalls(found, ignoreColumns)) return AfterCancel();
        outline = found;
    } else {
        // Leaving the wall mode makes the hint due again; in wall passes that follow one another
        // it is printed once.
        wallHintShown = false;
        outline = mode == kZoneFromPoints ? DrawnOutline(pass, temporary) : PickedOutline(pass);
        if (!outline) return pass;
        RemoveCloseNodes(*outline, kMinNodeSpacing * DocGetUnitFactor());
    }
    outline->SetClosed();
    outline->SetElevation(0);
    // Both ways out below must call this. Only a drawn outline sets `temporary`, so a polyline or
    // circle that the user picked stays in the drawing.
    const auto eraseTemporary = [&] {
        if (temporary) acdbEntDel(temporary);
    };
    if (!IsRegion(*outline)) {
        eraseTemporary();
        acutPrintf(L"\n选择无效！");
        return Pass::End;
    }
    const bool placed = PlaceFireZone(*outline, dialog);
    eraseTemporary();
    if (!placed) return Pass::End;
    // Reached only after a compartment was placed, so a cancelled label does not use up a sub-zone
    // number.
    dialog.AdvanceSubZoneNumber();
    return Pass::Next;
}

}  // namespace

void ApplyFireZoneLabelSettings(const CFireZoneLableSettingDlg& settings) {
    const FireZoneLabelOptions& options = settings.Options();
    g_fireZoneData.SetDimFireZoneName(options.number);
    // The total has no option of its own here: it is shown when the settings ask for number and
    // total area together.
    g_fireZoneData.SetDimSumArea(settings.IsNumberAndTotalArea());
    g_fireZoneData.SetDimSubNameAndArea(options.subZone);
    g_fireZoneData.SetDimFunction(options.function);
    g_fireZoneData.SetDimAutoExtinguishingSys(options.extinguishing);
    g_fireZoneData.SetDimTextFrame(options.frame);
    g_fireZoneData.SetDimFireZoneMask(options.mask);
    g_fireZoneData.SetDimFireZoneUint(options.unit);
    g_fireZoneData.SetOutLineWidth(settings.GetOutlineWidth());
    g_fireZoneData.SetAreaAccuracy(settings.GetAreaPrecision());
}

std::vector<CFireZoneNumInfo> CollectFireZoneNumbers() {
    std::vector<CFireZoneNumInfo> numbers;
    const TPickEntSet zones = KyvExport::GetEntByDxf(TDbFireZone::kDxfName);
    // The list may hold the same pair several times, once for each piece of a compartment;
    // AddExistingNumbers drops the repeats.
    for (const AcDbObjectId id : zones.Ids()) {
        const TAcDbObjectPtr<TDbFireZone> zone(id);
        if (!zone) continue;
        const TAcDbObjectPtr<AcDbLayerTableRecord> layer(zone->layerId());
        if (layer && layer->name.EqualsNoCase(CString(LAY_FIREZONE)))
            numbers.push_back({zone->GetFireZoneName(), zone->GetSubFireZoneName()});
    }
    return numbers;
}

bool FireZoneShowsLabel(const TFireZoneData& zone) {
    return zone.IsDimFireZoneName() || zone.IsDimSumArea() || zone.IsDimSubNameAndArea() || zone.IsDimFunction() ||
           zone.IsDimAutoExtinguishingSys();
}

int DragFireZoneLabel(TDbFireZone& zone, const CFireZoneCreateDlg& dialog) {
    FireZoneLabelJig jig(zone, dialog);
    return jig.DoIt(L"\n请点取标注位置<中心>:");
}

// Fills the template from the stored settings at every start, then repeats CreateOne until a pass
// ends the command. The dialog lives through all passes, so its values carry over from one
// compartment to the next.
void TFireZoneCreate() {
    // Its construction reads the stored settings.
    ApplyFireZoneLabelSettings(CFireZoneLableSettingDlg());
    CFireZoneCreateDlg dialog(nullptr, false);
    if (!dialog.Create()) return;
    bool wallHintShown = false;
    while (CreateOne(dialog, wallHintShown) == Pass::Next) {
    }
}
