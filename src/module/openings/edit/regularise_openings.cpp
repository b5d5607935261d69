/*
 * Runs the command that evens out openings along their walls, pass after pass, beside a modeless
 * panel. Each pass picks openings directly or takes those between two axes, groups them by wall,
 * and hands the groups to Regularise, which closes piers, snaps piers and centres as the settings
 * say. The panel and the command share g_settings, which Answer refreshes after each prompt. Every
 * pass starts with an undo mark, and passes_ counts the marks that the undo option may still
 * return to.
 */
#include <algorithm>

#include "host/editor/commands.h"
#include "host/editor/prompts.h"
#include "host/geometry/relation.h"
#include "module/app/coordinates.h"
#include "module/app/selection_helpers.h"
#include "module/app/wall_snap.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/opening_picks.h"
#include "module/openings/edit/regularise_dlg.h"
#include "module/openings/edit/wall_regularisation.h"
#include "package/services/config.h"

namespace {

using Groups = std::vector<SOpeningRegulStruct>;

// Outlives the command, so the next run starts with the values last used.
RegulariseSettings g_settings;

// The settings keep millimetres; the panel shows the drawing's unit.
double Length(const CString& text) {
    return RegulariseSettings::LengthOf(text) * DocGetUnitFactor();
}

// Spacing and edge distance count only while both pier steps are off, since those would set the
// distances themselves. Without either, the openings are simply centred.
void Centre(SOpeningRegulStruct& group) {
    if (g_settings.AllowsLayout() && g_settings.useSpacing) {
        if (!CentreWithSpacing(group, Length(g_settings.spacing))) acutPrintf(L"\n中距过大，无法调整门窗位置！\n");
    } else if (g_settings.AllowsLayout() && g_settings.useEdge) {
        if (!CentreWithEdgeDistance(group, Length(g_settings.edge))) acutPrintf(L"\n边距过大，无法调整门窗位置！\n");
    } else {
        CentreOpenings(group);
    }
}

// A pier that cannot be snapped ends the pass.
void Regularise(Groups groups) {
    for (SOpeningRegulStruct& group : groups) {
        // The same routine closes and snaps: closing is snapping to a target of 0, with its own
        // limit.
        if (g_settings.closePiers && !RegularisePiers(group, Length(g_settings.closeLimit), 0)) return;
        if (g_settings.snapPiers &&
            !RegularisePiers(group, Length(g_settings.snapLimit), Length(g_settings.snapTarget)))
            return;
        if (g_settings.centre && !group.openings.empty()) Centre(group);
    }
}

// Also takes an axis inside a block reference.
int PickAxis(const CString& prompt, TGGeCurveSegment& axis) {
    // Asks again while the picked entity yields no usable curve; any status but RTNORM goes back
    // to the caller.
    for (;;) {
        PickedEntity picked;
        if (const int status = SelectEntity(prompt, picked, TRBList::Type(L"LINE,ARC,INSERT")); status != RTNORM)
            return status;
        const AcGePoint3d point = UcsToWcs(picked.point);
        const TAcDbObjectPtr<AcDbEntity> entity(picked.id);
        // The point grown by the pick box keeps a block with many curves down to those near the
        // cursor.
        auto axes = AxisCurvesOf(*entity, AcDbExtents(point, point).Grown(PickBoxRadius()));
        // A full circle has no two ends between which a bay could be spanned.
        std::erase_if(axes, [](const TGGeCurveSegment& curve) { return curve.IsCircle(); });
        if (axes.empty()) continue;
        axis = std::ranges::min(axes, {}, [&](const TGGeCurveSegment& curve) { return curve.Distance2d(point); });
        return RTNORM;
    }
}

TPickEntSet OpeningsInside(const TGGePoly2D& outline) {
    TPickEntSet inside;
    // The selection by the outline's box is only a first sieve. An opening counts when both of its
    // side points lie inside the outline itself, so one that straddles an axis is left out.
    const TPickEntSet near = KyvExport::GetSafeSelection(outline.GetExtend(), kOpeningType);
    for (const TDbOpening* opening : EntitiesOf<TDbOpening>(near.Ids())) {
        AcGePoint3d first;
        AcGePoint3d second;
        opening->GetSidePoints(first, second);
        if (GetPointPolyRelation(first, outline) == kInside && GetPointPolyRelation(second, outline) == kInside)
            inside.Add(opening->objectId());
    }
    return inside;
}

class RegulariseCommand {
public:
    void Run() {
        dialog_.Create();
        // Closing the panel ends the loop as well. An interrupted prompt comes back as RTERROR,
        // which lets the next pass ask with the new options.
        for (int status = RTNORM; dialog_.IsWindow() && status != RTNONE && status != RTCAN;)
            status = RunPass();
    }

private:
    // RTNONE and RTCAN end the command.
    int RunPass() {
        TPickEntSet picked;
        wchar_t letter = 0;
        const int status = Answer(PickOpenings(picked, letter));
        if (status == RTNORM) RegularisePicked(picked);
        if (status == RTKWORD && letter == L'S') return RegulariseBetweenAxes();
        // BACK returns to the latest mark. The count keeps it from running when this command has
        // no mark left.
        if (status == RTKWORD && passes_ > 0) {
            acedCommandS(L"UNDO", L"BACK");
            --passes_;
        }
        return status;
    }

    // Brings the settings up to date after a prompt. One that the panel has interrupted counts as a miss.
    int Answer(int status) {
        dialog_.UpdateData();
        return dialog_.TakeInterruption() ? RTERROR : status;
    }

    int PickOpenings(TPickEntSet& picked, wchar_t& letter) const {
        CString options;
        CString letters;
        // Keeps the prompt text and the accepted letters alike: with both options on, the letters
        // are "SU" and the names are joined by a slash.
        const auto offer = [&](const CString& name, const CString& key) {
            options += (options.IsEmpty() ? L"" : L"/") + name + L"(" + key + L")";
            letters += key;
        };
        if (g_settings.CentresOnAxes()) offer(L"指定参考轴线", L"S");
        if (passes_ > 0) offer(L"回退", L"U");
        const CString prompt = options.IsEmpty() ? CString(L"\n请选择需归整的门窗<退出>: ")
                                                 : Format(L"\n请选择需归整的门窗或[%s]<退出>: ", options);
        return PickSingleWithKeywords(prompt, picked, TRBList::Type(kOpeningType), letters, &letter);
    }

    // The mark comes first, since opening for write is what records the way back.
    Groups BeginPass(const TPickEntSet& openings) {
        acedCommandS(L"UNDO", L"MARK");
        ++passes_;
        return GroupOpeningsByWall(openings);
    }

    void RegularisePicked(const TPickEntSet& picked) {
        Groups groups = BeginPass(picked);
        if (g_settings.CentresOnAxes()) std::ranges::for_each(groups, FindAxesAroundOpenings);
        Regularise(std::move(groups));
    }

    // Only Esc ends the command here.
    int RegulariseBetweenAxes() {
        TGGeCurveSegment first;
        TGGeCurveSegment second;
        int status = Answer(PickAxis(L"\n第一根轴线: ", first));
        if (status == RTNORM) status = Answer(PickAxis(L"\n第二根轴线: ", second));
        // A miss or Enter leads back to the main prompt.
        if (status != RTNORM) return status == RTCAN ? RTCAN : RTNORM;

        // Goes up the first axis and back down the second, whose bulge changes sign because it is
        // walked from end to start. Axes from (0,0) to (0,6000) and from (3600,0) to (3600,6000)
        // give a rectangle 3600 by 6000.
        const TGGePoly2D bay = TGGePoly2D::FromNodes({{first.StartPoint(), first.GetBulge()},
                                                      {first.EndPoint()},
                                                      {second.EndPoint(), -second.GetBulge()},
                                                      {second.StartPoint()}});
        // Returns before BeginPass, so no mark is set for a pass that does nothing.
        if (bay.IsSelfIntersecting()) return RTNORM;
        Groups groups;
        // Groups whose span cannot be set between the axes are dropped; the rest are still
        // regularised.
        for (SOpeningRegulStruct& group : BeginPass(OpeningsInside(bay)))
            if (SetSpanBetweenAxes(group, first, second)) groups.push_back(std::move(group));
        Regularise(std::move(groups));
        return RTNORM;
    }

    CWDRegualDlg dialog_{g_settings};
    int passes_ = 0;  // that can still be taken back
};

}  // namespace

void RegulariseOpenings() {
    RegulariseCommand().Run();
}
