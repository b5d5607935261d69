// The multi-flight stair: a path that is the stair's left or right side, each segment of it a flight or a landing.
// Its dialog and command write the members directly.
#pragma once

#include <memory>

#include "package/entities/entity_base.h"
#include "package/entities/stairs/path_stair.h"
#include "package/entities/stairs/stair_parts.h"
#include "package/entities/stairs/stair_rules.h"

enum MultiStairFlag : unsigned {
    kMultiOnGround = 0x1,
    kMultiRamp = 0x2,
    kMultiSlant = 0x4,
    kMultiRailings = 0x10,  // balusters under the handrails
    kMultiLeftBeam = 0x20,
    kMultiRightBeam = 0x40,
    kMultiLeftHandrail = 0x80,
    kMultiRightHandrail = 0x100,
    kMultiAscentMark = 0x400,
    kMultiLeftAgainstWall = 0x800,  // no balusters on a side against a wall
    kMultiRightAgainstWall = 0x1000,
};

enum MultiSegment : unsigned char { kMultiFlight = 0, kMultiLanding = 1 };

class TDbMultiStair : public AcDbClass<TDbMultiStair, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_MULTISTAIR";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    std::vector<AcGePoint3d> getGripPoints() const override;
    EntityList explode() const override;
    CString GetDefaultLayer() const override;
    bool IsValid() const override;
    TGGePoly2D GetPathPoly() const override { return m_path; }

    bool Has(MultiStairFlag flag) const { return (m_nFlags & flag) != 0; }
    void Set(MultiStairFlag flag, bool on) { m_nFlags = on ? m_nFlags | flag : m_nFlags & ~flag; }
    // A segment's type, counted from 0; segments without one alternate flight, landing, flight.
    void SetSegType(long segment, unsigned char type);
    // The risers that the stair height asks for, and those that the path has room for.
    int GetTotalStepNum() const;
    int GetLaidStepNum() const;
    void SetSectStepNum(double step) { m_dCutHeight = step * m_dStepHeight; }
    // The flights as single flights and the landings as outlines, in the world; false when the stair cannot be
    // built.
    bool ExplodeTo(EntityList& pieces) const;
    // The layers of its 3D handrails and rails, as the other stairs set them.
    void SetLayerHand3d(AcDbObjectId layer) { m_idHandrailLayer = layer; }
    void SetLayerRail3d(AcDbObjectId layer) { m_idRailLayer = layer; }
    // Its pieces in the world, z from the elevation.
    StairLayout Layout() const;
    std::vector<Mesh3d> Bodies() const;

    unsigned m_nFlags = kMultiOnGround | kMultiSlant | kMultiLeftHandrail | kMultiRightHandrail | kMultiAscentMark;
    int m_nFloorType = 1;  // 0 ground, 1 middle, 2 top floor
    int m_nBaseSide = 0;   // 0: the path is the left side, seen going up; 1: the right
    TGGePoly2D m_path;
    double m_dElevation = 0;
    double m_dWidth = 1200;
    double m_dStairHeight = 3000;
    double m_dStepWidth = 270;
    double m_dStepHeight = 150;
    double m_dRailHeight = kDefaultRailHeight;
    double m_dRailWidth = 60;
    double m_dRailOffset = 0;
    AcDbObjectId m_idHandrailLayer;
    AcDbObjectId m_idRailLayer;
    std::vector<unsigned char> m_segTypes;
    double m_dRailEndExt = 0;
    double m_dRailStartExt = 0;
    double m_dCutHeight = 750;
    double m_dTextHeight = 0;  // 0: the standard height on paper
    AcDbObjectId m_idArrowLayer;
    AcDbObjectId m_idTextStyle;
    bool m_bEndsWithLanding = false;

private:
    StairStyle Style() const;
    PathStair LayoutInput() const;
    // The layout of the fields as they are now, laid out again only when they have changed since it was last asked
    // for: a stair dragged under the pointer is tested and drawn from one layout a move.
    std::shared_ptr<const StairLayout> Laid() const;
    static bool IsBuildable(const StairLayout& layout);
    // Beyond these ranges the stair is never drawn.
    bool CountsInRange() const;
    // After loading: gives a count or a segment type out of range its default, and names it.
    void ResetDamaged(FieldVisitor& fields);

    struct LaidOut {
        PathStair input;
        StairLayout layout;
    };
    mutable std::shared_ptr<const LaidOut> laidOut_;
};
