// What all stair objects share: where they stand, their steps, how plan and 3D are drawn, and their annotation.
// A kind lays itself out as flights, landings and rails (stair_parts.h); drawing, picking, snapping, extents,
// explode and saving all follow from that layout and from Fields.
#pragma once

#include <algorithm>
#include <optional>

#include "host/geometry/mesh3d.h"
#include "package/entities/entity_base.h"
#include "package/entities/stairs/stair_parts.h"
#include "package/entities/stairs/stair_rules.h"

// Plan drawing of a flight: none, or with no cut, the lower part, both ends, or the upper part.
enum Stair2DFlag : int { kStairNo2D = 0, kStairNoCut = 1, kStairLowerCut = 2, kStairDoubleCut = 3, kStairUpperCut = 4 };
enum Stair3DFlag : int { kStairHas3D = 1 };
// What a stair draws, as its dialogs keep it.
enum StairDisplayMode : int { kStairPlanAnd3D = 0, kStairPlanOnly = 1, kStair3DOnly = 2 };

class TDbStairBase : public AcDbClass<TDbStairBase, TDbEntity> {
public:
    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    std::vector<AcGePoint3d> getGripPoints() const override { return {GetLocation()}; }
    CString GetDefaultLayer() const override;
    bool IsValid() const override;

    // The name that a person reads for the kind, as "直线梯段".
    virtual CString KindName() const = 0;
    // Its pieces in its own coordinates: x along the first flight from the insertion point, z from the elevation.
    virtual StairLayout Layout() const = 0;
    // The width that :dump and the dialogs speak of: of a flight.
    virtual double GetStairWidth() const = 0;

    const AcGePoint3d& GetLocation() const { return location_; }
    void SetLocation(const AcGePoint3d& point) { location_ = point.WithZ(0); }
    double GetRotation() const { return rotation_; }
    void SetRotation(double angle) { rotation_ = angle; }
    virtual double GetElevation() const { return elevation_; }
    virtual void SetElevation(double z) { elevation_ = z; }

    int GetStepNum() const { return stepNum_; }
    void SetStepNum(int steps) { stepNum_ = steps; }
    double GetStepHeight() const { return stepHeight_; }
    void SetStepHeight(double height) { stepHeight_ = height; }
    virtual double GetStairHeight() const { return stepHeight_ * GetTotalSteps(); }

    bool IsAscent() const { return ascent_; }
    void SetAscent(int on) { ascent_ = on != 0; }
    bool IsOnGround() const { return onGround_; }
    void SetOnGround(int on) { onGround_ = on != 0; }
    bool HasSlant() const { return slant_; }
    void SetSlant(int on) { slant_ = on != 0; }

    void SetLayerText(AcDbObjectId layer) { textLayer_ = layer; }
    void SetLayerArrow(AcDbObjectId layer) { arrowLayer_ = layer; }
    AcDbObjectId GetLayerArrow() const { return arrowLayer_; }
    void SetLayerHand3d(AcDbObjectId layer) { handrailLayer_ = layer; }
    void SetLayerRail3d(AcDbObjectId layer) { railLayer_ = layer; }
    void SetTextStyle(AcDbObjectId style) { textStyle_ = style; }
    void SetTextHeight(double height) { textHeight_ = height; }

    // From its own coordinates to the world.
    virtual AcGeMatrix3d Placement() const;
    // Each closed body of its 3D form on its own, in the world: flights, landings, beams, rails, balusters.
    std::vector<Mesh3d> Bodies() const;

protected:
    // All risers of all flights; a single flight has its step number.
    virtual int GetTotalSteps() const { return stepNum_; }
    // How the plan is cut; by default a middle storey cut at the step given by the section.
    virtual StairCut Cut() const;
    // Draws the plan of the laid-out pieces. Flights override it to follow their 2D flag.
    virtual void DrawPlan(DrawSink& sink, const StairLayout& layout) const;
    StairStyle Style() const;
    // Whether the plan shows the arrows up and down the flights.
    virtual bool ShowsArrows() const { return true; }
    virtual void KindFields(FieldVisitor& fields) = 0;
    // Whether every count, index and kind lies in the range that its dialog gives it. Beyond it the stair is never
    // drawn; reading a file gives such a field its default and names it.
    virtual bool CountsInRange() const;
    // The most risers that the step number of a kind whose flights do not count them takes.
    virtual int MostStepNum() const { return kMostStairSteps; }
    // For a kind whose risers are counted by its flights, the total that its stored step number must repeat.
    virtual std::optional<int> StepsOfFlights() const { return std::nullopt; }
    // Such a kind's setters of its flights call this, so that what is stored and written is the flights' total.
    void KeepStepNumOfFlights() {
        if (const std::optional<int> total = StepsOfFlights()) stepNum_ = *total;
    }
    // Ends a visit that loads: the step number of a kind whose flights count the risers is their total, whatever the
    // file said, and named where it said otherwise. Each class whose Fields visits after its base's calls it last.
    void DeriveTotal(FieldVisitor& fields);
    // Scales the kind's own lengths.
    virtual void ScaleBy(double factor) = 0;
    // After a mirror has turned its placement, makes its pieces the mirror images of what they were: by default it
    // is symmetric about its x axis.
    virtual void Mirror() {}

    int flags2d_ = kStairDoubleCut;
    int flags3d_ = kStairHas3D;

private:
    AcGePoint3d location_;
    double rotation_ = 0;
    double elevation_ = 0;
    int stepNum_ = 20;
    double stepHeight_ = 150;
    bool ascent_ = false;
    bool onGround_ = true;
    bool slant_ = true;
    AcDbObjectId textLayer_;
    AcDbObjectId arrowLayer_;
    AcDbObjectId handrailLayer_;
    AcDbObjectId railLayer_;
    AcDbObjectId textStyle_;
    double textHeight_ = 0;                         // 0: the standard height on paper
    mutable const StairLayout* drawing_ = nullptr;  // the layout being drawn, while Draw checks it
};

// The kinds whose pieces a storey type chooses: ground, middle or top floor.
class TDbStoreyStair : public AcDbClass<TDbStoreyStair, TDbStairBase> {
public:
    int GetStairFlag() const { return storey_; }
    void SetStairFlag(int storey) { storey_ = std::clamp(storey, 0, 2); }
    // The step at which the plan is cut, counted from the floor.
    double GetSectStepNum() const { return sectStep_; }
    void SetSectStepNum(double step) { sectStep_ = step; }
    double GetSectElev() const { return sectElev_; }
    void SetSectElev(double height) { sectElev_ = height; }
    bool IsArrow() const { return arrow_; }
    void SetArrow(int on) { arrow_ = on != 0; }

    bool IsOutRail() const { return outHandrail_; }
    void SetOutRail(int on) { outHandrail_ = on != 0; }
    bool IsAutoRail() const { return innerRail_; }
    void SetAutoRail(int on) { innerRail_ = on != 0; }
    bool IsAutoOutRail() const { return outRail_; }
    void SetAutoOutRail(int on) { outRail_ = on != 0; }
    double GetRailHeight() const { return railHeight_; }
    void SetRailHeight(double height) { railHeight_ = height; }
    double GetRailWidth() const { return railWidth_; }
    void SetRailWidth(double width) { railWidth_ = width; }
    double GetRailDistToSide() const { return railToSide_; }
    void SetRailDistToSide(double distance) { railToSide_ = distance; }
    // The handrails' height, width and distance from the flight's side, as the stair's rules took them.
    void SetRails(const StairRails& rails) {
        railHeight_ = rails.RailHeight(), railWidth_ = rails.RailWidth(), railToSide_ = rails.RailToSide();
    }
    double GetRailDist() const { return railDist_; }
    void SetRailDist(double distance) { railDist_ = distance; }
    double GetRailDistMid() const { return railDistMid_; }
    void SetRailDistMid(double distance) { railDistMid_ = distance; }
    int GetStartSide() const { return startSide_; }
    void SetStartSide(int side) { startSide_ = side != 0; }
    double GetStepWidth() const { return stepWidth_; }
    void SetStepWidth(double width) { stepWidth_ = width; }
    // An evacuation radius where the flights arrive on the floor.
    bool IsHasEvaRadius() const { return evaRadius_; }
    void SetHasEvaRadius(int on) { evaRadius_ = on != 0; }
    // A StairDisplayMode.
    int GetDispMode() const {
        return flags3d_ == 0 ? kStairPlanOnly : flags2d_ == kStairNo2D ? kStair3DOnly : kStairPlanAnd3D;
    }
    void SetDispMode(int mode) {
        flags2d_ = mode == kStair3DOnly ? int{kStairNo2D} : int{kStairDoubleCut};
        flags3d_ = mode == kStairPlanOnly ? 0 : int{kStairHas3D};
    }

    void Fields(FieldVisitor& fields) override;
    // Also refuses handrails without width and a plan cut at or below the floor.
    bool IsValid() const override;

protected:
    bool CountsInRange() const override;
    StairCut Cut() const override;
    bool ShowsArrows() const override { return arrow_; }
    void ScaleBy(double factor) override;
    // The middle of a handrail inside a flight's side.
    double RailInset() const { return railToSide_ + railWidth_ / 2; }

    int storey_ = 1;
    double sectStep_ = 5;
    double sectElev_ = 500;
    bool arrow_ = true;
    bool outHandrail_ = false;
    bool innerRail_ = false;
    bool outRail_ = true;
    double railHeight_ = kDefaultRailHeight;
    double railWidth_ = 60;
    double railToSide_ = 0;
    double railDist_ = 60;
    double railDistMid_ = 60;
    int startSide_ = 0;
    double stepWidth_ = 270;
    bool evaRadius_ = false;
};
