// What all of the package's building objects share. A class derives from TDbEntity, or from TDbCurveEntity when it
// runs along a curve:
//
//     class TDbMark : public AcDbClass<TDbMark, TDbEntity> { ... Draw, Fields, transformBy, GetDefaultLayer ... };
//
// Setters do not record undo by themselves: open an object for write before changing it.
#pragma once

#include <cstdint>
#include <optional>

#include "host/base/number_bound.h"
#include "host/db/entity.h"
#include "host/db/object_ptr.h"
#include "host/geometry/poly2d.h"
#include "host/ui/tip_window.h"
#include "package/entities/data_map.h"

// The bits of an object's adjust flag.
enum EntityAdjust : std::uint8_t {
    kAdjustNone = 0,
    kAdjustScale = 1,      // TChScale gives it the new print scale
    kAdjustRotation = 16,  // TLayoutRot turning it keeps its texts' reading direction
    kAdjustBoth = kAdjustScale | kAdjustRotation,
};

class DrawSink;

// kLargestLength, the largest length or coordinate that a building object may hold, is the bound of every number.
// The same for an area.
inline constexpr double kLargestArea = kLargestLength * kLargestLength;

class TEntityBase {
public:
    virtual ~TEntityBase() = default;

    // Null for an object that is none of the package's. Cheap for those: reactors ask it of every changed object.
    static TEntityBase* Cast(AcDbObject* object);
    static const TEntityBase* Cast(const AcDbObject* object);

    // Whether the values describe something that can be drawn.
    virtual bool IsValid() const { return true; }
    // The name of the layer that new objects of the class go on; empty for the current layer.
    virtual CString GetDefaultLayer() const { return {}; }
    // The outline or path in plan, in world coordinates; empty for a class that has none.
    virtual TGGePoly2D GetPathPoly() const { return {}; }

    // Brings the object to stand at the height z; by default the foot of its 3D form goes there.
    virtual void UnifyElevation(double z);
    // Scales the object about the world origin when the drawing changes its unit or size; its print scale is the
    // caller's.
    virtual void UnionScale(double factor);
    // What a user reads of the object beside the pointer, a label and a value a row; by default its elevation and
    // height in 3D.
    virtual std::vector<TipRow> GetTips() const;

    // Draws the object's plan into a sink of plan graphics, as a drawing of its own shows it.
    void ExplodeOrDraw2d(DrawSink& sink) const;

    // The layers that its pieces are drawn on, in plan and in 3D.
    AcDbObjectIdArray GetSubLayer() const;
    EditMethod GetEditMethod() const;

    // Drawing units to one millimetre of paper in a millimetre drawing. A new object takes that of the drawing that it
    // is built in; added to another drawing before a scale is given, it takes that one's.
    double GetPScale() const { return printScale_; }
    void SetPScale(double scale) {
        printScale_ = scale;
        scaleOf_ = nullptr;
    }
    // Called as the object enters a drawing: a scale that was only taken from the drawing it was built in gives way
    // to that drawing's.
    void TakeScaleOf(const AcDbDatabase& drawing);
    // The direction, in the world, in which its texts are read.
    double GetLayoutRotation() const { return layoutRotation_; }
    void SetLayoutRotation(double angle) { layoutRotation_ = angle; }

    // Whether the object follows a new print scale and keeps its texts upright when the layout turns it: bits of
    // EntityAdjust. New objects follow both.
    std::uint8_t GetEntityAdjustFlag() const { return adjustFlag_; }
    void SetEntityAdjustFlag(std::uint8_t flag) { adjustFlag_ = flag; }
    bool Follows(std::uint8_t bit) const { return (adjustFlag_ & bit) != 0; }

    // The colour, as AcCmColor::color() gives it, that the object had before its layers were shown in one colour; kept
    // until the colours are given back. A kept colour is never replaced.
    bool HasEnityOriginColor() const { return originColor_.has_value(); }
    void WriteEnityOriginColor(std::uint32_t raw);
    bool ReadEnityOriginColor(int& raw) const;
    void CleanEntityOrigibColorData() { originColor_.reset(); }

    // Pieces that are drawn in colours of their own rather than the object's, such as a room's hatch.
    bool HasSubEntityUnifyColor() { return !SubEntityColors().empty(); }
    // Gives those pieces one colour; with `keepFormer` their colours are kept first, unless some are kept already.
    void SetSubEntityUnifyColor(int colorIndex, bool keepFormer);
    bool HasSubEnityOriginColor() const { return !subOriginColors_.empty(); }
    // Gives the pieces their kept colours back and forgets them.
    void ResetSubEntityOrginColor();

    // Whether pieces drawn on layers of their own, such as a wall's hatch, can take the object's colour in place of the
    // colour they have by their material and layer; with 1 they take it, with 0 they have their own again.
    virtual bool HasSubEntityColorWithSubLayer() const { return false; }
    virtual void SetUnifyEntityColorWithSubLayer(int /*unify*/) {}
    virtual bool UnifiesEntityColorWithSubLayer() const { return false; }

    // On these layers every piece of the object shows in the layer's colour, also those that are drawn in colours of
    // their own, such as a wall's base line or the leaves of a door in 3D. Kept until the colours are given back.
    void ShowInLayerColorOn(const AcDbObjectIdArray& layers);
    bool HasLayerColorPieces() const { return !inLayerColor_.empty(); }
    void ResetLayerColorPieces() { inLayerColor_.clear(); }

    TDbXDataMap& GetSpecialtyData() { return dataMap_; }
    const TDbXDataMap& GetSpecialtyData() const { return dataMap_; }

protected:
    TEntityBase();
    void BaseFields(FieldVisitor& fields);
    // The drawing's display mode decides what a view shows of every building object: the plan, the 3D form, both
    // (显示全部) or, when it is automatic, the view's own.
    static unsigned FormsByDisplayMode(const DrawSink& sink, const AcDbDatabase* own);
    // The colours of the pieces that do not take the object's colour, in a fixed order; none by default.
    virtual std::vector<AcCmColor*> SubEntityColors() { return {}; }

private:
    double printScale_;
    const AcDbDatabase* scaleOf_ = nullptr;  // whose scale printScale_ merely is, until given one or added
    double layoutRotation_ = 0;
    std::uint8_t adjustFlag_ = kAdjustBoth;
    TDbXDataMap dataMap_;
    std::optional<std::uint32_t> originColor_;
    std::vector<std::uint32_t> subOriginColors_;

protected:
    AcDbObjectIdArray inLayerColor_;
};

// Lets every new package object take the print scale of the drawing that it is added to, as TakeScaleOf says.
// Further calls do nothing.
void InstallPrintScaleOnEntry();

// A number as a tip shows it: without trailing zeros.
CString FormatTipNumber(double value);

class TDbEntity : public AcDbClass<TDbEntity, AcDbEntity>, public TEntityBase {
public:
    void Fields(FieldVisitor& fields) override;
    unsigned ShownForms(const DrawSink& sink) const override;
    const AcDbObjectIdArray* layersInLayerColor() const override {
        return inLayerColor_.empty() ? nullptr : &inLayerColor_;
    }
};

class TDbCurveEntity : public AcDbClass<TDbCurveEntity, AcDbCurve>, public TEntityBase {
public:
    void Fields(FieldVisitor& fields) override;
    unsigned ShownForms(const DrawSink& sink) const override;
    const AcDbObjectIdArray* layersInLayerColor() const override {
        return inLayerColor_.empty() ? nullptr : &inLayerColor_;
    }
};

// Adds an entity to the current drawing's model space. A package entity without a layer gets its class's default one.
AcDbObjectId AddToMSpace(std::unique_ptr<AcDbEntity> entity);

// Those of the ids that are of the class, as in EntitiesOf<TDbWall>(database.query(box)). The pointers are for
// reading at once; open an object by its id to change it.
template <class T>
std::vector<const T*> EntitiesOf(const AcDbObjectIdArray& candidates) {
    std::vector<const T*> found;
    for (const AcDbObjectId id : candidates)
        if (const TAcDbObjectPtr<T> entity(id); entity) found.push_back(entity.get());
    return found;
}

// The ids of those entities of the object's own block that touch the box; none for an object in no database.
AcDbObjectIdArray NeighbourIds(const AcDbEntity& entity, const AcDbExtents& box);
